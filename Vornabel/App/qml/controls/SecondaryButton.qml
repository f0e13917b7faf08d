import QtQuick
import QtQuick.Controls.Basic
import Vornabel

// A glass capsule with light text.
Button {
    id: control
    padding: 0
    opacity: enabled ? 1 : 0.5
    scale: down ? 0.96 : 1
    Behavior on scale { PressSpring {} }

    contentItem: CapsuleLabel {
        text: control.text
        color: VLPalette.foreground
    }

    background: SurfaceShape {
        implicitWidth: control.contentItem.implicitWidth
        implicitHeight: 64
        shape: SurfaceShape.Capsule
        fill: control.down ? VLPalette.glassStrong : VLPalette.glass
        stroke: VLPalette.glassStrong
        strokeWidth: 1
        FocusRing { target: control }
    }
}
