import QtQuick
import Vornabel

// A card of the review screens: content padded 18 on the glass plate, with a soft shadow below.
Item {
    id: card
    default property alias content: holder.data
    property real shadowOpacity: 0.18
    property real shadowRadius: 14
    property real shadowOffset: 10
    property real contentWidth: width - 36

    implicitHeight: holder.childrenRect.height + 36

    SoftShadow {
        x: -card.shadowRadius
        y: -card.shadowRadius + card.shadowOffset
        width: card.width + 2 * card.shadowRadius
        height: card.height + 2 * card.shadowRadius
        blur: card.shadowRadius
        cornerRadius: 28
        color: Qt.rgba(0, 0, 0, card.shadowOpacity)
    }
    CardOutline { anchors.fill: parent }
    Item {
        id: holder
        x: 18
        y: 18
        width: card.width - 36
        height: childrenRect.height
    }
}
