import QtQuick
import Vornabel

// The facts of a table as a square grid with axis labels; learned cells are buttons.
Item {
    id: grid
    property var rows: []
    property var masteredCells: []
    property real cellWidth: 44
    property real cellHeight: 32
    property int fontSize: 14
    property bool glows: true
    property bool interactive: true
    property string starMapItemId
    property string starMapStyle: "lit"
    signal factTapped(int a, int b)

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    Column {
        id: column
        spacing: 2
        Row {
            spacing: 2
            Item { width: grid.cellWidth; height: grid.cellHeight }
            Repeater {
                model: grid.rows
                delegate: AxisLabel {
                    required property var modelData
                    factor: modelData.factor
                }
            }
        }
        Repeater {
            model: grid.rows
            delegate: Row {
                id: rowItem
                required property var modelData
                spacing: 2
                AxisLabel { factor: rowItem.modelData.factor }
                Repeater {
                    model: rowItem.modelData.cells
                    delegate: Item {
                        id: cell
                        required property var modelData
                        readonly property bool mastered: modelData.state === "mastered"
                        readonly property bool drawnStar: mastered && grid.starMapStyle !== "lit"
                        width: grid.cellWidth
                        height: grid.cellHeight
                        scale: tap.pressed ? 0.9 : 1
                        Behavior on scale { NumberAnimation { duration: Spring.duration(0.2, 0.7); easing: Spring.curve(0.2, 0.7) } }

                        Accessible.role: modelData.tappable ? Accessible.Button : Accessible.StaticText
                        Accessible.name: modelData.label
                        Accessible.description: modelData.tappable ? "Opens Fact Review" : ""

                        SoftShadow {
                            visible: cell.mastered && grid.glows && !cell.drawnStar
                            x: -6
                            y: -6
                            width: cell.width + 12
                            height: cell.height + 12
                            blur: 6
                            cornerRadius: 4
                            color: VLPalette.withOpacity(VLPalette.mint, 0.45)
                        }
                        Rectangle {
                            visible: !cell.drawnStar
                            anchors.fill: parent
                            radius: 4
                            color: cell.modelData.state === "mastered" ? VLPalette.mint
                                 : cell.modelData.state === "learning" ? VLPalette.amber
                                 : Qt.rgba(1, 1, 1, 0.07)
                            Text {
                                anchors.fill: parent
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                text: cell.modelData.number
                                textFormat: Text.PlainText
                                color: cell.modelData.textColor
                                font.family: AppTheme.roundedFamily
                                font.pixelSize: grid.fontSize
                                font.bold: true
                            }
                        }
                        MasteredStarCell {
                            visible: cell.drawnStar
                            anchors.fill: parent
                            itemId: grid.starMapItemId
                            row: cell.modelData.a
                            col: cell.modelData.b
                            number: cell.modelData.number
                            cellWidth: grid.cellWidth
                            cellHeight: grid.cellHeight
                            fontSize: grid.fontSize
                            glows: grid.glows
                        }
                        // A light wash while pressed.
                        Rectangle {
                            anchors.fill: parent
                            radius: 4
                            color: "white"
                            opacity: tap.pressed ? 0.15 : 0
                        }
                        TapHandler {
                            id: tap
                            enabled: grid.interactive && cell.modelData.tappable
                            onTapped: grid.factTapped(cell.modelData.a, cell.modelData.b)
                        }
                    }
                }
            }
        }
    }

    ConstellationOverlay {
        visible: grid.starMapStyle === "constellation"
        x: 0
        y: 0
        width: column.width
        height: column.height
        itemId: grid.starMapItemId
        mastered: grid.masteredCells
        cellWidth: grid.cellWidth
        cellHeight: grid.cellHeight
        gap: 2
        headerCells: 1
        firstFactor: 0
    }

    component AxisLabel: Text {
            property int factor
            width: grid.cellWidth
            height: grid.cellHeight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: String(factor)
            textFormat: Text.PlainText
            color: VLPalette.gold
            font.family: AppTheme.roundedFamily
            font.pixelSize: grid.fontSize
            font.weight: Font.Black
            Accessible.ignored: true
    }
}
