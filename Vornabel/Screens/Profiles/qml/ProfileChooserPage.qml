import QtQuick
import QtQuick.Controls.Basic
import Vornabel

// The first screen: "Who's flying today?" over a grid of explorers led by the
// new-explorer card, with the grown-ups menu in its place when asked for.
Item {
    id: page
    required property QtObject viewModel
    readonly property string navigationTitle: "Vornabel Student Profiles"
    readonly property bool compact: AppTheme.isCompactLayout
    // The explorer the card menu was opened on; cards may move while it is open.
    property string menuId: ""

    LookBackdrop { anchors.fill: parent }

    Column {
        id: chooser
        anchors.fill: parent
        visible: !page.viewModel.isShowingGrownUps

        Item {
            id: topBar
            width: parent.width
            height: grownUps.implicitHeight + (page.compact ? 12 : 24)
            QuietChipButton {
                id: grownUps
                objectName: "chooser.grownUps"
                anchors.right: parent.right
                anchors.rightMargin: 24
                y: page.compact ? 8 : 16
                text: "Grown-ups"
                symbol: "gearshape.fill"
                onClicked: page.viewModel.isShowingGrownUps = true
            }
        }

        Flickable {
            id: scroller
            objectName: "chooser.scroller"
            width: parent.width
            height: parent.height - topBar.height
            contentHeight: column.implicitHeight
            clip: true
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: column
                width: scroller.width
                spacing: page.compact ? 12 : 20

                Text {
                    x: 24
                    width: parent.width - 48
                    text: "Who's flying today?"
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                    textFormat: Text.PlainText
                    color: VLPalette.foreground
                    font.family: AppTheme.roundedFamily
                    font.weight: Font.Black
                    font.pixelSize: page.compact ? 28 : 34
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }

                // One adaptive column kind: at least 260 wide, at most 320, 24 apart.
                Item {
                    id: gridBox
                    readonly property real available: width - 48
                    readonly property int columns: Math.max(1, Math.floor((available + 24) / (260 + 24)))
                    readonly property real cellWidth: Math.min(320, (available - (columns - 1) * 24) / columns)
                    width: parent.width
                    height: grid.height + 48

                    // The columns are centred as a whole; cards fill them from the leading edge.
                    Grid {
                        id: grid
                        x: 24 + (gridBox.available - (gridBox.columns * gridBox.cellWidth + (gridBox.columns - 1) * 24)) / 2
                        y: 24
                        columns: gridBox.columns
                        columnSpacing: 24
                        rowSpacing: 24

                        // The explorers are what this screen is for: the keys start on the first card.
                        CreateProfileCard {
                            id: createCard
                            objectName: "chooser.newExplorer"
                            FocusRoad.first: true
                            width: gridBox.cellWidth
                            onTapped: page.viewModel.createProfile()
                            onContextMenu: (x, y) => newMenu.popup(createCard, x, y)
                        }
                        // Rows come and go one by one: a store change keeps the other cards and the scroll.
                        Repeater {
                            model: page.viewModel.cards
                            ProfileCard {
                                id: profileCard
                                required property var model
                                required property int index
                                objectName: "chooser.card." + model.name
                                width: gridBox.cellWidth
                                entry: model
                                onPrimaryTap: page.viewModel.openProfile(index)
                                onContextMenu: (x, y) => { page.menuId = model.id; cardMenu.popup(profileCard, x, y) }
                            }
                        }
                    }
                }
            }
        }
    }

    ChooserGrownUpsMenu {
        anchors.fill: parent
        visible: page.viewModel.isShowingGrownUps
        viewModel: page.viewModel
    }

    GameMenu {
        id: newMenu
        GameMenuItem { text: "Import Profile"; onTriggered: page.viewModel.importProfile() }
    }
    GameMenu {
        id: cardMenu
        GameMenuItem { text: "Open Profile"; onTriggered: page.viewModel.openProfile(page.viewModel.cards.indexOf(page.menuId)) }
        GameMenuItem { text: "Export Profile"; onTriggered: page.viewModel.exportProfile(page.viewModel.cards.indexOf(page.menuId)) }
        GameMenuItem { text: "Delete Profile"; onTriggered: page.viewModel.requestDelete(page.viewModel.cards.indexOf(page.menuId)) }
    }

    GameFileDialog {
        id: exportDialog
        objectName: "chooser.exportDialog"
        anchors.fill: parent
        title: "Export Profile"
        saving: true
        nameFilters: ["JSON files (*.json)"]
        defaultSuffix: "json"
        currentFile: page.viewModel.exportFileUrl
        onAccepted: page.viewModel.exportTo(selectedFile)
        onRejected: page.viewModel.isExportingProfile = false
    }
    GameFileDialog {
        id: importDialog
        objectName: "chooser.importDialog"
        anchors.fill: parent
        title: "Import Profile"
        nameFilters: ["JSON files (*.json)"]
        onAccepted: page.viewModel.importFrom(selectedFile)
        onRejected: page.viewModel.isImportingProfile = false
    }
    Connections {
        target: page.viewModel
        function onChanged() {
            if (page.viewModel.isExportingProfile && !exportDialog.visible) exportDialog.open()
            if (page.viewModel.isImportingProfile && !importDialog.visible) importDialog.open()
        }
    }

    ParentGateAlerts {
        anchors.fill: parent
        model: page.viewModel.gate
        confirmTitle: "Delete"
        confirmIsDestructive: true
        message: page.viewModel.deleteMessage
        failureMessage: "The player was not deleted."
    }

    // Escape does what the grown-ups menu's back button does; on the explorers themselves nothing.
    function handleEscape() {
        if (page.viewModel.isShowingGrownUps) page.viewModel.grownUpsBack()
    }

    Component.onCompleted: page.viewModel.appeared()
}
