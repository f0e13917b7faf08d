import QtQuick
import Vornabel

// The explorer's planet in a size × size frame; its ring and glow reach beyond it.
Item {
    id: root
    property string itemId
    property real size: 100
    property bool glows: true

    implicitWidth: size
    implicitHeight: size

    PlanetPainter {
        id: painter
        anchors.centerIn: parent
        artWidth: root.size
        artHeight: root.size
        width: root.size + 2 * overhang
        height: root.size + 2 * overhang
        itemId: root.itemId
        glows: root.glows
    }
}
