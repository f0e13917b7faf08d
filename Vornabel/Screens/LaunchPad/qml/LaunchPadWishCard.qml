import QtQuick
import Vornabel

// The wish on the launch pad: the wish card at the explorer's balance, how many
// missions are still to go, and a tap (or a press key) that opens the shop at the wish.
Pressable {
    id: card
    property var wish: ({})
    property var look
    property bool compact: false
    signal tapped()

    implicitHeight: column.implicitHeight
    focusRadius: 28
    onActivated: card.tapped()
    Accessible.name: bar.model.accessibilityLabel

    Column {
        id: column
        width: parent.width
        spacing: 6
        WishBar {
            id: bar
            width: parent.width
            isCompact: card.compact
            name: card.wish.name || ""
            price: card.wish.price || 0
            before: card.wish.balance || 0
            after: card.wish.balance || 0
            delay: 0
            isShine: card.wish.isShine || false
            explorer: card.wish.explorer || ""
            shineLevel: card.wish.shineLevel || 0
            itemId: card.wish.itemId || ""
            look: card.look
        }
        Text {
            visible: text.length > 0
            width: parent.width
            text: card.wish.missionsText || ""
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            color: VLPalette.foregroundDim
            font.family: AppTheme.roundedFamily
            font.bold: true
            font.pixelSize: card.compact ? 12 : 13
            horizontalAlignment: Text.AlignHCenter
        }
    }
    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: card.tapped() }
}
