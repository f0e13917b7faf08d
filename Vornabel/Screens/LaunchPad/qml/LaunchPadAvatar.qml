import QtQuick
import Vornabel

// The explorer in its ring, pressed to 0.92 while tapped (or while a press key is held on it).
Pressable {
    id: avatar
    property real size: 140
    property look look
    property bool pressed: false
    property string accessibleName
    property string accessibleHint
    signal tapped()

    width: size
    height: size
    focusOutline: SurfaceShape.Circle
    onActivated: avatar.tapped()
    scale: pressed || keyDown ? 0.92 : 1
    Behavior on scale { NumberAnimation { duration: Spring.duration(0.25, 0.6); easing: Spring.curve(0.25, 0.6) } }
    Accessible.name: accessibleName
    Accessible.description: accessibleHint

    AvatarRing {
        anchors.centerIn: parent
        size: avatar.size
        look: avatar.look
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: avatar.tapped()
    }
}
