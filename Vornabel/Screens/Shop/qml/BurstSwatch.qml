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

    Repeater {
        model: swatch.dotsColor.a > 0 ? ShopCards.dotsBurstPieces(swatch.dotsColor, swatch.size)
                                      : ShopCards.burstPieces(swatch.itemId, swatch.size)
        // Each piece stands in for the shared burst piece drawing: a dot, or the
        // style's symbol, turned and coloured as the layout says.
        Item {
            width: modelData.size
            height: modelData.size
            x: swatch.size / 2 + modelData.dx - width / 2
            y: swatch.size / 2 + modelData.dy - height / 2
            rotation: modelData.rotation
            Rectangle {
                visible: modelData.kind !== 1
                anchors.centerIn: parent
                width: modelData.kind === 2 ? parent.width * 0.6 : parent.width
                height: parent.height
                radius: modelData.kind === 5 || modelData.kind === 2 ? 1 : width / 2
                color: modelData.kind === 4 ? "transparent" : modelData.color
                border.color: modelData.color
                border.width: modelData.kind === 4 ? Math.max(1, parent.width * 0.15) : 0
            }
            SymbolIcon {
                visible: modelData.kind === 1
                anchors.fill: parent
                name: modelData.symbol
                color: modelData.color
            }
        }
    }
}
