import QtQuick
import Vornabel

// The keyboard's focus around a control: a mint outline just outside its edge, shown
// while the control holds the focus the keys gave it (Tab, Shift+Tab, a screen opened
// by a key), never after a mouse click. Put it in the control, or in its background,
// and name the control as `target`.
SurfaceShape {
    id: ring
    property Item target: parent
    // The control's outline: SurfaceShape.Capsule, Circle, or RoundedRectangle with `radius`.
    property int outline: SurfaceShape.Capsule
    property real radius: 0
    // From the control's edge to the ring's outer edge; a negative spread draws it inside.
    property real spread: 5
    readonly property bool shows: ring.target !== null && ring.FocusRoad.keyboardItem === ring.target

    anchors.fill: parent
    anchors.margins: -spread
    z: 100
    visible: shows
    shape: outline
    cornerRadius: Math.max(0, radius + spread)
    fill: "transparent"
    stroke: VLPalette.mint
    strokeWidth: 3
    Accessible.ignored: true
}
