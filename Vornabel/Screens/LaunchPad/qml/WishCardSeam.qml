import QtQuick
import Vornabel

// SEAM: stands in for the wish card until it is on main: the wished thing's
// name, the saved coins against its price and a progress bar. Tapping opens the shop.
Item {
    id: card
    property var wish: ({})
    property bool compact: false
    signal tapped()

    implicitHeight: column.implicitHeight + 32
    Accessible.role: Accessible.Button
    Accessible.name: "Saving for " + (wish.name || "")

    CardOutline { anchors.fill: parent }
    Column {
        id: column
        x: 16
        y: 16
        width: card.width - 32
        spacing: 8
        Text {
            width: parent.width
            text: card.wish.name || ""
            textFormat: Text.PlainText
            color: VLPalette.foreground
            font.family: AppTheme.roundedFamily
            font.bold: true
            font.pixelSize: card.compact ? 15 : 17
            elide: Text.ElideRight
        }
        Item {
            width: parent.width
            height: 8
            SurfaceShape { anchors.fill: parent; shape: SurfaceShape.Capsule; fill: VLPalette.glassStrong }
            SurfaceShape {
                width: parent.width * (card.wish.fraction || 0)
                height: parent.height
                shape: SurfaceShape.Capsule
                fill: VLPalette.gold
            }
        }
        Row {
            spacing: 6
            CoinAmount {
                coins: card.wish.balance || 0
                glyphSize: 14
                color: VLPalette.gold
                font.bold: true
                font.pixelSize: 14
            }
            Text {
                text: "of"
                textFormat: Text.PlainText
                color: VLPalette.foregroundDim
                font.family: AppTheme.roundedFamily
                font.pixelSize: 14
            }
            CoinAmount {
                coins: card.wish.price || 0
                glyphSize: 14
                font.bold: true
                font.pixelSize: 14
            }
        }
    }
    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: card.tapped() }
}
