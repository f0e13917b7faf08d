import QtQuick
import QtQuick.Controls.Basic
import Vornabel

// A fun item's chip: a glass chip on a navy capsule, tinted when on, half
// opacity when disabled, 0.96 while pressed.
Button {
    id: control
    property string symbol
    property bool isOn: false
    property color tint: VLPalette.gold
    padding: 0
    scale: down ? 0.96 : 1
    Behavior on scale { PressSpring {} }

    // Off, the chip fades but its ring does not: the keys can rest on an off chip.
    contentItem: GlassChip {
        opacity: control.enabled ? 1 : 0.5
        text: control.text
        symbol: control.symbol
        tint: control.isOn ? control.tint : (control.down ? VLPalette.foreground : VLPalette.foregroundDim)
    }
    background: Item {
        implicitWidth: control.contentItem.implicitWidth
        implicitHeight: control.contentItem.implicitHeight
        SurfaceShape {
            anchors.fill: parent
            opacity: control.enabled ? 1 : 0.5
            shape: SurfaceShape.Capsule
            fill: VLPalette.withOpacity(VLPalette.night, 0.8)
        }
        SurfaceShape {
            anchors.fill: parent
            opacity: control.enabled ? 1 : 0.5
            shape: SurfaceShape.Capsule
            fill: control.isOn ? VLPalette.withOpacity(control.tint, 0.16) : "transparent"
            stroke: control.isOn ? VLPalette.withOpacity(control.tint, 0.6) : "transparent"
            strokeWidth: 1.5
        }
        FocusRing { target: control }
    }
}
