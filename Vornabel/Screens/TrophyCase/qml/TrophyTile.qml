import QtQuick
import Vornabel

// One trophy of a grid: its medal, name and detail; dimmed until earned.
Item {
    id: tile
    property string trophyId
    property string name
    property string detail
    property bool isEarned: false
    property string spokenLabel
    property bool isCompact: false

    implicitHeight: Math.max(isCompact ? 150 : 170, column.implicitHeight + 24)
    opacity: isEarned ? 1 : 0.85
    Accessible.role: Accessible.StaticText
    Accessible.name: spokenLabel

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
            InfoMedal {
                id: medal
                anchors.horizontalCenter: parent.horizontalCenter
                trophyId: tile.trophyId
                size: tile.isCompact ? 42 : 50
                isEarned: tile.isEarned
            }
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: tile.name
            textFormat: Text.PlainText
            color: tile.isEarned ? VLPalette.foreground : VLPalette.foregroundDim
            font.family: AppTheme.roundedFamily
            font.pixelSize: tile.isCompact ? 13 : 15
            font.bold: true
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: tile.detail
            textFormat: Text.PlainText
            color: tile.isEarned ? VLPalette.foregroundDim : VLPalette.foregroundFaint
            font.family: AppTheme.roundedFamily
            font.pixelSize: tile.isCompact ? 10.5 : 12
            font.weight: Font.Medium
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }
    }
}
