import QtQuick
import Vornabel

// The postcard scaled to a width: the card keeps its 600 × 400 layout.
Item {
    id: thumb
    required property PostcardModel postcard
    property real cardWidth: 300
    readonly property real cardScale: cardWidth / 600
    width: cardWidth
    height: 400 * cardScale
    readonly property alias card: view

    SoftShadow {
        x: -6
        y: 3 - 6
        width: parent.width + 12
        height: parent.height + 12
        blur: 6
        cornerRadius: 26 * thumb.cardScale + 6
        color: Qt.rgba(0, 0, 0, 0.25)
    }
    PostcardView {
        id: view
        postcard: thumb.postcard
        transformOrigin: Item.TopLeft
        scale: thumb.cardScale
    }
}
