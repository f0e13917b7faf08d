import QtQuick
import QtQuick.Controls.Basic
import Vornabel

// One entry of a game menu: light text on dusk, violet when it is under the pointer or keys.
MenuItem {
    id: item
    font.family: AppTheme.roundedFamily
    font.pixelSize: 15
    implicitHeight: 36
    leftPadding: 14
    rightPadding: 14
    contentItem: Text {
        text: item.text
        textFormat: Text.PlainText
        color: item.enabled ? VLPalette.foreground : VLPalette.foregroundFaint
        font: item.font
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Rectangle {
        implicitWidth: 208
        radius: 10
        color: item.highlighted ? VLPalette.withOpacity(VLPalette.violet, 0.6) : "transparent"
        // Inside the item: the entries of a menu touch each other.
        FocusRing { target: item; outline: SurfaceShape.RoundedRectangle; radius: 10; spread: -1 }
    }
}
