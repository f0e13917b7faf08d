import QtQuick
import Vornabel

// The facts of a table as a square grid with axis labels; learned cells are buttons.
// The keys reach the table as one stop: Tab lands on its current cell, the arrow keys
// (and Home and End along a row) move the current cell, Return or Space opens a
// learned one.
Item {
    id: grid
    // Every cell row by row (the view model's cells) and the table's largest factor.
    property RowListModel cells: null
    property int maxFactor: 0
    property var masteredCells: []
    property real cellWidth: 44
    property real cellHeight: 32
    property int fontSize: 14
    property bool glows: true
    property bool interactive: true
    property string starMapItemId
    property string starMapStyle: "lit"
    signal factTapped(int a, int b)
    // The cell the keys are on, row by row; it alone takes the focus by Tab.
    property int currentIndex: 0
    readonly property int side: maxFactor + 1

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    // The cell at a row and column, kept inside the table, becomes current and takes the keys.
    function moveTo(row, col) {
        const r = Math.max(0, Math.min(grid.side - 1, row))
        const c = Math.max(0, Math.min(grid.side - 1, col))
        const cell = cellRepeater.itemAt(r * grid.side + c)
        if (!cell) return
        // The cell takes the focus first and then becomes current: the one that held the
        // focus cannot leave the road while it still has it.
        cell.forceActiveFocus(Qt.TabFocusReason)
        // The road scrolls it into view once the key is handled.
        FocusRoad.give(cell)
    }
    Keys.onPressed: (event) => {
        if (!grid.interactive || (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier))) return
        const row = Math.floor(grid.currentIndex / grid.side)
        const col = grid.currentIndex % grid.side
        switch (event.key) {
        case Qt.Key_Left: grid.moveTo(row, col - 1); break
        case Qt.Key_Right: grid.moveTo(row, col + 1); break
        case Qt.Key_Up: grid.moveTo(row - 1, col); break
        case Qt.Key_Down: grid.moveTo(row + 1, col); break
        case Qt.Key_Home: grid.moveTo(row, 0); break
        case Qt.Key_End: grid.moveTo(row, grid.side - 1); break
        default: return
        }
        event.accepted = true
    }

    Column {
        id: column
        spacing: 2
        Row {
            spacing: 2
            Item { width: grid.cellWidth; height: grid.cellHeight }
            Repeater {
                model: grid.maxFactor + 1
                delegate: AxisLabel {
                    required property int index
                    factor: index
                }
            }
        }
        Row {
            spacing: 2
            Column {
                spacing: 2
                Repeater {
                    model: grid.maxFactor + 1
                    delegate: AxisLabel {
                        required property int index
                        factor: index
                    }
                }
            }
            Grid {
                columns: grid.maxFactor + 1
                spacing: 2
                Repeater {
                    id: cellRepeater
                    model: grid.cells
                    delegate: Pressable {
                        id: cell
                        // The row's roles; a kept cell sees only the roles that changed.
                        required property var model
                        required property int index
                        objectName: "starCell." + model.fact
                        readonly property bool mastered: model.state === "mastered"
                        readonly property bool drawnStar: mastered && grid.starMapStyle !== "lit"
                        readonly property bool pressable: grid.interactive && model.tappable
                        readonly property bool isPressed: tap.pressed || (keyDown && pressable)
                        width: grid.cellWidth
                        height: grid.cellHeight
                        scale: isPressed ? 0.9 : 1
                        Behavior on scale { NumberAnimation { duration: Spring.duration(0.2, 0.7); easing: Spring.curve(0.2, 0.7) } }
                        activeFocusOnTab: grid.interactive && index === grid.currentIndex
                        // The ring spills over the neighbours: the focused cell is drawn above them.
                        z: activeFocus ? 1 : 0
                        focusRadius: 4
                        onActiveFocusChanged: if (activeFocus) grid.currentIndex = index
                        onActivated: if (cell.pressable) grid.factTapped(cell.model.a, cell.model.b)

                        Accessible.role: model.tappable ? Accessible.Button : Accessible.StaticText
                        Accessible.name: model.label
                        Accessible.description: model.tappable ? "Opens Fact Review" : ""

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
                            color: cell.model.state === "mastered" ? VLPalette.mint
                                 : cell.model.state === "learning" ? VLPalette.amber
                                 : Qt.rgba(1, 1, 1, 0.07)
                            Text {
                                anchors.fill: parent
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                text: cell.model.number
                                textFormat: Text.PlainText
                                color: cell.model.textColor
                                font.family: AppTheme.roundedFamily
                                font.pixelSize: grid.fontSize
                                font.bold: true
                            }
                        }
                        MasteredStarCell {
                            visible: cell.drawnStar
                            anchors.fill: parent
                            itemId: grid.starMapItemId
                            row: cell.model.a
                            col: cell.model.b
                            number: cell.model.number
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
                            opacity: cell.isPressed ? 0.15 : 0
                        }
                        TapHandler {
                            id: tap
                            enabled: cell.pressable
                            onTapped: grid.factTapped(cell.model.a, cell.model.b)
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
