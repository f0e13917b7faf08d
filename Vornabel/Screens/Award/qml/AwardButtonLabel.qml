import QtQuick
import Vornabel

// A capsule button's label with a symbol (or the rocket) before or after the text, 10 apart.
// Given less than its width, its sides narrow from 32 to 8 and then its text shrinks to 80 %.
Item {
    id: label
    property string text
    property string leadingSymbol
    // The mission's rocket in place of a leading symbol: dark ember with a gold window.
    property bool leadingRocket: false
    property string trailingSymbol
    property color color: VLPalette.foreground
    readonly property real glyphsWidth: (leadingRocket ? 34 : leadingSymbol.length > 0 ? 32 : 0)
                                        + (trailingSymbol.length > 0 ? 32 : 0)
    implicitWidth: metrics.advanceWidth + glyphsWidth + 64
    // The narrowest it keeps its text whole.
    readonly property real snugWidth: Math.ceil(metrics.advanceWidth) + glyphsWidth + 16
    implicitHeight: 64

    TextMetrics {
        id: metrics
        text: label.text
        font: title.font
    }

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
            id: title
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, Math.min(Math.ceil(metrics.advanceWidth), label.width - 16 - label.glyphsWidth))
            text: label.text
            textFormat: Text.PlainText
            color: label.color
            font.family: AppTheme.roundedFamily
            font.pixelSize: 20
            font.bold: true
            maximumLineCount: 1
            elide: Text.ElideRight
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 16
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
