import QtQuick
import Vornabel

// The explorer's ring, "<name>’s Star Map" and the journey's stars line on a card.
Item {
    id: card
    property look look
    property string title
    property string starsLine
    property bool isCompact: false
    property bool isStill: false

    readonly property real inset: isCompact ? 14 : 18
    readonly property real avatarSize: isCompact ? 56 : 140
    implicitHeight: Math.max(avatarSize, texts.height) + 2 * inset

    SoftShadow {
        x: -12
        y: -12 + 8
        width: card.width + 24
        height: card.height + 24
        blur: 12
        cornerRadius: 28
        color: Qt.rgba(0, 0, 0, 0.2)
    }
    CardOutline { anchors.fill: parent }

    Row {
        x: card.inset
        y: card.inset
        width: card.width - 2 * card.inset
        spacing: card.isCompact ? 14 : 24
        AvatarRing {
            id: ring
            anchors.verticalCenter: parent.verticalCenter
            look: card.look
            size: card.avatarSize
            isStill: card.isStill
        }
        Column {
            id: texts
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - ring.width - parent.spacing
            spacing: card.isCompact ? 4 : 10
            Text {
                objectName: "starMapTitle"
                width: parent.width
                text: card.title
                textFormat: Text.PlainText
                color: VLPalette.foreground
                font.family: AppTheme.roundedFamily
                font.pixelSize: card.isCompact ? 24 : 28
                font.weight: Font.Black
                maximumLineCount: 1
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.floor(font.pixelSize * 0.7)
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                width: parent.width
                text: card.starsLine
                textFormat: Text.PlainText
                color: VLPalette.mint
                font.family: AppTheme.roundedFamily
                font.pixelSize: card.isCompact ? 13 : 15
                font.bold: true
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
