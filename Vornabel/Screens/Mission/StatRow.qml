import QtQuick
import Vornabel

// One labelled figure of a grown-ups card: the label at the leading edge, the
// value at the trailing edge. When both are too wide for the row the gap
// between them shrinks to its least and the two share the width, each cut
// short only past its half.
Item {
    id: row
    property string label
    property string value
    readonly property real spacing: 8

    readonly property real room: Math.max(width - spacing, 0)
    readonly property real labelWidth: Math.min(labelText.implicitWidth,
                                                Math.max(room / 2, room - valueText.implicitWidth))
    implicitHeight: Math.max(labelText.implicitHeight, valueText.implicitHeight)
    Accessible.role: Accessible.StaticText
    Accessible.name: value.length > 0 ? label + ", " + value : label

    Text {
        id: labelText
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: row.labelWidth
        text: row.label
        textFormat: Text.PlainText
        color: VLPalette.foreground
        font.family: AppTheme.roundedFamily
        font.pixelSize: 16
        font.weight: Font.DemiBold
        elide: Text.ElideRight
    }
    Text {
        id: valueText
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, row.room - row.labelWidth)
        horizontalAlignment: Text.AlignRight
        text: row.value
        textFormat: Text.PlainText
        color: VLPalette.foregroundDim
        font.family: AppTheme.roundedFamily
        font.pixelSize: 15
        elide: Text.ElideRight
    }
}
