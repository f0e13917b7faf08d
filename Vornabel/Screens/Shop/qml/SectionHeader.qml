import QtQuick
import Vornabel

// A section's heading: the title and, when there is one, a line that explains it.
Column {
    id: header
    property string title
    property string subtitle
    property bool isCompact: false
    spacing: 2

    Text {
        width: parent.width
        text: header.title
        textFormat: Text.PlainText
        color: VLPalette.foreground
        font.family: AppTheme.roundedFamily
        font.pixelSize: header.isCompact ? 19 : 22
        font.bold: true
        wrapMode: Text.WordWrap
        Accessible.role: Accessible.Heading
        Accessible.name: header.title
    }
    Text {
        visible: header.subtitle.length > 0
        width: parent.width
        text: header.subtitle
        textFormat: Text.PlainText
        color: VLPalette.foregroundDim
        font.family: AppTheme.roundedFamily
        font.pixelSize: header.isCompact ? 12 : 14
        font.weight: Font.Medium
        wrapMode: Text.WordWrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
