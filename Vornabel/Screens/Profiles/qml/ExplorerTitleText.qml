import QtQuick
import Vornabel

// SEAM: stands in for the explorer title plate until that view is on main;
// the worn title as one line of gold text at the given size.
Text {
    property real size: 12
    textFormat: Text.PlainText
    color: VLPalette.gold
    font.family: AppTheme.roundedFamily
    font.bold: true
    font.pixelSize: size
    maximumLineCount: 1
    elide: Text.ElideRight
}
