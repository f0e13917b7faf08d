import QtQuick
import Vornabel

// A custom clickable item (a card, a tile, a cell) as the keyboard knows a button: it
// takes the focus by Tab; Return, Enter and Space press it (`keyDown` while the key is
// held, `activated` when it is let go); the Menu key or Shift+F10 asks for its context
// menu; assistive technology presses it; its focus ring shows while the keys gave it
// the focus. Make it the item's root, keep the item's own mouse handling, and run the
// same function from `onActivated` and from the click.
Item {
    id: pressable
    // The ring's outline: the item's shape and corner radius.
    property int focusOutline: SurfaceShape.RoundedRectangle
    property real focusRadius: 22
    property bool keyDown: false
    readonly property bool showsFocus: ring.shows
    signal activated()
    signal menuRequested(real x, real y)

    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.focusable: true
    Accessible.onPressAction: pressable.activated()

    function isPressKey(key) { return key === Qt.Key_Space || key === Qt.Key_Return || key === Qt.Key_Enter }
    Keys.onPressed: (event) => {
        if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)) return
        if (pressable.isPressKey(event.key)) {
            if (!event.isAutoRepeat) pressable.keyDown = true
            event.accepted = true
        } else if (event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
            pressable.menuRequested(pressable.width / 2, pressable.height / 2)
            event.accepted = true
        }
    }
    Keys.onReleased: (event) => {
        if (!pressable.keyDown || !pressable.isPressKey(event.key)) return
        event.accepted = true
        if (event.isAutoRepeat) return
        pressable.keyDown = false
        pressable.activated()
    }
    onActiveFocusChanged: if (!activeFocus) keyDown = false

    FocusRing {
        id: ring
        target: pressable
        outline: pressable.focusOutline
        radius: pressable.focusRadius
    }
}
