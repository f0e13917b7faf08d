import QtQuick
import Vornabel

// The small header over a list section.
Text {
    textFormat: Text.PlainText
    color: Qt.rgba(246 / 255, 243 / 255, 1, 0.64)
    font.family: AppTheme.roundedFamily
    font.pixelSize: 14
    font.bold: true
    font.capitalization: Font.AllUppercase
    wrapMode: Text.Wrap
}
