import QtQuick
import Vornabel

// A fun item's card: its swatch, name, what it does, its state and how many are held.
ShopCardButton {
    id: card
    property string itemId
    property int stateKind: 2
    property int stateValue: 0
    property int held: 0
    property bool isCompact: false
    readonly property string description: ShopCards.funDescription(itemId)
    spokenLabel: ShopCards.funCardLabel(itemId, stateKind, stateValue, held)

    contentItem: Item {
        implicitWidth: row.implicitWidth + 2 * (card.isCompact ? 12 : 14)
        implicitHeight: row.implicitHeight + 20
        Row {
            id: row
            x: card.isCompact ? 12 : 14
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 2 * x
            spacing: card.isCompact ? 12 : 16
            Item {
                id: swatchBox
                anchors.verticalCenter: parent.verticalCenter
                width: card.isCompact ? 54 : 64
                height: width
                FunSwatch {
                    visible: card.description.length > 0
                    anchors.centerIn: parent
                    kind: card.itemId.substring(4)
                    size: parent.width
                }
                ShopSwatch {
                    visible: card.description.length === 0
                    anchors.centerIn: parent
                    itemId: card.itemId
                    size: parent.width
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: row.width - swatchBox.width - row.spacing
                spacing: 3
                Text {
                    width: parent.width
                    text: ShopCards.itemName(card.itemId)
                    textFormat: Text.PlainText
                    color: VLPalette.foreground
                    font.family: AppTheme.roundedFamily
                    font.pixelSize: card.isCompact ? 15 : 17
                    font.bold: true
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Math.round(font.pixelSize * 0.8)
                }
                Text {
                    visible: card.description.length > 0
                    width: parent.width
                    text: card.description
                    textFormat: Text.PlainText
                    color: VLPalette.foregroundDim
                    font.family: AppTheme.roundedFamily
                    font.pixelSize: card.isCompact ? 12 : 13
                    font.weight: Font.Medium
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                }
                Row {
                    spacing: 10
                    topPadding: 2
                    CardOffer {
                        card: card
                        centred: false
                        anchors.verticalCenter: parent.verticalCenter
                        kind: card.stateKind
                        value: card.stateValue
                        price: ShopCards.itemPrice(card.itemId)
                        isCompact: card.isCompact
                    }
                    Text {
                        visible: card.held >= 1
                        // The action offered over the state line covers it.
                        opacity: card.offersAction ? 0 : 1
                        anchors.verticalCenter: parent.verticalCenter
                        text: card.held + " held"
                        textFormat: Text.PlainText
                        color: VLPalette.mint
                        font.family: AppTheme.roundedFamily
                        font.pixelSize: card.isCompact ? 12 : 14
                        font.weight: Font.ExtraBold
                    }
                }
            }
        }
    }
}
