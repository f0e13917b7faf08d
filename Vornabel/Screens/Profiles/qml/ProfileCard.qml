import QtQuick
import Vornabel

// One explorer on the chooser: portrait, name, worn title, journey and facts.
// Hover lifts and turns the card; a click (or Return, Enter or Space) presses it and
// acts 0.12 s later; a right click (or the Menu key) opens its menu.
Pressable {
    id: card
    property var entry: ({})
    readonly property bool compact: AppTheme.isCompactLayout
    property bool isHovered: false
    property bool isPressed: false
    signal primaryTap()
    signal contextMenu(real x, real y)
    function press() {
        card.isPressed = true
        release.restart()
    }

    implicitHeight: content.implicitHeight + 32
    focusRadius: 22
    onActivated: card.press()
    onMenuRequested: (x, y) => card.contextMenu(x, y)
    scale: isPressed || keyDown ? 0.96 : (isHovered ? 1.04 : 1)
    Behavior on scale {
        NumberAnimation {
            duration: card.isPressed || card.keyDown ? Spring.duration(0.22, 0.8) : Spring.duration(0.3, 0.7)
            easing: card.isPressed || card.keyDown ? Spring.curve(0.22, 0.8) : Spring.curve(0.3, 0.7)
        }
    }
    transform: Rotation {
        origin.x: card.width / 2
        origin.y: card.height / 2
        axis { x: 0; y: 1; z: 0 }
        angle: card.isHovered ? 6 : 0
        Behavior on angle { NumberAnimation { duration: Spring.duration(0.3, 0.7); easing: Spring.curve(0.3, 0.7) } }
    }

    Accessible.name: entry.spokenLabel || ""

    SoftShadow {
        readonly property real radius: card.isHovered ? 24 : 16
        x: -radius
        y: -radius + 10
        width: card.width + 2 * radius
        height: card.height + 2 * radius
        blur: radius
        cornerRadius: 22
        color: Qt.rgba(0, 0, 0, card.isHovered ? 0.35 : 0.22)
    }
    SurfaceShape {
        anchors.fill: parent
        shape: SurfaceShape.RoundedRectangle
        cornerRadius: 22
        gradient: [VLPalette.withOpacity(VLPalette.violet, 0.75), VLPalette.withOpacity(VLPalette.blue, 0.55)]
        stroke: Qt.rgba(1, 1, 1, card.isHovered ? 0.5 : 0.18)
        strokeWidth: card.isHovered ? 2 : 1
    }

    Row {
        id: content
        x: 16
        y: 16
        width: card.width - 32
        spacing: card.compact ? 14 : 18

        Item {
            id: portraitBox
            readonly property real side: card.compact ? 72 : 90
            width: side
            height: side
            anchors.verticalCenter: parent.verticalCenter
            ExplorerPortrait {
                anchors.centerIn: parent
                width: parent.side + 2 * margin
                height: parent.side + 2 * margin
                size: parent.side
                explorer: card.entry.explorer || ""
                shineLevel: card.entry.shineLevel || 0
                showsBadge: true
                shadowRadius: 7
            }
        }

        Column {
            id: texts
            anchors.verticalCenter: parent.verticalCenter
            width: content.width - portraitBox.width - content.spacing
            spacing: 4

            // The whole name when it fits, else its first word shrunk to 70 % at most.
            Text {
                id: nameText
                readonly property real fullSize: card.compact ? 18 : 22
                width: parent.width
                text: fullMetrics.advanceWidth <= width ? card.entry.name : card.entry.firstWord
                textFormat: Text.PlainText
                color: VLPalette.foreground
                font.family: AppTheme.roundedFamily
                font.weight: Font.Black
                font.pixelSize: fullSize
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.floor(fullSize * 0.7)
                elide: Text.ElideRight
                maximumLineCount: 1
                TextMetrics {
                    id: fullMetrics
                    text: card.entry.name || ""
                    font.family: AppTheme.roundedFamily
                    font.weight: Font.Black
                    font.pixelSize: nameText.fullSize
                }
            }
            ExplorerTitle {
                visible: (card.entry.title || "").length > 0
                Accessible.ignored: true  // the card reads its texts as one
                width: Math.min(implicitWidth, parent.width)
                titleText: card.entry.title || ""
                size: card.compact ? 10 : 12
                horizontalAlignment: Text.AlignLeft
            }
            Text {
                width: parent.width
                text: card.entry.journey || ""
                textFormat: Text.PlainText
                color: Qt.rgba(223 / 255, 249 / 255, 242 / 255, 1)
                font.family: AppTheme.roundedFamily
                font.bold: true
                font.pixelSize: card.compact ? 12 : 14
                wrapMode: Text.Wrap
            }
            Text {
                width: parent.width
                text: card.entry.facts || ""
                textFormat: Text.PlainText
                color: VLPalette.gold
                font.family: AppTheme.roundedFamily
                font.bold: true
                font.pixelSize: card.compact ? 11 : 13
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.floor(font.pixelSize * 0.8)
                maximumLineCount: 1
            }
        }
    }

    Timer {
        id: release
        interval: 120
        onTriggered: { card.isPressed = false; card.primaryTap() }
    }
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        cursorShape: Qt.PointingHandCursor
        onEntered: card.isHovered = true
        onExited: card.isHovered = false
        onClicked: (mouse) => {
            if (mouse.button === Qt.RightButton) { card.contextMenu(mouse.x, mouse.y); return }
            card.press()
        }
    }
}
