import QtQuick
import Vornabel

// What a page shows before there is anything on it: one line on the glass plate, no shadow.
Item {
    id: card
    property string text
    implicitHeight: label.implicitHeight + 36
    CardOutline { anchors.fill: parent }
    Text {
        id: label
        x: 18
        y: 18
        width: card.width - 36
        text: card.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: VLPalette.foregroundDim
        font.family: AppTheme.roundedFamily
        font.pixelSize: 14
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
