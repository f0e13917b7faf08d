import QtQuick
import QtQuick.Controls.Basic
import Vornabel

// The grown-ups' menu of the chooser: a back button and the title, then one
// tile per entry (in adaptive columns of at least 260 points, 16 apart), or
// the support or sounds page open inside the menu. One scroll view, which
// starts at the top whenever a page opens or closes. Opening the menu or one of
// its pages puts the keys on the back button; closing a page gives them back to
// its tile, closing the menu to what opened it.
Item {
    id: menu
    required property QtObject viewModel
    readonly property bool compact: AppTheme.isCompactLayout
    readonly property string page: viewModel.grownUpsPage
    readonly property bool showing: viewModel.isShowingGrownUps
    // The tile whose page is open, to go back to.
    property string openedFrom

    Flickable {
        id: scroller
        objectName: "chooserGrownUps.scroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * column.y
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: column
            x: (menu.width - width) / 2
            y: menu.compact ? 16 : 28
            width: Math.min(800, menu.width - 2 * y)
            spacing: menu.compact ? 20 : 28

            Row {
                width: parent.width
                spacing: 14
                QuietCircleButton {
                    id: backButton
                    objectName: "chooserGrownUps.back"
                    symbol: "chevron.left"
                    Accessible.name: menu.viewModel.grownUpsBackLabel
                    anchors.verticalCenter: parent.verticalCenter
                    onClicked: menu.viewModel.grownUpsBack()
                }
                Text {
                    objectName: "chooserGrownUps.title"
                    width: parent.width - backButton.width - parent.spacing
                    anchors.verticalCenter: parent.verticalCenter
                    text: menu.viewModel.grownUpsTitle
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: VLPalette.foreground
                    font.family: AppTheme.roundedFamily
                    font.weight: Font.Black
                    font.pixelSize: menu.compact ? 24 : 28
                }
            }

            Grid {
                id: tiles
                visible: menu.page === ""
                readonly property int count: Math.max(1, Math.floor((column.width + 16) / (260 + 16)))
                readonly property real tileWidth: (column.width - (count - 1) * 16) / count
                columns: count
                columnSpacing: 16
                rowSpacing: 16

                Repeater {
                    id: tileRepeater
                    model: menu.viewModel.grownUpsEntries
                    Pressable {
                        id: tile
                        required property var modelData
                        readonly property bool showsNote: modelData.id === "share" && menu.viewModel.shareNote.length > 0
                        objectName: "grownUps.open." + modelData.id
                        width: tiles.tileWidth
                        height: tileColumn.implicitHeight + 36
                        focusRadius: 28
                        onActivated: menu.openEntry(modelData.id)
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
                                // A narrow tile (two columns in a small window) breaks a long title.
                                Text {
                                    width: parent.width - 30 - 16 - 24
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: modelData.title
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    color: VLPalette.foreground
                                    font.family: AppTheme.roundedFamily
                                    font.bold: true
                                    font.pixelSize: 20
                                }
                                SymbolIcon {
                                    width: 16
                                    height: 16
                                    anchors.verticalCenter: parent.verticalCenter
                                    opacity: tile.showsNote ? 0 : 1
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
                        // What "Share" did, for a moment, at the end of its title row.
                        GlassChip {
                            objectName: "grownUps.shareNote"
                            anchors.right: parent.right
                            anchors.rightMargin: 12
                            y: tileColumn.y + (26 - height) / 2
                            visible: opacity > 0
                            opacity: tile.showsNote ? 1 : 0
                            Behavior on opacity { NumberAnimation { duration: 200 } }
                            text: menu.viewModel.shareNote.length > 0 ? menu.viewModel.shareNote : "Link copied"
                            symbol: "checkmark.circle.fill"
                            tint: VLPalette.mint
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: menu.openEntry(modelData.id)
                        }
                        Accessible.name: modelData.title
                        Accessible.description: modelData.description
                    }
                }
            }

            // Made only while the page is open, so the support screen refreshes only then.
            Loader {
                active: menu.page === "support"
                visible: active
                width: parent.width
                sourceComponent: DiagnosticSupportView {
                    objectName: "chooserGrownUps.support"
                    width: column.width
                    viewModel: menu.viewModel.support
                    panelPadding: 18
                    panel: Component {
                        Item {
                            SoftShadow {
                                x: -14
                                y: -14 + 10
                                width: parent.width + 28
                                height: parent.height + 28
                                blur: 14
                                cornerRadius: 28
                                color: Qt.rgba(0, 0, 0, 0.18)
                            }
                            CardOutline { anchors.fill: parent }
                        }
                    }
                }
            }

            GrownUpsSoundsSection {
                visible: menu.page === "sounds"
                width: parent.width
                viewModel: menu.viewModel
            }
        }
    }

    function openEntry(id) {
        menu.openedFrom = id
        menu.viewModel.openGrownUpsEntry(id)
    }
    function tileOf(id) {
        for (let i = 0; i < tileRepeater.count; ++i) {
            const tile = tileRepeater.itemAt(i)
            if (tile && tile.modelData.id === id) return tile
        }
        return null
    }
    // The tiles are made again when the page changes: the one to go back to is looked up after.
    function backToTile() { FocusRoad.give(menu.tileOf(menu.openedFrom)) }

    onPageChanged: {
        scroller.contentY = 0
        if (menu.page !== "") FocusRoad.focusFirst(menu)
        else Qt.callLater(menu.backToTile)
    }
    onShowingChanged: menu.showing ? FocusRoad.enter(menu) : FocusRoad.leave(menu)
}
