import QtQuick
import QtQuick.Controls.Basic
import Vornabel

// The game's own file dialog: a card over the dimmed window with the folder's
// entries, a name field when saving, and "Cancel" and "Save" or "Open".
// Return accepts, Escape cancels; an existing file is only replaced after asking.
Item {
    id: dialog
    property string title
    property bool saving: false
    property alias nameFilters: browser.nameFilters
    property alias defaultSuffix: browser.defaultSuffix
    property url currentFile
    property url selectedFile
    property string acceptLabel: saving ? "Save" : "Open"
    property bool opened: false
    signal accepted()
    signal rejected()

    visible: opened
    z: 1000
    FocusRoad.layer: true

    function open() {
        browser.isSaving = dialog.saving
        browser.start(dialog.currentFile)
        dialog.opened = true
        list.currentIndex = -1
        // The keys go to the name or the list at once; the road keeps the way back.
        FocusRoad.enter(dialog)
        if (dialog.saving) nameField.input.forceActiveFocus()
        else list.forceActiveFocus()
    }
    function close() {
        if (!dialog.opened) return
        dialog.opened = false
        replaceQuestion.open = false
        FocusRoad.leave(dialog)
    }
    function cancel() {
        dialog.close()
        dialog.rejected()
    }
    function accept() {
        if (!browser.canAccept) return
        if (browser.isSaving && browser.chosenFileExists && !replaceQuestion.open) {
            replaceQuestion.open = true
            return
        }
        dialog.selectedFile = browser.chosenFile
        dialog.close()
        dialog.accepted()
    }

    FileBrowser { id: browser }

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.55)
        // Modal: the game behind takes no clicks or wheel turns.
        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; onWheel: (wheel) => wheel.accepted = true }
    }

    FocusScope {
        id: card
        objectName: "fileDialog"
        anchors.centerIn: parent
        width: Math.min(560, dialog.width - 32)
        height: Math.min(560, dialog.height - 32)
        focus: dialog.opened

        Rectangle { anchors.fill: parent; radius: 28; color: VLPalette.dusk }
        CardOutline { anchors.fill: parent }

        Text {
            id: titleText
            x: 20
            y: 18
            width: parent.width - 40
            text: dialog.title
            textFormat: Text.PlainText
            color: VLPalette.foreground
            font.family: AppTheme.roundedFamily
            font.pixelSize: 20
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        Row {
            id: folderRow
            x: 20
            anchors.top: titleText.bottom
            anchors.topMargin: 12
            width: parent.width - 40
            spacing: 10
            QuietCircleButton {
                objectName: "fileDialog.up"
                symbol: "arrow.up"
                enabled: browser.canGoUp
                Accessible.name: "Enclosing folder"
                onClicked: browser.goUp()
            }
            Text {
                width: folderRow.width - 50
                anchors.verticalCenter: parent.verticalCenter
                text: browser.folderName
                textFormat: Text.PlainText
                color: VLPalette.foregroundDim
                font.family: AppTheme.roundedFamily
                font.pixelSize: 16
                font.bold: true
                elide: Text.ElideMiddle
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        Rectangle {
            id: listFrame
            x: 20
            anchors.top: folderRow.bottom
            anchors.topMargin: 10
            anchors.bottom: nameRow.visible ? nameRow.top : buttons.top
            anchors.bottomMargin: 12
            width: parent.width - 40
            radius: 16
            color: Qt.rgba(0, 0, 0, 0.25)
            border.color: VLPalette.glassStrong
            FocusRing {
                target: list
                outline: SurfaceShape.RoundedRectangle
                radius: 16
                spread: 3
            }

            ListView {
                id: list
                objectName: "fileDialog.list"
                anchors.fill: parent
                anchors.margins: 6
                clip: true
                model: browser
                currentIndex: -1
                activeFocusOnTab: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                delegate: ItemDelegate {
                    id: row
                    required property int index
                    required property string name
                    required property bool isFolder
                    width: ListView.view.width
                    height: 36
                    highlighted: ListView.isCurrentItem
                    background: Rectangle {
                        radius: 10
                        color: row.highlighted ? VLPalette.withOpacity(VLPalette.violet, 0.55)
                                               : row.hovered ? VLPalette.glass : "transparent"
                    }
                    contentItem: Row {
                        spacing: 10
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 18
                            height: 18
                            name: row.isFolder ? "folder.fill" : "doc"
                            color: row.isFolder ? VLPalette.amber : VLPalette.foregroundDim
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            width: row.width - 48
                            text: row.name
                            textFormat: Text.PlainText
                            color: VLPalette.foreground
                            font.family: AppTheme.roundedFamily
                            font.pixelSize: 15
                            elide: Text.ElideMiddle
                        }
                    }
                    onClicked: {
                        list.currentIndex = row.index
                        if (!row.isFolder) browser.activate(row.index)
                    }
                    onDoubleClicked: {
                        browser.activate(row.index)
                        if (row.isFolder) list.currentIndex = -1
                        else dialog.accept()
                    }
                }
                Keys.onReturnPressed: activateCurrent()
                Keys.onEnterPressed: activateCurrent()
                function activateCurrent() {
                    if (list.currentIndex < 0) { dialog.accept(); return }
                    const folder = browser.data(browser.index(list.currentIndex, 0), FileBrowser.IsFolderRole)
                    browser.activate(list.currentIndex)
                    if (folder) list.currentIndex = -1
                    else dialog.accept()
                }
            }
            Text {
                anchors.centerIn: parent
                visible: list.count === 0
                text: "No files here"
                textFormat: Text.PlainText
                color: VLPalette.foregroundFaint
                font.family: AppTheme.roundedFamily
                font.pixelSize: 15
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        Row {
            id: nameRow
            visible: dialog.saving
            x: 20
            anchors.bottom: buttons.top
            anchors.bottomMargin: 12
            width: parent.width - 40
            spacing: 12
            Text {
                id: nameLabel
                anchors.verticalCenter: parent.verticalCenter
                text: "Name"
                textFormat: Text.PlainText
                color: VLPalette.foregroundDim
                font.family: AppTheme.roundedFamily
                font.pixelSize: 16
                font.bold: true
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            VornabelTextField {
                id: nameField
                objectName: "fileDialog.name"
                width: nameRow.width - nameLabel.width - nameRow.spacing
                fontSize: 16
                title: "File name"
                text: browser.fileName
                onTextEdited: (text) => browser.fileName = text
                onSubmitted: dialog.accept()
            }
        }

        Row {
            id: buttons
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 18
            spacing: 12
            SecondaryButton {
                objectName: "fileDialog.cancel"
                text: "Cancel"
                onClicked: dialog.cancel()
            }
            HeroButton {
                objectName: "fileDialog.accept"
                text: dialog.acceptLabel
                enabled: browser.canAccept
                onClicked: dialog.accept()
            }
        }

        Keys.onEscapePressed: dialog.cancel()
    }

    AlertBox {
        id: replaceQuestion
        anchors.fill: parent
        title: "Replace the File?"
        message: "\u201C" + browser.fileName + "\u201D already exists in \u201C" + browser.folderName
                 + "\u201D. Replacing it overwrites what it holds."
        buttons: [
            { text: "Replace", role: "destructive" },
            { text: "Cancel", role: "cancel" }
        ]
        onButtonClicked: (index) => {
            if (index === 0) dialog.accept()
            else replaceQuestion.open = false
        }
    }
}
