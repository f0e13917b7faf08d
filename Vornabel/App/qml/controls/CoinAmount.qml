import QtQuick
import Vornabel

// A coin and its count ("12 coins"), read by assistive technology as one text.
Row {
    id: amount
    property int coins: 0
    property bool signed: false
    property real glyphSize: 20
    property alias font: label.font
    property alias color: label.color
    readonly property string text: Formats.coinText(coins, signed)

    spacing: glyphSize * 0.3
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    CoinGlyph {
        anchors.verticalCenter: parent.verticalCenter
        width: amount.glyphSize
        height: amount.glyphSize
        Accessible.ignored: true
    }
    Text {
        id: label
        anchors.verticalCenter: parent.verticalCenter
        text: amount.text
        textFormat: Text.PlainText
        color: VLPalette.foreground
        font.family: AppTheme.roundedFamily
        Accessible.ignored: true
    }
}
