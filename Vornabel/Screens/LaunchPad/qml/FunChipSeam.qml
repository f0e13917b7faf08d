import QtQuick
import QtQuick.Controls.Basic
import Vornabel

// SEAM: stands in for the fun items' chip button until it is on main (same
// properties: text, symbol, isOn, tint). A glass chip, tinted while on.
Button {
    id: control
    property string symbol
    property bool isOn: false
    property color tint: VLPalette.gold
    padding: 0
    opacity: enabled ? 1 : 0.5
    contentItem: GlassChip {
        text: control.text
        symbol: control.symbol
        tint: control.isOn ? control.tint : VLPalette.foregroundDim
    }
    background: Item {
        implicitWidth: control.contentItem.implicitWidth
        implicitHeight: control.contentItem.implicitHeight
    }
}
