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

    visible: viewModel.isShowingAdjustmentSheet
    onVisibleChanged: if (!visible) isShowingAdjustmentConfirmation = false

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.45)
        MouseArea { anchors.fill: parent; onWheel: (wheel) => wheel.accepted = true }
        Accessible.ignored: true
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

        LookBackdrop {
            anchors.fill: parent
            look: sheet.viewModel.look
            cornerRadius: sheet.isCompact ? 0 : 28
        }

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
                    }
                }
                QuietCircleButton {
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
                        text: "Mark Complete Through"
                        textFormat: Text.PlainText
                        color: VLPalette.foreground
                        font.family: AppTheme.roundedFamily
                        font.pixelSize: 20
                        font.bold: true
                    }
                    Text {
                        objectName: "adjustmentFactorText"
                        text: sheet.viewModel.adjustmentFactorText
                        textFormat: Text.PlainText
                        color: VLPalette.foreground
                        font.family: AppTheme.roundedFamily
                        font.pixelSize: 28
                        font.bold: true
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

    AlertBox {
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
