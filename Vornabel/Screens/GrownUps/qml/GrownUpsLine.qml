import QtQuick
import Vornabel

// One line of the summary and the coin totals: the label, a gap, the value.
Item {
    id: line
    property string label
    property string value
    implicitHeight: Math.max(labelText.implicitHeight, valueText.implicitHeight) + 12
    Accessible.role: Accessible.StaticText
    Accessible.name: value.length > 0 ? label + ", " + value : label

    Text {
        id: labelText
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        text: line.label
        textFormat: Text.PlainText
        color: VLPalette.foreground
        font.family: AppTheme.roundedFamily
        font.weight: Font.Medium
        font.pixelSize: 14
    }
    Text {
        id: valueText
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: line.value
        textFormat: Text.PlainText
        color: VLPalette.foregroundDim
        font.family: AppTheme.roundedFamily
        font.pixelSize: 14
    }
}
