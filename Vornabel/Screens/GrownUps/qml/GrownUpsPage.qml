import QtQuick
import QtQuick.Controls.Basic
import Vornabel

// The grown-ups' corner of one explorer: a header with the back button, the
// title and the explorer's name, then the home grid or the open page, in one
// scroll view that starts at the top whenever the page changes. Opening a page
// puts the keys on its first control; going back gives them to the page's card.
Item {
    id: page
    required property QtObject viewModel
    // The card whose page is open, to give the keys back to.
    property string openedFrom
    readonly property string navigationTitle: "Grown-ups"
    property bool compact: AppTheme.isCompactLayout
    readonly property real inset: compact ? 16 : 28

    Binding { target: page.viewModel; property: "compact"; value: page.compact }

    // The catalogue's default backdrop, not the explorer's own.
    LookBackdrop { anchors.fill: parent }

    Flickable {
        id: scroller
        objectName: "grownUps.scroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight + 2 * page.inset
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: content
            objectName: "grownUps.content"
            x: (page.width - width) / 2
            y: page.inset
            width: Math.min(800, page.width - 2 * page.inset)
            spacing: page.compact ? 20 : 28

            Row {
                width: parent.width
                spacing: 14
                QuietCircleButton {
                    id: backButton
                    objectName: "grownUps.back"
                    symbol: "chevron.left"
                    anchors.verticalCenter: parent.verticalCenter
                    Accessible.name: page.viewModel.backLabel
                    onClicked: page.viewModel.back()
                }
                Column {
                    width: parent.width - backButton.width - parent.spacing
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Text {
                        objectName: "grownUps.title"
                        width: parent.width
                        text: page.viewModel.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: VLPalette.foreground
                        font.family: AppTheme.roundedFamily
                        font.weight: Font.Black
                        font.pixelSize: page.compact ? 24 : 28
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    Text {
                        objectName: "grownUps.name"
                        width: parent.width
                        text: page.viewModel.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: VLPalette.foregroundDim
                        font.family: AppTheme.roundedFamily
                        font.weight: Font.DemiBold
                        font.pixelSize: page.compact ? 14 : 16
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }

            GrownUpsHomeGrid {
                id: homeGrid
                visible: page.viewModel.page === ""
                width: parent.width
                cards: page.viewModel.cards
                onOpen: (id) => {
                    page.openedFrom = id
                    page.viewModel.openCard(id)
                }
            }

            GrownUpsEmptyCard {
                objectName: "grownUps.empty"
                visible: page.viewModel.emptyText !== ""
                width: parent.width
                text: page.viewModel.emptyText
            }

            GrownUpsSummaryCard {
                visible: page.viewModel.page === "summary" && page.viewModel.emptyText === ""
                width: parent.width
                lines: page.viewModel.summaryLines
            }

            ReviewCard {
                objectName: "grownUps.missions"
                visible: page.viewModel.page === "missions" && page.viewModel.emptyText === ""
                width: parent.width
                Column {
                    width: parent.width
                    spacing: 12
                    GrownUpsCardTitle { text: "Missions" }
                    Column {
                        width: parent.width
                        spacing: 8
                        topPadding: 4
                        bottomPadding: 4
                        Repeater {
                            model: page.viewModel.page === "missions" ? page.viewModel.missionRows : []
                            GrownUpsListRow {
                                required property var model
                                objectName: "grownUps.missionRow"
                                width: parent.width
                                texts: [model.date, model.duration, model.problems]
                                chip: model.mastered
                                chipFollowsHover: true
                                isHovered: page.viewModel.hoveredMissionId === model.id
                                onHoverChanged: (inside) => page.viewModel.hoveredMissionId = inside ? model.id : ""
                                onClicked: page.viewModel.openMission(model.id)
                            }
                        }
                    }
                }
            }

            ReviewCard {
                objectName: "grownUps.learning"
                visible: page.viewModel.page === "learning" && page.viewModel.emptyText === ""
                width: parent.width
                Column {
                    width: parent.width
                    spacing: 12
                    GrownUpsCardTitle { text: "Learning" }
                    Column {
                        width: parent.width
                        spacing: 8
                        topPadding: 4
                        bottomPadding: 4
                        Repeater {
                            model: page.viewModel.page === "learning" ? page.viewModel.learningRows : []
                            GrownUpsListRow {
                                required property var model
                                objectName: "grownUps.learningRow"
                                width: parent.width
                                texts: [model.fact, model.attempts]
                                chip: model.toGo
                                isHovered: page.viewModel.hoveredLearningId === model.id
                                onHoverChanged: (inside) => page.viewModel.hoveredLearningId = inside ? model.id : ""
                                onClicked: page.viewModel.openFact(model.id)
                            }
                        }
                    }
                }
            }

            GrownUpsRenameSection {
                visible: page.viewModel.page === "profile"
                width: parent.width
                viewModel: page.viewModel
            }
            GrownUpsSoundsSection {
                visible: page.viewModel.page === "profile"
                width: parent.width
                viewModel: page.viewModel
            }

            // Made only while the page is open, so the support screen refreshes only then.
            Loader {
                active: page.viewModel.page === "support"
                visible: active
                width: parent.width
                sourceComponent: DiagnosticSupportView {
                    objectName: "grownUps.support"
                    width: content.width
                    viewModel: page.viewModel.support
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

            GrownUpsCoinsSection {
                visible: page.viewModel.page === "coins"
                width: parent.width
                viewModel: page.viewModel
            }
        }
    }

    Connections {
        target: page.viewModel
        function onPageChanged() { page.followPage() }
    }
    function followPage() {
        scroller.contentY = 0
        if (page.viewModel.page !== "") FocusRoad.focusFirst(content)
        else FocusRoad.give(homeGrid.cardOf(page.openedFrom))
    }
    // Escape does what the back button does.
    function handleEscape() { page.viewModel.back() }
    Component.onCompleted: page.viewModel.appeared()
}
