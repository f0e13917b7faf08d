import QtQuick
import QtQuick.Controls.Basic
import Vornabel

// Text only, dimmed at rest; the whole capsule is pressable.
Button {
    id: control
    padding: 0
    opacity: enabled ? 1 : 0.5
    scale: down ? 0.96 : 1
    Behavior on scale { PressSpring {} }

    contentItem: CapsuleLabel {
        text: control.text
        color: control.down ? VLPalette.foreground : VLPalette.foregroundDim
    }

    background: Item {
        implicitWidth: control.contentItem.implicitWidth
        implicitHeight: 64
        FocusRing { target: control }
    }
}
