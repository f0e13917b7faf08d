import QtQuick
import Vornabel

// One key in a keypad theme: it takes the width it is given and is at least keyHeight tall.
Item {
    id: root
    property string keypadItemId
    property string backdropItemId
    property int role: ThemedKeyPainter.Digit
    property bool pressed: false
    property bool keyEnabled: true
    property real keyHeight: 44
    property real cornerRadius: 10
    property string text
    property real textSize: 20
    property bool heavyText: true

    implicitHeight: keyHeight

    ThemedKeyPainter {
        anchors.centerIn: parent
        artWidth: root.width
        artHeight: Math.max(root.height, root.keyHeight)
        width: artWidth + 2 * overhang
        height: artHeight + 2 * overhang
        keypadItemId: root.keypadItemId
        backdropItemId: root.backdropItemId
        role: root.role
        pressed: root.pressed
        keyEnabled: root.keyEnabled
        keyHeight: root.keyHeight
        cornerRadius: root.cornerRadius
        text: root.text
        textSize: root.textSize
        heavyText: root.heavyText
    }
}
