import QtQuick
import Vornabel

// The card's backdrop in the dark appearance: a glassy fill, the icon's glow
// (or a tint) washed down from the top edge, and a faint border; no shadow.
Item {
    id: backdrop
    property string iconURL: ""
    readonly property real corner: 18

    Rectangle {
        anchors.fill: parent
        radius: backdrop.corner
        color: Qt.rgba(1, 1, 1, 0.08)
    }
    Rectangle {
        anchors.fill: parent
        radius: backdrop.corner
        visible: !glow.hasGlow || glow.opacity < 1
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(VLPalette.blue.r, VLPalette.blue.g, VLPalette.blue.b, 0.2) }
            GradientStop { position: 0.45; color: Qt.rgba(VLPalette.blue.r, VLPalette.blue.g, VLPalette.blue.b, 0.07) }
            GradientStop { position: 1; color: Qt.rgba(VLPalette.blue.r, VLPalette.blue.g, VLPalette.blue.b, 0) }
        }
    }
    AppIconItem {
        id: glow
        objectName: "glowImage"
        anchors.fill: parent
        url: backdrop.iconURL
        glow: true
        washMask: true
        cornerRadius: backdrop.corner
        opacity: hasGlow ? 0.45 : 0
        Behavior on opacity {
            enabled: glow.arrivedLate
            NumberAnimation { duration: 250; easing.type: Easing.OutQuad }
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: backdrop.corner
        color: "transparent"
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.12)
    }
}
