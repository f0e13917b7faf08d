import QtQuick
import Vornabel

// A tiered medal of diameter size; the ribbon and shadow of an earned one reach below it.
Item {
    id: root
    property string symbol
    property int tier: 0
    property real size: 44
    property bool isEarned: false
    property string label

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    TrophyMedalPainter {
        anchors.centerIn: parent
        artWidth: root.size
        artHeight: root.size
        width: root.size + 2 * overhang
        height: root.size + 2 * overhang
        symbol: root.symbol
        tier: root.tier
        earned: root.isEarned
        label: root.label
    }
}
