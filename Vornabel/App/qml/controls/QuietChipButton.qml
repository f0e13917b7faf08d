import QtQuick
import QtQuick.Controls.Basic
import Vornabel

// A glass chip that is a button: dimmed at rest, bright while pressed.
Button {
    id: control
    property string symbol
    padding: 0
    scale: down ? 0.96 : 1
    Behavior on scale { PressSpring {} }

    contentItem: GlassChip {
        text: control.text
        symbol: control.symbol
        tint: control.down ? VLPalette.foreground : VLPalette.foregroundDim
    }
    background: Item {
        implicitWidth: control.contentItem.implicitWidth
        implicitHeight: control.contentItem.implicitHeight
        FocusRing { target: control }
    }
}
