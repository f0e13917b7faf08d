import QtQuick
import Vornabel

// The gold title plate under an explorer: the title in capitals with wide
// tracking, shrinking to 70 % before it is cut; read as written.
Text {
    id: plate
    property string titleText
    property real size: 15
    text: titleText.toUpperCase()
    textFormat: Text.PlainText
    color: VLPalette.gold
    font.family: AppTheme.roundedFamily
    font.pixelSize: size
    font.weight: Font.ExtraBold
    font.letterSpacing: 0.12 * size
    maximumLineCount: 1
    elide: Text.ElideRight
    fontSizeMode: Text.HorizontalFit
    minimumPixelSize: Math.max(1, Math.floor(size * 0.7))
    horizontalAlignment: Text.AlignHCenter
    Accessible.role: Accessible.StaticText
    Accessible.name: titleText
}
