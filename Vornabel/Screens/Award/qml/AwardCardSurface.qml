import QtQuick
import Vornabel

// The award cards' surface: a 28-point rounded rectangle of white 8 % with a
// 1-point inner border of white 14 %, optionally on navy 80 %, over a shadow of
// black 18 % (radius 14, 10 down).
Item {
    id: surface
    property bool onNavy: true

    SoftShadow {
        x: -14
        y: 10 - 14
        width: parent.width + 28
        height: parent.height + 28
        blur: 14
        cornerRadius: 28 + 14
        hollow: !surface.onNavy
        color: Qt.rgba(0, 0, 0, 0.18)
    }
    SurfaceShape {
        anchors.fill: parent
        visible: surface.onNavy
        shape: SurfaceShape.RoundedRectangle
        cornerRadius: 28
        fill: VLPalette.withOpacity(VLPalette.night, 0.8)
    }
    SurfaceShape {
        anchors.fill: parent
        shape: SurfaceShape.RoundedRectangle
        cornerRadius: 28
        fill: VLPalette.glass
        stroke: VLPalette.glassStrong
        strokeWidth: 1
    }
}
