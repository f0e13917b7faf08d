import QtQuick
import QtQuick.Controls.Basic
import Vornabel

// A menu in the game's look: a dusk card with a glass edge and the rounded font.
Menu {
    id: menu
    font.family: AppTheme.roundedFamily
    font.pixelSize: 15
    padding: 6
    delegate: GameMenuItem {}
    // Opened by the keys (the Menu key on a control), the first entry takes them, as desktop
    // menus do; opened by a click, none is picked before the pointer moves.
    onOpened: {
        if (!menu.parent || !menu.parent.FocusRoad.keyboardItem) return
        for (let i = 0; i < menu.count; ++i) {
            const entry = menu.itemAt(i)
            if (entry && entry.enabled && entry.visible) {
                menu.currentIndex = i
                entry.forceActiveFocus(Qt.TabFocusReason)
                return
            }
        }
    }
    background: Rectangle {
        implicitWidth: 220
        radius: 14
        color: VLPalette.dusk
        border.color: VLPalette.glassStrong
        border.width: 1
    }
}
