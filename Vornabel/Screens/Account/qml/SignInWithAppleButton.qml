import QtQuick
import QtQuick.Controls.Basic
import Vornabel

// The game's own "Sign in with Apple" button: a black capsule with white
// rounded text, drawn here rather than taken from any platform artwork.
Button {
    id: control
    text: "Sign in with Apple"
    implicitHeight: 50
    implicitWidth: 360
    padding: 0
    scale: down ? 0.97 : 1
    Behavior on scale { PressSpring {} }
    Accessible.name: text

    // Off, the button fades but its ring does not: the keys can rest on an off button.
    contentItem: Text {
        opacity: control.enabled ? 1 : 0.4
        text: control.text
        textFormat: Text.PlainText
        color: "white"
        font.family: AppTheme.roundedFamily
        font.pixelSize: 19
        font.weight: Font.DemiBold
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        leftPadding: 16
        rightPadding: 16
    }

    background: Item {
        Rectangle {
            anchors.fill: parent
            opacity: control.enabled ? 1 : 0.4
            radius: 12
            color: control.down ? "#1c1c1e" : "black"
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.22)
        }
        FocusRing { target: control; outline: SurfaceShape.RoundedRectangle; radius: 12 }
    }
}
