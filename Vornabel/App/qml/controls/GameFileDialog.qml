import QtQuick
import QtQuick.Controls.Basic
import Vornabel

// The game's own file dialog: a card over the dimmed window with the folder's
// entries, a name field when saving, and "Cancel" and "Save" or "Open".
// The keys start on the list (on the name when saving). In the list the arrows,
// Page Up, Page Down, Home and End move the current row, a file the keys or a
// click come to is the chosen one, and Return opens the current row: a folder is
// entered, a file accepted. Escape cancels; an existing file is only replaced
// after asking.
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
        // The keys go to the name or the list at once; the road keeps the way back, and
        // comes to the same control (each is marked first) should a closing menu take them.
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
            // Around the whole list while it holds the keys with no current row.
            FocusRing {
                target: browser.currentRow < 0 ? list : null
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
                activeFocusOnTab: true
                keyNavigationEnabled: false
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                FocusRoad.first: !dialog.saving
                Accessible.role: Accessible.List
                Accessible.name: browser.folderName
                readonly property int rowHeight: 36
                // The row the keys stand on is the browser's, not the view's currentIndex: the
                // view would give that row the focus, and the keys stay with the list.
                readonly property int pageRows: Math.max(1, Math.floor(list.height / list.rowHeight))

                // The current row, in view.
                function moveTo(row) {
                    browser.currentRow = row
                    if (browser.currentRow >= 0) list.positionViewAtIndex(browser.currentRow, ListView.Contain)
                }
                // A folder is entered; a file (or, with no row, the typed name) is accepted.
                function openRow(row) {
                    if (row < 0) dialog.accept()
                    else if (browser.activate(row)) dialog.accept()
                }

                // The list keeps the keys it takes, even where the row cannot move: none
                // reaches the dialog or the page behind it.
                Keys.onPressed: (event) => {
                    if ((event.modifiers & ~Qt.KeypadModifier) !== Qt.NoModifier) return
                    if (browser.isListKey(event.key)) {
                        event.accepted = true
                        list.moveTo(browser.rowAfterKey(browser.currentRow, event.key, list.pageRows))
                    } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                        event.accepted = true
                        // A held key opens once: it never goes on into what it opened.
                        if (!event.isAutoRepeat) list.openRow(browser.currentRow)
                    } else if (event.key === Qt.Key_Space) {
                        // The row is chosen as the keys come to it: Space has nothing more to do.
                        event.accepted = true
                    }
                }

                delegate: Item {
                    id: row
                    required property int index
                    required property string name
                    required property bool isFolder
                    readonly property bool isCurrent: row.index === browser.currentRow
                    width: ListView.view.width
                    height: list.rowHeight
                    Accessible.role: Accessible.ListItem
                    Accessible.name: row.name
                    Accessible.description: row.isFolder ? "Folder" : ""
                    Accessible.selectable: true
                    Accessible.selected: row.isCurrent
                    Accessible.focusable: true
                    // The list keeps the focus; the row it stands on is the one reported.
                    Accessible.focused: row.isCurrent && list.activeFocus

                    Rectangle {
                        anchors.fill: parent
                        radius: 10
                        color: row.isCurrent ? VLPalette.glassStrong : pointer.containsMouse ? VLPalette.glass : "transparent"
                        // Inside the row: the rows touch each other and the list clips.
                        FocusRing {
                            target: row.isCurrent ? list : null
                            outline: SurfaceShape.RoundedRectangle
                            radius: 10
                            spread: -1
                        }
                    }
                    Row {
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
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
                            width: row.width - 52
                            text: row.name
                            textFormat: Text.PlainText
                            color: VLPalette.foreground
                            font.family: AppTheme.roundedFamily
                            font.pixelSize: 15
                            elide: Text.ElideMiddle
                            Accessible.ignored: true
                        }
                    }
                    MouseArea {
                        id: pointer
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: {
                            list.forceActiveFocus(Qt.MouseFocusReason)
                            list.moveTo(row.index)
                        }
                        onDoubleClicked: list.openRow(row.index)
                    }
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
                FocusRoad.first: dialog.saving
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
        // The field, the list and the buttons keep their Return; should one come this far
        // anyway, it stays with the dialog and never reaches the page behind it.
        Keys.onReturnPressed: (event) => event.accepted = true
        Keys.onEnterPressed: (event) => event.accepted = true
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
