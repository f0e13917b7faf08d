import QtQuick
import QtQuick.Controls.Basic
import Vornabel

// The grown-ups' menu of the chooser: a back button, the title and one tile
// per entry (in adaptive columns of at least 260 points, 16 apart).
Item {
    id: menu
    property var entries: []
    readonly property bool compact: AppTheme.isCompactLayout
    signal close()
    signal open(string id)

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 2 * column.y
        clip: true

        Column {
            id: column
            x: (menu.width - width) / 2
            y: menu.compact ? 16 : 28
            width: Math.min(800, menu.width - 2 * y)
            spacing: menu.compact ? 20 : 28

            Row {
                spacing: 14
                QuietCircleButton {
                    symbol: "chevron.left"
                    Accessible.name: "Back"
                    anchors.verticalCenter: parent.verticalCenter
                    onClicked: menu.close()
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Grown-ups"
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                    textFormat: Text.PlainText
                    color: VLPalette.foreground
                    font.family: AppTheme.roundedFamily
                    font.weight: Font.Black
                    font.pixelSize: menu.compact ? 24 : 28
                }
            }

            Grid {
                id: tiles
                readonly property int count: Math.max(1, Math.floor((column.width + 16) / (260 + 16)))
                readonly property real tileWidth: (column.width - (count - 1) * 16) / count
                columns: count
                columnSpacing: 16
                rowSpacing: 16

                Repeater {
                    model: menu.entries
                    Item {
                        required property var modelData
                        objectName: "grownUps.open." + modelData.id
                        width: tiles.tileWidth
                        height: tileColumn.implicitHeight + 36
                        CardOutline { anchors.fill: parent }
                        Column {
                            id: tileColumn
                            x: 18
                            y: 18
                            width: parent.width - 36
                            spacing: 12
                            Row {
                                width: parent.width
                                spacing: 12
                                SymbolIcon {
                                    width: 30
                                    height: 26
                                    name: modelData.symbol
                                    color: VLPalette.mint
                                    anchors.verticalCenter: parent.verticalCenter
                                }
                                Text {
                                    width: parent.width - 30 - 16 - 24
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: modelData.title
                                    textFormat: Text.PlainText
                                    color: VLPalette.foreground
                                    font.family: AppTheme.roundedFamily
                                    font.bold: true
                                    font.pixelSize: 20
                                }
                                SymbolIcon {
                                    width: 16
                                    height: 16
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: modelData.leaves ? "arrow.up.right" : "chevron.right"
                                    color: VLPalette.foregroundDim
                                }
                            }
                            Text {
                                width: parent.width
                                text: modelData.description
                                textFormat: Text.PlainText
                                color: VLPalette.foregroundDim
                                font.family: AppTheme.roundedFamily
                                font.weight: Font.Medium
                                font.pixelSize: 14
                                wrapMode: Text.Wrap
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: menu.open(modelData.id)
                        }
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.title
                        Accessible.description: modelData.description
                        Accessible.onPressAction: menu.open(modelData.id)
                    }
                }
            }
        }
    }
}
