import QtQuick
import Vornabel

// A burst look as a still ring of pieces in a size × size frame.
Item {
    id: swatch
    property string itemId
    property color dotsColor: "transparent"   // set for a dots burst of one colour
    property real size: 60
    width: size
    height: size
    Accessible.ignored: true

    readonly property var burstLook: dotsColor.a > 0 ? ShopCards.dotsBurstLook(dotsColor) : ShopCards.burstLook(itemId)
    Repeater {
        model: swatch.dotsColor.a > 0 ? ShopCards.dotsBurstPieces(swatch.dotsColor, swatch.size)
                                      : ShopCards.burstPieces(swatch.itemId, swatch.size)
        BurstPiece {
            width: modelData.size
            height: modelData.size
            x: swatch.size / 2 + modelData.dx - width / 2
            y: swatch.size / 2 + modelData.dy - height / 2
            rotation: modelData.rotation
            look: swatch.burstLook
            color: modelData.color
            heading: modelData.heading
            size: modelData.size
        }
    }
}
