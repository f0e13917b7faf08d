import QtQuick
import Vornabel

// A capsule button's label with a symbol (or the rocket) before or after the text, 10 apart.
Item {
    id: label
    property string text
    property string leadingSymbol
    // The mission's rocket in place of a leading symbol: dark ember with a gold window.
    property bool leadingRocket: false
    property string trailingSymbol
    property color color: VLPalette.foreground
    implicitWidth: row.implicitWidth + 64
    implicitHeight: 64

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 10
        SymbolIcon {
            visible: label.leadingSymbol.length > 0
            anchors.verticalCenter: parent.verticalCenter
            width: 22; height: 22
            name: label.leadingSymbol
            color: label.color
        }
        RocketGlyph {
            visible: label.leadingRocket
            anchors.verticalCenter: parent.verticalCenter
            width: 24; height: 24
            bodyColor: VLPalette.onGold
            windowColor: VLPalette.gold
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: label.text
            textFormat: Text.PlainText
            color: label.color
            font.family: AppTheme.roundedFamily
            font.pixelSize: 20
            font.bold: true
        }
        SymbolIcon {
            visible: label.trailingSymbol.length > 0
            anchors.verticalCenter: parent.verticalCenter
            width: 22; height: 22
            name: label.trailingSymbol
            color: label.color
        }
    }
}
