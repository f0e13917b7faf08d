import QtQuick
import Vornabel

// A rating as stars: the first `count` filled and glowing gold, the rest faint outlines.
Row {
    id: row
    property int count: 0
    property int total: 3
    property real size: 28

    spacing: size * 0.2
    Accessible.role: Accessible.StaticText
    Accessible.name: count + " of " + total + " stars"

    Repeater {
        model: Math.max(row.total, 0)
        Item {
            readonly property bool filled: index < row.count
            width: row.size
            height: row.size
            Accessible.ignored: true
            SoftShadow {
                visible: parent.filled
                anchors.centerIn: parent
                width: row.size * 0.9
                height: row.size * 0.9
                blur: row.size * 0.3
                cornerRadius: row.size * 0.45
                color: VLPalette.withOpacity(VLPalette.gold, 0.6)
            }
            SymbolIcon {
                anchors.fill: parent
                name: parent.filled ? "star.fill" : "star"
                color: parent.filled ? VLPalette.gold : VLPalette.foregroundFaint
            }
        }
    }
}
