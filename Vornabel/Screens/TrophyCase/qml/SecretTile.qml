import QtQuick
import Vornabel

// A secret trophy not found yet: a dashed medal and a question mark.
Item {
    id: tile
    property bool isCompact: false
    implicitHeight: Math.max(isCompact ? 150 : 170, column.implicitHeight + 24)
    Accessible.role: Accessible.StaticText
    Accessible.name: "A secret trophy, not found yet"

    ShopCardBackground { anchors.fill: parent; isSelected: false }
    Column {
        id: column
        x: 6
        y: 12
        width: tile.width - 12
        spacing: 6
        Item {
            width: parent.width
            height: medal.height + 6
            SecretMedal {
                id: medal
                anchors.horizontalCenter: parent.horizontalCenter
                size: tile.isCompact ? 42 : 50
            }
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "?"
            textFormat: Text.PlainText
            color: VLPalette.foregroundDim
            font.family: AppTheme.roundedFamily
            font.pixelSize: tile.isCompact ? 13 : 15
            font.bold: true
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "A secret trophy"
            textFormat: Text.PlainText
            color: VLPalette.foregroundFaint
            font.family: AppTheme.roundedFamily
            font.pixelSize: tile.isCompact ? 10.5 : 12
            font.weight: Font.Medium
            wrapMode: Text.Wrap
        }
    }
}
