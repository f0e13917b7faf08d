import QtQuick
import Vornabel

// One text row of a list section.
Text {
    property bool secondary: false
    property bool footnote: false
    textFormat: Text.PlainText
    color: Qt.rgba(246 / 255, 243 / 255, 1, secondary ? 0.64 : 1)
    font.family: AppTheme.roundedFamily
    font.pixelSize: footnote ? 13 : 16
    wrapMode: Text.Wrap
}
