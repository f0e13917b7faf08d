import QtQuick
import Vornabel

// A ring item as a glowing disc filling a size × size square.
Item {
    id: root
    property string itemId
    property real size: 100
    readonly property color glowColor: painter.glowColor

    implicitWidth: size
    implicitHeight: size

    RingGlowPainter {
        id: painter
        anchors.centerIn: parent
        width: root.size
        height: root.size
        itemId: root.itemId
    }
}
