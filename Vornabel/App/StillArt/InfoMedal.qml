import QtQuick
import Vornabel

// The medal of a catalogue trophy: its symbol and tier, no label.
Item {
    id: root
    property string trophyId
    property real size: 44
    property bool isEarned: false

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    InfoMedalPainter {
        anchors.centerIn: parent
        artWidth: root.size
        artHeight: root.size
        width: root.size + 2 * overhang
        height: root.size + 2 * overhang
        trophyId: root.trophyId
        earned: root.isEarned
    }
}
