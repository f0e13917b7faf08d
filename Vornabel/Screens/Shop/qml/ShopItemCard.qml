import QtQuick
import Vornabel

// A look item's card: its swatch in the explorer's look, its name and its state.
ShopCardButton {
    id: card
    property string itemId
    property var look
    property int stateKind: 1
    property int stateValue: 0
    property bool isCompact: false
    spokenLabel: ShopCards.itemCardLabel(itemId, stateKind, stateValue)

    contentItem: Item {
        implicitWidth: column.implicitWidth + 12
        implicitHeight: column.implicitHeight + 24
        Column {
            id: column
            anchors.centerIn: parent
            width: parent.width - 12
            spacing: 6
            topPadding: 2
            ShopSwatch {
                anchors.horizontalCenter: parent.horizontalCenter
                itemId: card.itemId
                look: card.look
                size: card.isCompact ? 56 : 66
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: ShopCards.itemName(card.itemId)
                textFormat: Text.PlainText
                color: VLPalette.foreground
                font.family: AppTheme.roundedFamily
                font.pixelSize: card.isCompact ? 14 : 16
                font.bold: true
                maximumLineCount: 1
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.round(font.pixelSize * 0.75)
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
