import QtQuick
import Vornabel

// The explorer's next Shine level: the portrait with its Shine, the heading,
// the next level's state and the tiers still to come.
ShopCardButton {
    id: card
    property string explorer: "astronaut"
    property int level: 0
    property int price: 0
    property int stateKind: 2
    property int stateValue: 0
    property bool isCompact: false
    spokenLabel: ShopCards.shineCardLabel(explorer, level, stateKind, stateValue)

    contentItem: Item {
        implicitWidth: row.implicitWidth + 2 * pad
        implicitHeight: row.implicitHeight + 2 * pad
        readonly property real pad: card.isCompact ? 12 : 16
        Row {
            id: row
            x: parent.pad
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 2 * parent.pad
            spacing: card.isCompact ? 14 : 18
            Item {
                id: portraitBox
                anchors.verticalCenter: parent.verticalCenter
                readonly property real side: card.isCompact ? 60 : 76
                width: side + 2 * (card.isCompact ? 8 : 10)
                height: width
                ExplorerPortrait {
                    anchors.centerIn: parent
                    explorer: card.explorer
                    size: portraitBox.side
                    shineLevel: card.level
                    isStill: false
                    showsBadge: true
                    shadowRadius: 0
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: row.width - portraitBox.width - row.spacing
                spacing: 5
                Text {
                    width: parent.width
                    text: ShopCards.shineHeading(card.explorer, card.level)
                    textFormat: Text.PlainText
                    color: VLPalette.foreground
                    font.family: AppTheme.roundedFamily
                    font.pixelSize: card.isCompact ? 15 : 18
                    font.bold: true
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                }
                Row {
                    spacing: 6
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: ShopCards.nextShineText(card.level)
                        textFormat: Text.PlainText
                        color: VLPalette.foregroundDim
                        font.family: AppTheme.roundedFamily
                        font.pixelSize: card.isCompact ? 13 : 15
                        font.bold: true
                    }
                    CardOffer {
                        card: card
                        centred: false
                        anchors.verticalCenter: parent.verticalCenter
                        kind: card.stateKind
                        value: card.stateValue
                        price: card.price
                        isCompact: card.isCompact
                    }
                }
                Text {
                    width: parent.width
                    text: ShopCards.tierHint(card.level)
                    textFormat: Text.PlainText
                    color: VLPalette.foregroundDim
                    font.family: AppTheme.roundedFamily
                    font.pixelSize: card.isCompact ? 12 : 14
                    font.weight: Font.Medium
                    wrapMode: Text.WordWrap
                }
            }
        }
    }
}
