import QtQuick
import Vornabel

// One small planet per table, 0 up to the table size: gold while worked on,
// mint when done, faint otherwise.
Item {
    id: row
    property var planets: []
    property bool compact: false

    readonly property real minColumn: compact ? 20 : 28
    readonly property real gap: compact ? 3 : 6
    readonly property int columns: Math.max(1, Math.min(planets.length, Math.floor((width + gap) / (minColumn + gap))))
    readonly property real columnWidth: Math.min(44, (width - (columns - 1) * gap) / columns)
    readonly property real disc: compact ? 12 : 16

    implicitHeight: grid.height

    Grid {
        id: grid
        anchors.horizontalCenter: parent.horizontalCenter
        columns: row.columns
        columnSpacing: row.gap
        rowSpacing: 8
        Repeater {
            model: row.planets
            Column {
                required property var modelData
                readonly property color stateColor: modelData.state === "working" ? VLPalette.gold
                                                  : modelData.state === "done" ? VLPalette.mint
                                                  : Qt.rgba(1, 1, 1, 0.14)
                readonly property bool lit: modelData.state !== "plain"
                width: row.columnWidth
                spacing: 3
                Accessible.role: Accessible.StaticText
                Accessible.name: modelData.label

                Item {
                    width: parent.width
                    height: row.disc * 1.25
                    SoftShadow {
                        readonly property real radius: modelData.state === "working" ? 8 : 5
                        anchors.centerIn: parent
                        width: row.disc + 2 * radius
                        height: width
                        blur: radius
                        cornerRadius: width / 2
                        color: parent.parent.lit ? VLPalette.withOpacity(parent.parent.stateColor, 0.8) : "transparent"
                        scale: modelData.state === "working" ? 1.25 : 1
                    }
                    SurfaceShape {
                        anchors.centerIn: parent
                        width: row.disc
                        height: row.disc
                        scale: modelData.state === "working" ? 1.25 : 1
                        shape: SurfaceShape.Circle
                        fill: parent.parent.stateColor
                        stroke: Qt.rgba(1, 1, 1, 0.14)
                        strokeWidth: parent.parent.lit ? 0 : 1
                    }
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: modelData.table
                    textFormat: Text.PlainText
                    color: modelData.state === "working" ? VLPalette.gold
                         : modelData.state === "done" ? VLPalette.mint : VLPalette.foregroundFaint
                    font.family: AppTheme.roundedFamily
                    font.bold: true
                    font.pixelSize: row.compact ? 9 : 11
                }
            }
        }
    }
}
