import QtQuick
import Vornabel

// One labelled figure of a grown-ups card: the label at the leading edge, the
// value at the trailing edge. When the two do not fit side by side the value
// goes under the label, and each wraps rather than being cut.
Item {
    id: row
    property string label
    property string value
    readonly property real spacing: 8

    readonly property bool stacked: labelText.implicitWidth + spacing + valueText.implicitWidth > width
    implicitHeight: stacked ? labelText.height + 2 + valueText.height
                            : Math.max(labelText.height, valueText.height)
    Accessible.role: Accessible.StaticText
    Accessible.name: value.length > 0 ? label + ", " + value : label

    Text {
        id: labelText
        anchors.left: parent.left
        y: row.stacked ? 0 : (row.height - height) / 2
        width: Math.min(implicitWidth, row.width)
        text: row.label
        textFormat: Text.PlainText
        color: VLPalette.foreground
        font.family: AppTheme.roundedFamily
        font.pixelSize: 16
        font.weight: Font.DemiBold
        wrapMode: Text.Wrap
    }
    Text {
        id: valueText
        anchors.right: parent.right
        y: row.stacked ? labelText.height + 2 : (row.height - height) / 2
        width: Math.min(implicitWidth, row.width)
        horizontalAlignment: Text.AlignRight
        text: row.value
        textFormat: Text.PlainText
        color: VLPalette.foregroundDim
        font.family: AppTheme.roundedFamily
        font.pixelSize: 15
        wrapMode: Text.Wrap
    }
}
