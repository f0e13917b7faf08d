import QtQuick
import Vornabel

// "Mission": questions, table and (for a brand-new explorer) the head start.
Item {
    id: card
    required property QtObject viewModel
    property bool compact: false

    implicitHeight: column.implicitHeight + 36

    SoftShadow {
        x: -14
        y: -14 + 10
        width: card.width + 28
        height: card.height + 28
        blur: 14
        cornerRadius: 28
        color: Qt.rgba(0, 0, 0, 0.18)
    }
    CardOutline { anchors.fill: parent }

    Column {
        id: column
        x: 18
        y: 18
        width: card.width - 36
        spacing: card.compact ? 14 : 18

        Text {
            text: "Mission"
            textFormat: Text.PlainText
            Accessible.role: Accessible.Heading
            Accessible.name: text
            color: VLPalette.foreground
            font.family: AppTheme.roundedFamily
            font.bold: true
            font.pixelSize: 20
        }
        Repeater {
            model: card.viewModel.setupRows
            BigStepper {
                required property var modelData
                objectName: "setup." + modelData.label
                width: column.width
                compact: card.compact
                label: modelData.label
                rowLabels: card.viewModel.setupRows.map((row) => row.label)
                value: modelData.value
                canDecrease: modelData.canDecrease
                canIncrease: modelData.canIncrease
                onDecrease: card.viewModel.decrease(modelData.row)
                onIncrease: card.viewModel.increase(modelData.row)
            }
        }
        Text {
            visible: card.viewModel.showsHeadStartNote
            width: column.width
            text: "Facts up to the head start count as known already."
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            color: VLPalette.foregroundDim
            font.family: AppTheme.roundedFamily
            font.weight: Font.Medium
            font.pixelSize: 13
            wrapMode: Text.Wrap
        }
    }
}
