import QtQuick
import Vornabel

// The dashed "New explorer" card at the head of the chooser.
Pressable {
    id: card
    readonly property bool compact: AppTheme.isCompactLayout
    property bool isHovered: false
    property bool isPressed: false
    signal tapped()
    signal contextMenu(real x, real y)
    function press() {
        card.isPressed = true
        release.restart()
    }

    implicitHeight: Math.max(compact ? 104 : 122, row.implicitHeight + 32)
    focusRadius: 22
    onActivated: card.press()
    onMenuRequested: (x, y) => card.contextMenu(x, y)
    scale: isPressed || keyDown ? 0.96 : (isHovered ? 1.04 : 1)
    Behavior on scale {
        NumberAnimation {
            duration: card.isPressed || card.keyDown ? Spring.duration(0.22, 0.8) : Spring.duration(0.28, 0.75)
            easing: card.isPressed || card.keyDown ? Spring.curve(0.22, 0.8) : Spring.curve(0.28, 0.75)
        }
    }

    Accessible.name: "New explorer"

    SoftShadow {
        readonly property real radius: card.isHovered ? 20 : 14
        x: -radius
        y: -radius + 10
        width: card.width + 2 * radius
        height: card.height + 2 * radius
        blur: radius
        cornerRadius: 22
        color: Qt.rgba(0, 0, 0, card.isHovered ? 0.30 : 0.18)
    }
    SurfaceShape {
        anchors.fill: parent
        shape: SurfaceShape.RoundedRectangle
        cornerRadius: 22
        fill: VLPalette.glass
    }
    // Painted like the other surfaces, so the scrolled grid clips it.
    SurfaceShape {
        anchors.fill: parent
        shape: SurfaceShape.RoundedRectangle
        cornerRadius: 22
        stroke: Qt.rgba(1, 1, 1, card.isHovered ? 0.6 : 0.35)
        strokeWidth: 2
        dashPattern: [4, 3]
    }

    Row {
        id: row
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 14
        Item {
            width: 46
            height: 46
            anchors.verticalCenter: parent.verticalCenter
            SurfaceShape {
                anchors.fill: parent
                shape: SurfaceShape.Circle
                fill: VLPalette.glass
                stroke: VLPalette.glassStrong
                strokeWidth: 1
            }
            Text {
                anchors.centerIn: parent
                text: "+"
                textFormat: Text.PlainText
                color: VLPalette.mint
                font.family: AppTheme.roundedFamily
                font.weight: Font.Black
                font.pixelSize: 26
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "New explorer"
            textFormat: Text.PlainText
            color: VLPalette.foregroundDim
            font.family: AppTheme.roundedFamily
            font.bold: true
            font.pixelSize: card.compact ? 15 : 18
        }
    }

    Timer {
        id: release
        interval: 120
        onTriggered: { card.isPressed = false; card.tapped() }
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
