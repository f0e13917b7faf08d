import QtQuick
import Vornabel

// A card's state line and, in its place once the keys tried the card on, the preview's
// action. It stays inside the card's row, so the keys reach it right after the card.
Item {
    id: offer
    required property Item card
    property alias kind: line.kind
    property alias value: line.value
    property alias price: line.price
    property alias isCompact: line.isCompact
    property bool centred: true
    implicitWidth: line.implicitWidth
    implicitHeight: line.implicitHeight

    ShopStateLine {
        id: line
        opacity: action.visible ? 0 : 1
    }
    CardAction {
        id: action
        objectName: "shop.cardAction"
        card: offer.card
        anchors.verticalCenter: parent.verticalCenter
        // Over the line: centred on it, or from its start where the card reads from the left.
        x: offer.centred ? (offer.width - width) / 2 : 0
    }
}
