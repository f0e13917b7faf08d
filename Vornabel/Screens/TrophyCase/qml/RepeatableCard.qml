import QtQuick
import Vornabel

// A trophy won again and again: its name, the count, and the roll-up of medals.
Item {
    id: card
    property string name
    property string detail
    property string symbol
    property real count: 0
    property string countText
    property string spokenLabel
    property bool isCompact: false
    readonly property bool won: count >= 1
    readonly property real padding: isCompact ? 14 : 18

    implicitHeight: column.implicitHeight + 2 * padding
    Accessible.role: Accessible.StaticText
    Accessible.name: spokenLabel

    CardOutline { anchors.fill: parent }
    Column {
        id: column
        x: card.padding
        y: card.padding
        width: card.width - 2 * card.padding
        spacing: 10
        Row {
            spacing: 8
            Text {
                text: card.name
                textFormat: Text.PlainText
                color: card.won ? VLPalette.foreground : VLPalette.foregroundDim
                font.family: AppTheme.roundedFamily
                font.pixelSize: card.isCompact ? 16 : 18
                font.bold: true
            }
            Text {
                visible: card.won
                text: card.countText
                textFormat: Text.PlainText
                color: VLPalette.gold
                font.family: AppTheme.roundedFamily
                font.pixelSize: card.isCompact ? 16 : 18
                font.weight: Font.Black
            }
        }
        Text {
            width: parent.width
            text: card.detail
            textFormat: Text.PlainText
            color: VLPalette.foregroundDim
            font.family: AppTheme.roundedFamily
            font.pixelSize: card.isCompact ? 12 : 14
            font.weight: Font.Medium
            wrapMode: Text.Wrap
        }
        Item {
            width: parent.width
            height: card.won ? rollup.height + 8 : medal.height
            RollupRow {
                id: rollup
                visible: card.won
                width: parent.width
                count: card.won ? card.count : 0
                symbol: card.symbol
                size: card.isCompact ? 32 : 38
            }
            TrophyMedal {
                id: medal
                visible: !card.won
                symbol: card.symbol
                tier: 0
                size: card.isCompact ? 32 : 38
                isEarned: false
            }
        }
    }
}
