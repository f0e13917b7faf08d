import QtQuick
import Vornabel

// The title at the top of a page card or section card.
Text {
    property int size: 22
    textFormat: Text.PlainText
    color: VLPalette.foreground
    font.family: AppTheme.roundedFamily
    font.bold: true
    font.pixelSize: size
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
