import QtQuick
import Vornabel

// A title's card: the gold plate (or "No title" for the default) and its state.
ShopCardButton {
    id: card
    property string itemId
    property int stateKind: 1
    property int stateValue: 0
    property bool isCompact: false
    spokenLabel: ShopCards.itemCardLabel(itemId, stateKind, stateValue)

    contentItem: Item {
        implicitWidth: column.implicitWidth + 16
        implicitHeight: column.implicitHeight + 24
        Column {
            id: column
            anchors.centerIn: parent
            width: parent.width - 16
            spacing: 8
            Item {
                width: parent.width
                height: 22
                Text {
                    anchors.centerIn: parent
                    visible: ShopCards.isDefault(card.itemId)
                    text: "No title"
                    textFormat: Text.PlainText
                    color: VLPalette.foregroundDim
                    font.family: AppTheme.roundedFamily
                    font.pixelSize: card.isCompact ? 13 : 15
                    font.bold: true
                }
                ExplorerTitle {
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width)
                    visible: !ShopCards.isDefault(card.itemId)
                    titleText: ShopCards.itemName(card.itemId)
                    size: card.isCompact ? 12 : 14
                }
            }
            CardOffer {
                card: card
                anchors.horizontalCenter: parent.horizontalCenter
                kind: card.stateKind
                value: card.stateValue
                price: ShopCards.itemPrice(card.itemId)
                isCompact: card.isCompact
            }
        }
    }
}
