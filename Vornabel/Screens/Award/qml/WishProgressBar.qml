import QtQuick
import Vornabel

// A capsule bar of the share saved: amber to gold, never a sliver.
Item {
    id: bar
    property real fraction: 0
    property real fillWidth: width * Math.max(0, Math.min(1, fraction))
    property bool isCompact: false
    property real slideSeconds: 0
    implicitHeight: isCompact ? 8 : 10
    Accessible.ignored: true

    SurfaceShape {
        anchors.fill: parent
        shape: SurfaceShape.Capsule
        fill: VLPalette.glass
        stroke: VLPalette.glassStrong
        strokeWidth: 1
    }
    Rectangle {
        height: parent.height
        width: bar.fillWidth
        radius: height / 2
        visible: width > 0
        Behavior on width { enabled: bar.slideSeconds > 0; NumberAnimation { duration: bar.slideSeconds * 1000; easing.type: Easing.OutQuad } }
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: VLPalette.amber }
            GradientStop { position: 1; color: VLPalette.gold }
        }
    }
}
