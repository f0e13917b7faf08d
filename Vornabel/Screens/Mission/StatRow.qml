import QtQuick
import QtQuick.Layouts
import Vornabel

// One labelled figure of a grown-ups card: the label at the leading edge, the value at the trailing edge.
RowLayout {
    property string label
    property string value
    spacing: 8

    Text {
        text: parent.label
        textFormat: Text.PlainText
        color: VLPalette.foreground
        font.family: AppTheme.roundedFamily
        font.pixelSize: 16
        font.weight: Font.DemiBold
        Layout.fillWidth: false
        elide: Text.ElideRight
        Layout.maximumWidth: parent.width * 0.6
    }
    Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
    Text {
        text: parent.value
        textFormat: Text.PlainText
        color: VLPalette.foregroundDim
        font.family: AppTheme.roundedFamily
        font.pixelSize: 15
        elide: Text.ElideLeft
        Layout.maximumWidth: parent.width * 0.6
    }
}
