import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Vornabel

// The grown-ups' sheet over the star map: choose N, then confirm marking every
// fact from 0 x 0 through N x N as known. Only the alert's "Save" writes.
Item {
    id: sheet
    required property QtObject viewModel
    property bool isCompact: false
    property bool isShowingAdjustmentConfirmation: false

    // Changes only when the sheet opens or closes (not as the page is made, as `visible` does).
    readonly property bool open: viewModel.isShowingAdjustmentSheet
    visible: open
    onOpenChanged: {
        if (!open) isShowingAdjustmentConfirmation = false
        open ? FocusRoad.enter(sheet) : FocusRoad.leave(sheet)
    }
    FocusRoad.layer: true
    // Escape answers with "Cancel"; Return, unless a button has the keys, with "Save".
    Keys.onEscapePressed: cancel()
    Keys.onReturnPressed: save()
    Keys.onEnterPressed: save()

    // What Escape does: the confirmation's "Cancel", else the sheet's. False when the sheet is closed.
    function cancel() {
        if (isShowingAdjustmentConfirmation)
            confirmation.press(confirmation.indexOf("cancel"))
        else if (viewModel.isShowingAdjustmentSheet)
            viewModel.isShowingAdjustmentSheet = false
        else
            return false
        return true
    }
    // What Return does: the confirmation's "Save", else the sheet's.
    function save() {
        if (isShowingAdjustmentConfirmation)
            confirmation.press(confirmation.indexOf("default"))
        else if (saveButton.enabled)
            saveButton.clicked()
    }

    // A click on the dimmed background closes the sheet as its close button does.
    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.45)
        Accessible.ignored: true
        TapHandler { onTapped: sheet.viewModel.isShowingAdjustmentSheet = false }
    }

    Item {
        id: panel
        objectName: "adjustmentSheet"
        readonly property real padding: sheet.isCompact ? 16 : 28
        width: Math.min(620, sheet.width)
        height: sheet.isCompact ? sheet.height : Math.min(sheet.height, content.implicitHeight + 2 * padding)
        anchors.horizontalCenter: parent.horizontalCenter
        y: sheet.isCompact ? 0 : Math.max(0, (sheet.height - height) / 2)
        clip: true
        // The confirmation stands alone over the dimmed window.
        visible: !sheet.isShowingAdjustmentConfirmation

        LookBackdrop {
            anchors.fill: parent
            look: sheet.viewModel.look
            cornerRadius: sheet.isCompact ? 0 : 28
        }
        // Clicks on the sheet stay on the sheet.
        TapHandler { gesturePolicy: TapHandler.WithinBounds }

        // Scrolls when the window is shorter than the sheet.
        Flickable {
            id: scroller
            objectName: "adjustmentScroller"
            anchors.fill: parent
            contentWidth: width
            contentHeight: content.implicitHeight + 2 * panel.padding
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

            ColumnLayout {
                id: content
                x: panel.padding
                y: panel.padding
                width: panel.width - 2 * panel.padding
                spacing: 24

                RowLayout {
                    Layout.fillWidth: true
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        Text {
                            text: "Mark facts known"
                            textFormat: Text.PlainText
                            color: VLPalette.foreground
                            font.family: AppTheme.roundedFamily
                            font.pixelSize: 24
                            font.bold: true
                            Accessible.role: Accessible.Heading
                            Accessible.name: text
                        }
                        Text {
                            objectName: "startingBlockText"
                            Layout.fillWidth: true
                            text: sheet.viewModel.startingBlockText
                            textFormat: Text.PlainText
                            color: VLPalette.foregroundDim
                            font.family: AppTheme.roundedFamily
                            font.pixelSize: 15
                            font.weight: Font.Medium
                            wrapMode: Text.Wrap
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                    QuietCircleButton {
                        objectName: "adjustmentClose"
                        symbol: "xmark"
                        Accessible.name: "Close"
                        onClicked: sheet.viewModel.isShowingAdjustmentSheet = false
                    }
                }

                Item {
                    Layout.fillWidth: true
                    implicitHeight: chooser.implicitHeight + 36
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
                    ColumnLayout {
                        id: chooser
                        x: 18
                        y: 18
                        width: parent.width - 36
                        spacing: 14
                        Text {
                            id: chooserTitle
                            text: "Mark Complete Through"
                            textFormat: Text.PlainText
                            color: VLPalette.foreground
                            font.family: AppTheme.roundedFamily
                            font.pixelSize: 20
                            font.bold: true
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                        Text {
                            objectName: "adjustmentFactorText"
                            text: sheet.viewModel.adjustmentFactorText
                            textFormat: Text.PlainText
                            color: VLPalette.foreground
                            font.family: AppTheme.roundedFamily
                            font.pixelSize: 28
                            font.bold: true
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                        Slider {
                            id: slider
                            objectName: "adjustmentSlider"
                            Layout.fillWidth: true
                            visible: !sheet.viewModel.isTableComplete
                            from: sheet.viewModel.sliderFrom
                            to: sheet.viewModel.maxFactor
                            stepSize: 1
                            snapMode: Slider.SnapAlways
                            value: sheet.viewModel.adjustmentFactor
                            onMoved: sheet.viewModel.moveSlider(value)
                            // The sheet's one choice: the keys start on it.
                            FocusRoad.first: true
                            // A screen reader names it by the title it stands under; its number is its value.
                            Accessible.name: chooserTitle.text
                            FocusRing { target: slider }
                            // Drawn in the game's colours whatever the window's palette.
                            background: Rectangle {
                                x: slider.leftPadding
                                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                                implicitWidth: 200
                                implicitHeight: 6
                                width: slider.availableWidth
                                height: implicitHeight
                                radius: 3
                                color: Qt.rgba(1, 1, 1, 0.16)
                                Rectangle {
                                    width: slider.visualPosition * parent.width
                                    height: parent.height
                                    radius: 3
                                    color: VLPalette.mint
                                }
                            }
                            handle: Rectangle {
                                x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                                implicitWidth: 26
                                implicitHeight: 26
                                radius: 13
                                color: slider.pressed ? VLPalette.mint : VLPalette.foreground
                            }
                        }
                        Text {
                            objectName: "adjustmentMessage"
                            Layout.fillWidth: true
                            text: sheet.viewModel.adjustmentMessage
                            textFormat: Text.PlainText
                            color: VLPalette.foregroundDim
                            font.family: AppTheme.roundedFamily
                            font.pixelSize: 15
                            font.weight: Font.Medium
                            wrapMode: Text.Wrap
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    QuietButton {
                        text: "Cancel"
                        onClicked: sheet.viewModel.isShowingAdjustmentSheet = false
                    }
                    BarSpacer { visible: !sheet.isCompact }
                    HeroButton {
                        id: saveButton
                        objectName: "sheetSaveButton"
                        text: "Save"
                        enabled: !sheet.viewModel.isTableComplete
                        contentItem: AwardButtonLabel { text: "Save"; leadingSymbol: "checkmark.circle.fill" }
                        onClicked: sheet.isShowingAdjustmentConfirmation = true
                    }
                    Item { visible: sheet.isCompact; Layout.fillWidth: true }
                }
            }
        }
    }

    AlertBox {
        id: confirmation
        objectName: "adjustmentConfirmation"
        anchors.fill: parent
        open: sheet.isShowingAdjustmentConfirmation
        title: "Mark Facts Complete?"
        message: sheet.viewModel.adjustmentMessage
        buttons: [{ text: "Save", role: "default" }, { text: "Cancel", role: "cancel" }]
        onButtonClicked: (index) => {
            sheet.isShowingAdjustmentConfirmation = false
            if (index === 0 && sheet.viewModel.saveAdjustment())
                sheet.viewModel.isShowingAdjustmentSheet = false
        }
    }
}
