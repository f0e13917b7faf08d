import QtQuick
import Vornabel

// The explorer of a look in its worn ring, in a size × size frame; the halo reaches beyond it.
Item {
    id: root
    property look look
    property real size: 100
    property bool isStill: false
    property bool reduceMotion: AppEnvironment.reduceMotion

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    AvatarRingPainter {
        anchors.centerIn: parent
        artWidth: root.size
        artHeight: root.size
        width: root.size + 2 * overhang
        height: root.size + 2 * overhang
        look: root.look
        isStill: root.isStill
        reduceMotion: root.reduceMotion
    }
}
