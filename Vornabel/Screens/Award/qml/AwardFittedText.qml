import QtQuick
import Vornabel

// A text of at most `lines` lines that shrinks, down to `shrinkTo` of its size, before
// it is cut short.
Text {
    id: fitted
    property int lines: 2
    property real shrinkTo: 0.8
    // Whether the text needs more lines than it may have at its full size.
    readonly property bool overflows: probe.truncated

    textFormat: Text.PlainText
    wrapMode: Text.WordWrap
    elide: Text.ElideRight
    // A shrinking text fits the height of its lines at full size; a line limit would stop the fit.
    maximumLineCount: overflows ? 1000 : lines
    height: overflows ? probe.height : implicitHeight
    fontSizeMode: overflows ? Text.VerticalFit : Text.FixedSize
    minimumPixelSize: Math.round(font.pixelSize * shrinkTo)

    Text {
        id: probe
        visible: false
        width: fitted.width
        text: fitted.text
        textFormat: Text.PlainText
        font: fitted.font
        wrapMode: Text.WordWrap
        maximumLineCount: fitted.lines
    }
}
