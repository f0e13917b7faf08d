import QtQuick
import Vornabel

// How often a repeatable trophy was won: wrapping clusters of overlapping medals,
// the highest place first; rows start at the leading edge.
ChipFlow {
    id: root
    property real count: 0
    property string symbol
    property real size: 28

    spacing: 10
    isCentered: false
    Accessible.ignored: true

    RollupModel {
        id: rollup
        count: root.count
    }

    Repeater {
        model: rollup.clusters
        delegate: Row {
            id: cluster
            required property var modelData
            spacing: -0.62 * root.size
            Repeater {
                model: cluster.modelData.count
                delegate: TrophyMedal {
                    symbol: root.symbol
                    tier: cluster.modelData.tier
                    label: cluster.modelData.label
                    size: root.size
                    isEarned: true
                }
            }
        }
    }
}
