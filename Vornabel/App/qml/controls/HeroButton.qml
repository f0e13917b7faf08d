import QtQuick
import QtQuick.Controls.Basic
import Vornabel

// The main button: a gold-to-rose capsule with dark text and an orange glow.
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
        color: VLPalette.onGold
    }

    background: Item {
        implicitWidth: control.contentItem.implicitWidth
        implicitHeight: 64
        SoftShadow {
            x: -16
            y: 8 - 16
            width: parent.width + 32
            height: parent.height + 32
            blur: 16
            cornerRadius: height / 2
            color: VLPalette.withOpacity(VLPalette.orange, control.enabled ? 0.55 : 0)
        }
        SurfaceShape {
            anchors.fill: parent
            opacity: control.enabled ? 1 : 0.5
            shape: SurfaceShape.Capsule
            gradient: [VLPalette.gold, VLPalette.orange, VLPalette.rose]
            stroke: Qt.rgba(1, 1, 1, 0.25)
            strokeWidth: 1
        }
        FocusRing { target: control }
    }
}
