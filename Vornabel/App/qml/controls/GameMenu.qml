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
    background: Rectangle {
        implicitWidth: 220
        radius: 14
        color: VLPalette.dusk
        border.color: VLPalette.glassStrong
        border.width: 1
    }
}
