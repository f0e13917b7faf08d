import QtQuick
import Vornabel

// A rating as stars: the first `count` filled and glowing gold, the rest faint outlines.
Item {
    id: row
    property int count: 0
    property int total: 3
    property real size: 28

    implicitWidth: Math.max(total, 0) * size + Math.max(total - 1, 0) * size * 0.2
    implicitHeight: size
    Accessible.role: Accessible.StaticText
    Accessible.name: count + " of " + total + " stars"

    StarRowPainter {
        x: -margin
        y: -margin
        width: row.implicitWidth + 2 * margin
        height: row.size + 2 * margin
        count: row.count
        total: Math.max(row.total, 0)
        starSize: row.size
    }
}
