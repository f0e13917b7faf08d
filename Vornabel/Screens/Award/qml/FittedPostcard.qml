import QtQuick
import Vornabel

// The postcard as wide as the space offered, at 3 : 2.
Item {
    id: fitted
    required property PostcardModel postcard
    readonly property real fittedWidth: Math.min(width, height * 1.5)
    PostcardThumbnail {
        postcard: fitted.postcard
        cardWidth: fitted.fittedWidth
    }
}
