import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Window
import Vornabel

// One finished mission for grown-ups: the header and figures cards, and a bar
// with "Close" and "Share" (save or copy the mission's certificate).
Item {
    id: page
    required property QtObject viewModel
    property bool isCompact: AppTheme.isCompactLayout
    // The compact sizes also in windows too narrow for the regular ones.
    readonly property bool compact: isCompact || width < 720
    readonly property string navigationTitle: "Mission Review"

    LookBackdrop {
        anchors.fill: parent
        look: page.viewModel.look
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height + 2 * column.y
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: column
            x: page.compact ? 16 : 28
            y: x
            width: scroller.width - 2 * x
            spacing: page.compact ? 20 : 28

            MissionSummaryCards {
                width: column.width
                viewModel: page.viewModel
                isCompact: page.compact
            }

            ReviewCard {
                width: column.width
                height: buttons.height + 36
                RowLayout {
                    id: buttons
                    width: parent.width
                    spacing: 12
                    HeroButton {
                        objectName: "missionReview.close"
                        text: "Close"
                        onClicked: page.viewModel.close()
                    }
                    BarSpacer {}
                    SecondaryButton {
                        id: shareButton
                        objectName: "shareButton"
                        visible: !page.viewModel.isAppReview
                        text: "Share"
                        onClicked: shareMenu.popup(shareButton, 0, shareButton.height)
                        contentItem: Item {
                            implicitWidth: shareLabel.implicitWidth + 64
                            implicitHeight: 64
                            Row {
                                id: shareLabel
                                anchors.centerIn: parent
                                spacing: 10
                                SymbolIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 22
                                    height: 22
                                    name: "square.and.arrow.up"
                                    color: VLPalette.foreground
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: "Share"
                                    textFormat: Text.PlainText
                                    color: VLPalette.foreground
                                    font.family: AppTheme.roundedFamily
                                    font.pixelSize: 20
                                    font.bold: true
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // Rendered only for sharing: kept out of sight, drawn when grabbed.
    Item {
        width: 1
        height: 1
        clip: true
        MissionCertificate {
            id: certificate
            objectName: "certificate"
            viewModel: page.viewModel
        }
    }

    // The certificate at the screen's scale (1400 × 1400 pixels on a density-2 display).
    function renderCertificate(done) {
        const scale = Screen.devicePixelRatio > 0 ? Screen.devicePixelRatio : 1
        certificate.grabToImage(function(result) { done(result) }, Qt.size(700 * scale, 700 * scale))
    }

    GameMenu {
        id: shareMenu
        GameMenuItem {
            text: "Save image\u2026"
            onTriggered: saveDialog.open()
        }
        GameMenuItem {
            text: "Copy image"
            onTriggered: page.renderCertificate(function(result) { page.viewModel.copyCertificate(result.image) })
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
            page.renderCertificate(function(result) { page.viewModel.saveCertificate(result.image, file) })
        }
    }

    // Escape does what "Close" does.
    function handleEscape() { page.viewModel.close() }

    Component.onCompleted: viewModel.appeared()
    onVisibleChanged: if (visible) viewModel.appeared()
}
