import QtQuick
import Vornabel

// A short row of keys that previews a keypad item, rowWidth wide.
Item {
    id: root
    property string keypadItemId
    property string backdropItemId
    property real rowWidth: 200
    property var keys: ["7", "8", "\u232B"]

    implicitWidth: rowWidth
    implicitHeight: painter.keyHeight
    Accessible.ignored: true

    KeypadRowPainter {
        id: painter
        anchors.centerIn: parent
        artWidth: root.rowWidth
        artHeight: keyHeight
        width: root.rowWidth + 2 * overhang
        height: keyHeight + 2 * overhang
        keypadItemId: root.keypadItemId
        backdropItemId: root.backdropItemId
        keys: root.keys
        rowWidth: root.rowWidth
    }
}
