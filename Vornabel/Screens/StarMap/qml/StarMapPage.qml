import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Window
import Vornabel

// Every fact of the explorer's table by how far it is learned, with the header
// card, the legend, "Mark facts known" and "Share".
Item {
    id: page
    required property QtObject viewModel
    // A narrow window takes the compact layout: smaller header, cells that fit the width.
    property bool isCompact: AppTheme.isCompactLayout || width < 560
    readonly property string navigationTitle: "Star Map"
    // The width the grid's cells are measured against.
    readonly property real tableWidth: column.width
    readonly property size cellSize: viewModel.cellSize(viewModel.maxFactor, isCompact, tableWidth)

    LookBackdrop {
        anchors.fill: parent
        look: page.viewModel.look
    }

    Flickable {
        id: scroller
        objectName: "starMapScroller"
        anchors.fill: parent
        // Out of sight under the sheet, whose dimmed edge then shows the backdrop alone.
        visible: !page.viewModel.isShowingAdjustmentSheet
        contentWidth: width
        contentHeight: column.height + 2 * column.y
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        ColumnLayout {
            id: column
            x: page.isCompact ? 16 : 28
            y: x
            width: scroller.width - 2 * x
            spacing: page.isCompact ? 16 : 24

            RowLayout {
                Layout.fillWidth: true
                QuietCircleButton {
                    objectName: "starMap.close"
                    symbol: "chevron.left"
                    Accessible.name: "Close"
                    onClicked: page.viewModel.close()
                }
                Item { Layout.fillWidth: true }
                QuietChipButton {
                    id: shareButton
                    objectName: "shareButton"
                    visible: !page.viewModel.isAppReview
                    text: "Share"
                    symbol: "square.and.arrow.up"
                    onClicked: shareMenu.popup(shareButton, 0, shareButton.height)
                }
            }

            StarMapHeaderCard {
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                look: page.viewModel.look
                title: page.viewModel.titleText
                starsLine: page.viewModel.starsLine
                isCompact: page.isCompact
            }

            // The grid may use the page's side margins before it has to scroll sideways;
            // its cells are measured against the column.
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: gridArea.height

                Flickable {
                    id: gridArea
                    objectName: "gridArea"
                    readonly property bool scrolls: grid.width > width + 0.5
                    x: -column.x
                    width: scroller.width
                    // Room under the grid for its scroll bar, which shows whenever the grid is wider.
                    height: grid.height + (scrolls ? sideBar.height + 4 : 0)
                    // A grid that scrolls keeps the page's margins at its two ends.
                    contentWidth: scrolls ? grid.width + 2 * column.x : width
                    contentHeight: height
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    ScrollBar.horizontal: ScrollBar {
                        id: sideBar
                        policy: gridArea.scrolls ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                    }

                    StarMapGrid {
                        id: grid
                        objectName: "starGrid"
                        x: gridArea.scrolls ? column.x : (gridArea.width - width) / 2
                        width: implicitWidth
                        height: implicitHeight
                        cells: page.viewModel.cells
                        maxFactor: page.viewModel.maxFactor
                        masteredCells: page.viewModel.masteredCells
                        cellWidth: page.cellSize.width
                        cellHeight: page.cellSize.height
                        fontSize: page.viewModel.cellFontSize(page.cellSize.width)
                        glows: true
                        starMapItemId: page.viewModel.starMapItemId
                        starMapStyle: page.viewModel.starMapStyle
                        onFactTapped: (a, b) => page.viewModel.openFact(a, b)
                    }
                }
            }

            StarMapLegend {
                Layout.fillWidth: true
                starMapItemId: page.viewModel.starMapItemId
                starMapStyle: page.viewModel.starMapStyle
            }

            RowLayout {
                Layout.fillWidth: true
                Item { Layout.fillWidth: true }
                SecondaryButton {
                    objectName: "markKnownButton"
                    text: "Mark facts known"
                    onClicked: page.viewModel.beginAdjustment()
                }
                Item { visible: page.isCompact; Layout.fillWidth: true }
            }
        }
    }

    MarkFactsKnownSheet {
        id: adjustment
        anchors.fill: parent
        viewModel: page.viewModel
        isCompact: page.isCompact
    }

    // Escape steps back one layer: the confirmation, the sheet (each takes it first while
    // it holds the keys), then the star map itself.
    function handleEscape() {
        if (!adjustment.cancel()) page.viewModel.close()
    }

    // Rendered only for sharing: kept out of sight, drawn when grabbed.
    Item {
        width: 1
        height: 1
        clip: true
        Loader {
            id: postcardLoader
            active: false
            sourceComponent: StarMapPostcard { objectName: "starMapPostcard"; viewModel: page.viewModel }
        }
    }

    // Built afresh from the current state for each share, at the screen's scale.
    function renderPostcard(done) {
        postcardLoader.active = false
        postcardLoader.active = true
        const scale = Screen.devicePixelRatio > 0 ? Screen.devicePixelRatio : 1
        postcardLoader.item.grabToImage(function(result) {
            done(result)
            postcardLoader.active = false
        }, Qt.size(1024 * scale, 1024 * scale))
    }

    GameMenu {
        id: shareMenu
        GameMenuItem {
            text: "Save image\u2026"
            onTriggered: saveDialog.open()
        }
        GameMenuItem {
            text: "Copy image"
            onTriggered: page.renderPostcard(function(result) { page.viewModel.copyPostcard(result.image) })
        }
    }

    GameFileDialog {
        id: saveDialog
        anchors.fill: parent
        title: "Save Image"
        saving: true
        defaultSuffix: "png"
        nameFilters: ["PNG image (*.png)"]
        onAccepted: {
            const file = selectedFile
            page.renderPostcard(function(result) { page.viewModel.savePostcard(result.image, file) })
        }
    }

    Component.onCompleted: viewModel.appeared()
    onVisibleChanged: if (visible) viewModel.appeared()
}
