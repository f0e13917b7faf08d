import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Vornabel

// The support screen: the logging switch with how logs are kept, then either
// the send form or, after an accepted report, its reference. Each section sits
// on the host's card; every rule lives in the view model.
Item {
    id: screen
    required property DiagnosticSupportViewModel viewModel
    // The panel behind each section; a card unless the host gives another.
    property Component panel: CardOutline {}
    // The inset of each section inside its panel.
    property real panelPadding: 24
    // The send button; the host's main style unless it gives another.
    property Component sendButton: HeroButton {}

    implicitHeight: column.implicitHeight
    Component.onCompleted: viewModel.shown = true
    Component.onDestruction: viewModel.shown = false

    component Line: Text {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        color: VLPalette.foreground
        font.family: AppTheme.roundedFamily
        font.pixelSize: 15
    }
    component Secondary: Line { color: VLPalette.foregroundDim }
    component Heading: RowLayout {
        property alias text: label.text
        property alias symbol: icon.name
        spacing: 8
        SymbolIcon { id: icon; Layout.preferredWidth: 24; Layout.preferredHeight: 24; color: VLPalette.foreground }
        Text {
            id: label
            textFormat: Text.PlainText
            color: VLPalette.foreground
            font.family: AppTheme.roundedFamily
            font.pixelSize: 22
            font.bold: true
        }
    }
    component Notice: RowLayout {
        property alias text: noticeText.text
        Layout.fillWidth: true
        spacing: 8
        SymbolIcon { name: "exclamationmark.triangle"; Layout.preferredWidth: 18; Layout.preferredHeight: 18; color: VLPalette.foreground }
        Line { id: noticeText }
    }
    component Section: Item {
        default property alias content: inner.data
        property alias spacing: inner.spacing
        Layout.fillWidth: true
        implicitHeight: inner.implicitHeight + 2 * screen.panelPadding
        Loader { anchors.fill: parent; sourceComponent: screen.panel }
        ColumnLayout { id: inner; x: screen.panelPadding; y: screen.panelPadding; width: parent.width - 2 * screen.panelPadding }
    }
    component FieldBox: Rectangle {
        radius: 12
        color: Qt.rgba(1, 1, 1, 0.05)
        border.color: Qt.rgba(1, 1, 1, 0.2)
        border.width: 1
    }
    // A single-line field on the field background, in the screen's font.
    component BoxedField: TextField {
        id: boxed
        leftPadding: 12
        rightPadding: 12
        topPadding: 8
        bottomPadding: 8
        color: VLPalette.foreground
        placeholderTextColor: VLPalette.foregroundFaint
        selectionColor: VLPalette.violet
        selectedTextColor: "white"
        font.family: AppTheme.roundedFamily
        font.pixelSize: 15
        background: FieldBox {
            FocusRing { target: boxed; outline: SurfaceShape.RoundedRectangle; radius: 12 }
        }
    }

    ColumnLayout {
        id: column
        width: screen.width
        spacing: 20

        Section {
            objectName: "support.loggingSection"
            spacing: 16
            Heading { text: qsTr("Diagnostic logging"); symbol: "stethoscope" }
            Switch {
                id: loggingSwitch
                objectName: "support.logging"
                Layout.fillWidth: true
                padding: 0
                spacing: 12
                text: qsTr("Save diagnostic logs")
                checked: screen.viewModel.loggingOn
                onToggled: screen.viewModel.loggingOn = checked
                Accessible.name: text
                indicator: Rectangle {
                    implicitWidth: 46
                    implicitHeight: 26
                    x: loggingSwitch.leftPadding
                    y: (loggingSwitch.height - height) / 2
                    radius: height / 2
                    color: loggingSwitch.checked ? VLPalette.mint : Qt.rgba(1, 1, 1, 0.2)
                    Rectangle {
                        x: loggingSwitch.checked ? parent.width - width - 2 : 2
                        y: 2
                        width: parent.height - 4
                        height: width
                        radius: width / 2
                        color: "white"
                        Behavior on x { NumberAnimation { duration: AppEnvironment.reduceMotion ? 0 : 120 } }
                    }
                }
                background: Item {
                    // The row has no padding: the ring stands clear of its label and knob.
                    FocusRing { target: loggingSwitch; outline: SurfaceShape.RoundedRectangle; radius: 12; spread: 9 }
                }
                contentItem: Text {
                    leftPadding: loggingSwitch.indicator.width + loggingSwitch.spacing
                    text: loggingSwitch.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    verticalAlignment: Text.AlignVCenter
                    color: VLPalette.foreground
                    font.family: AppTheme.roundedFamily
                    font.pixelSize: 15
                }
            }
            Secondary { text: screen.viewModel.loggingLine }
            Secondary { text: qsTr("Logs stay on this device until you send them. Saved logs are kept for 14 days and can include learning activity.") }
            Notice { visible: screen.viewModel.storageError.length > 0; text: screen.viewModel.storageError }
            SecondaryButton {
                objectName: "support.deleteLogs"
                text: qsTr("Delete saved logs")
                enabled: !screen.viewModel.isSending
                onClicked: screen.viewModel.confirmDelete = true
            }
        }

        Section {
            objectName: "support.form"
            visible: !screen.viewModel.hasReference
            spacing: 16
            enabled: !screen.viewModel.isSending
            Heading { text: qsTr("Send logs to support"); symbol: "paperplane.fill" }
            Secondary { visible: !screen.viewModel.isSignedIn; text: qsTr("Sign in with Apple before you send logs.") }
            SecondaryButton {
                objectName: "support.account"
                visible: !screen.viewModel.isSignedIn
                text: qsTr("Open account")
                onClicked: screen.viewModel.openAccount()
            }
            ComboBox {
                id: period
                objectName: "support.period"
                Layout.preferredWidth: 240
                Layout.maximumWidth: parent.width
                leftPadding: 12
                rightPadding: 36
                font.family: AppTheme.roundedFamily
                font.pixelSize: 15
                model: screen.viewModel.periodLabels
                currentIndex: screen.viewModel.periodIndex
                onActivated: (index) => screen.viewModel.periodIndex = index
                Accessible.name: qsTr("Time period")
                background: FieldBox {
                    implicitHeight: 40
                    border.color: period.popup.visible ? VLPalette.mint : Qt.rgba(1, 1, 1, 0.2)
                    FocusRing { target: period; outline: SurfaceShape.RoundedRectangle; radius: 12 }
                }
                contentItem: Text {
                    text: period.displayText
                    textFormat: Text.PlainText
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    color: VLPalette.foreground
                    font: period.font
                }
                indicator: SymbolIcon {
                    x: period.width - width - 12
                    y: (period.height - height) / 2
                    width: 14
                    height: 14
                    rotation: 90
                    name: "chevron.right"
                    color: VLPalette.foregroundDim
                }
                delegate: ItemDelegate {
                    required property int index
                    required property string modelData
                    width: period.width
                    highlighted: period.highlightedIndex === index
                    contentItem: Text {
                        text: modelData
                        textFormat: Text.PlainText
                        color: VLPalette.foreground
                        font: period.font
                        verticalAlignment: Text.AlignVCenter
                    }
                    background: Rectangle {
                        radius: 8
                        color: parent.highlighted ? Qt.rgba(1, 1, 1, 0.14) : "transparent"
                    }
                }
                popup.background: Rectangle {
                    radius: 12
                    color: VLPalette.dusk
                    border.color: Qt.rgba(1, 1, 1, 0.2)
                    border.width: 1
                }
            }
            GridLayout {
                visible: screen.viewModel.isCustom
                columns: 2
                columnSpacing: 12
                Line { text: qsTr("From"); Layout.fillWidth: false }
                BoxedField {
                    objectName: "support.from"
                    Layout.fillWidth: true
                    Layout.maximumWidth: 220
                    text: screen.viewModel.startText
                    placeholderText: "yyyy-MM-dd HH:mm"
                    onEditingFinished: if (!screen.viewModel.setStartText(text)) text = screen.viewModel.startText
                }
                Line { text: qsTr("Through"); Layout.fillWidth: false }
                BoxedField {
                    objectName: "support.through"
                    Layout.fillWidth: true
                    Layout.maximumWidth: 220
                    text: screen.viewModel.endText
                    placeholderText: "yyyy-MM-dd HH:mm"
                    onEditingFinished: if (!screen.viewModel.setEndText(text)) text = screen.viewModel.endText
                }
            }
            Line {
                visible: screen.viewModel.isCustom && !screen.viewModel.datesAreValid
                text: qsTr("Choose a start date before the end date.")
            }
            Line { text: qsTr("Describe the problem"); font.bold: true; font.pixelSize: 17 }
            FieldBox {
                Layout.fillWidth: true
                Layout.preferredHeight: Math.max(140, editor.implicitHeight + 20)
                FocusRing { target: editor; outline: SurfaceShape.RoundedRectangle; radius: 12 }
                TextArea {
                    id: editor
                    objectName: "support.description"
                    anchors.fill: parent
                    anchors.margins: 10
                    padding: 0
                    background: null
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    color: VLPalette.foreground
                    selectionColor: VLPalette.violet
                    selectedTextColor: "white"
                    font.family: AppTheme.roundedFamily
                    font.pixelSize: 15
                    Accessible.name: qsTr("Describe the problem")
                    text: screen.viewModel.description
                    onTextChanged: if (text !== screen.viewModel.description) screen.viewModel.description = text
                }
            }
            Secondary { text: screen.viewModel.counterText; font.pixelSize: 12 }
            BoxedField {
                objectName: "support.email"
                Layout.fillWidth: true
                padding: 12
                placeholderText: qsTr("Email address (optional)")
                inputMethodHints: Qt.ImhEmailCharactersOnly
                text: screen.viewModel.email
                onTextEdited: screen.viewModel.email = text
            }
            Secondary { text: qsTr("Provide an email address if you want a reply.") }
            Line { visible: !screen.viewModel.isOnline; text: qsTr("Connect to the internet to send logs.") }
            Line { visible: screen.viewModel.isUnavailable; text: qsTr("Support cannot accept logs now. Try again later.") }
            Notice {
                objectName: "support.error"
                visible: screen.viewModel.error.length > 0
                text: screen.viewModel.error
            }
            RowLayout {
                visible: screen.viewModel.isSending
                spacing: 8
                BusyIndicator { running: screen.viewModel.isSending; Layout.preferredWidth: 24; Layout.preferredHeight: 24 }
                Line { text: qsTr("Sending logs\u2026") }
            }
            Loader {
                objectName: "support.send"
                sourceComponent: screen.sendButton
                onLoaded: {
                    item.text = Qt.binding(() => qsTr("Send logs"))
                    item.enabled = Qt.binding(() => screen.viewModel.canSend)
                    item.clicked.connect(() => screen.viewModel.send())
                }
            }
        }

        Section {
            objectName: "support.sent"
            visible: screen.viewModel.hasReference
            spacing: 12
            Heading { text: qsTr("Logs sent"); symbol: "checkmark.circle.fill" }
            TextEdit {
                Layout.fillWidth: true
                readOnly: true
                selectByMouse: true
                textFormat: TextEdit.PlainText
                color: VLPalette.foreground
                font.pixelSize: 15
                text: qsTr("Support reference: %1").arg(screen.viewModel.reference)
            }
            Secondary { text: qsTr("Keep this reference if you contact support.") }
            SecondaryButton {
                objectName: "support.newReport"
                text: qsTr("Send another report")
                onClicked: screen.viewModel.startNewReport()
            }
        }
    }

    AlertBox {
        parent: screen.Window.window ? screen.Window.window.contentItem : screen
        anchors.fill: parent
        open: screen.viewModel.confirmDelete
        title: qsTr("Delete the saved logs?")
        message: qsTr("This removes diagnostic logs from this device. Your game progress stays saved.")
        buttons: [
            { text: qsTr("Delete logs"), role: "destructive" },
            { text: qsTr("Cancel"), role: "cancel" }
        ]
        onButtonClicked: (index) => {
            if (index === 0) screen.viewModel.deleteLogs()
            else screen.viewModel.confirmDelete = false
        }
    }
}
