import QtQuick
import Vornabel

// A tiered medal with its symbol; stands in for the trophy case's medal
// drawing until that one is shared on main.
Item {
    id: medal
    property string symbol: "trophy.fill"
    property int tier: 2   // bronze, silver, gold, platinum, quorin
    property real size: 40
    property bool isEarned: true
    width: size
    height: size
    Accessible.ignored: true
    readonly property var tierColors: [[VLPalette.bronzeLight, VLPalette.bronze], [VLPalette.silverLight, VLPalette.silver],
                                       [VLPalette.gold, VLPalette.goldDeep], [VLPalette.platinumLight, VLPalette.platinum],
                                       [VLPalette.lilac, VLPalette.violetDeep]]
    SurfaceShape {
        anchors.fill: parent
        shape: SurfaceShape.Circle
        gradient: medal.tierColors[Math.max(0, Math.min(4, medal.tier))]
        stroke: VLPalette.withOpacity(VLPalette.foreground, 0.6)
        strokeWidth: Math.max(1, medal.size * 0.04)
    }
    SymbolIcon {
        anchors.centerIn: parent
        width: medal.size * 0.5
        height: width
        name: medal.symbol
        color: VLPalette.medalInk
    }
}
