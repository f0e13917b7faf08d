import QtQuick
import Vornabel

// One to three gold sparkles for a price tier.
Row {
    id: row
    property int count: 1
    property real size: 8
    spacing: size * 0.05
    Accessible.ignored: true
    Repeater {
        model: row.count
        SymbolIcon {
            width: row.size * 1.15
            height: width
            name: "sparkle"
            color: VLPalette.gold
        }
    }
}
