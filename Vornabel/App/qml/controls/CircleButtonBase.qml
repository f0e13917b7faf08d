import QtQuick
import QtQuick.Controls.Basic
import Vornabel

// The round glass buttons: a symbol (or a short text) centred in a circle.
Button {
    id: control
    property string symbol
    property real diameter: 40
    property real glyphSize: 17
    property bool heavy: false
    property color labelColor: control.down ? VLPalette.foreground : VLPalette.foregroundDim
    property real disabledOpacity: 0.5

    padding: 0
    implicitWidth: diameter
    implicitHeight: diameter
    scale: down ? 0.96 : 1
    Behavior on scale { PressSpring {} }
    containmentMask: QtObject {
        function contains(point: point): bool {
            const r = control.diameter / 2
            const dx = point.x - control.width / 2
            const dy = point.y - control.height / 2
            return dx * dx + dy * dy <= r * r
        }
    }

    // Off, the button fades its label (its own or one a page gives it) but not its ring: the keys
    // can rest on an off button.
    Binding {
        target: control.contentItem
        property: "opacity"
        value: control.enabled ? 1 : control.disabledOpacity
    }
    contentItem: Item {
        SymbolIcon {
            anchors.centerIn: parent
            width: control.glyphSize * 1.2
            height: width
            visible: control.symbol.length > 0
            name: control.symbol
            color: control.labelColor
        }
        Text {
            anchors.centerIn: parent
            visible: control.symbol.length === 0
            text: control.text
            textFormat: Text.PlainText
            color: control.labelColor
            font.family: AppTheme.roundedFamily
            font.pixelSize: control.glyphSize
            font.bold: true
        }
    }

    background: SurfaceShape {
        implicitWidth: control.diameter
        implicitHeight: control.diameter
        opacity: control.enabled ? 1 : control.disabledOpacity
        shape: SurfaceShape.Circle
        fill: control.down ? VLPalette.glassStrong : VLPalette.glass
        stroke: VLPalette.glassStrong
        strokeWidth: 1
    }
    FocusRing { target: control; outline: SurfaceShape.Circle }
}
