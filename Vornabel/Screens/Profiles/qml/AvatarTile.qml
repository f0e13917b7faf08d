import QtQuick
import Vornabel

// One avatar of the chooser, 140 × 140: highlighted with a gradient and a gold
// edge when selected. A click (or Return, Enter or Space) presses it and reports 0.1 s later.
Pressable {
    id: tile
    property string avatar
    property string spokenName: avatar
    property bool isSelected: false
    property bool isHovered: false
    property bool isPressed: false
    signal tapped()
    function press() {
        tile.isPressed = true
        release.restart()
    }

    width: 140
    height: 140
    focusRadius: 24
    onActivated: tile.press()
    scale: isPressed || keyDown ? 0.95 : (isHovered ? 1.06 : 1)
    Behavior on scale {
        NumberAnimation {
            duration: tile.isPressed || tile.keyDown ? Spring.duration(0.2, 0.8) : Spring.duration(0.25, 0.7)
            easing: tile.isPressed || tile.keyDown ? Spring.curve(0.2, 0.8) : Spring.curve(0.25, 0.7)
        }
    }
    Accessible.name: tile.spokenName
    Accessible.checkable: true
    Accessible.checked: tile.isSelected

    SoftShadow {
        readonly property real radius: tile.isSelected ? 14 : 8
        x: -radius
        y: -radius + 6
        width: tile.width + 2 * radius
        height: tile.height + 2 * radius
        blur: radius
        cornerRadius: 24
        color: Qt.rgba(0, 0, 0, tile.isSelected ? 0.3 : 0.15)
    }
    SurfaceShape {
        anchors.fill: parent
        shape: SurfaceShape.RoundedRectangle
        cornerRadius: 24
        gradient: tile.isSelected ? [Qt.rgba(0.69, 0.32, 0.87, 1), Qt.rgba(0, 0.48, 1, 1)] : []
        fill: "transparent"
        stroke: tile.isSelected ? Qt.rgba(1, 0.8, 0, 1) : Qt.rgba(1, 1, 1, 0.6)
        strokeWidth: tile.isSelected ? 4 : 2
    }
    AvatarPicture {
        anchors.fill: parent
        anchors.margins: 16
        avatar: tile.avatar
    }

    Timer {
        id: release
        interval: 100
        onTriggered: { tile.isPressed = false; tile.tapped() }
    }
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onEntered: tile.isHovered = true
        onExited: tile.isHovered = false
        onClicked: tile.press()
    }
}
