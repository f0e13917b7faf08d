import QtQuick
import QtQuick.Controls.Basic
import Vornabel

// Text only, dimmed at rest; the whole capsule is pressable.
Button {
    id: control
    padding: 0
    scale: down ? 0.96 : 1
    Behavior on scale { PressSpring {} }

    // Off, the button fades its label (its own or one a page gives it) but not its ring: the keys
    // can rest on an off button.
    Binding {
        target: control.contentItem
        property: "opacity"
        value: control.enabled ? 1 : 0.5
    }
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
