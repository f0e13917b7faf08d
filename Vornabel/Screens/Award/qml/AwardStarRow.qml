import QtQuick
import Vornabel

// A row of `total` gold stars, the first `count` filled; one spoken text.
// Stands in for the mission screen's StarRow until that one is shared.
Row {
    id: row
    property int count: 0
    property int total: 3
    property real size: 30
    spacing: size * 0.2
    Accessible.role: Accessible.StaticText
    Accessible.name: count + " of " + total + " stars"

    Repeater {
        model: row.total
        SymbolIcon {
            width: row.size
            height: row.size
            name: "star.fill"
            color: index < row.count ? VLPalette.gold : VLPalette.withOpacity(VLPalette.gold, 0.3)
            Accessible.ignored: true
        }
    }
}
