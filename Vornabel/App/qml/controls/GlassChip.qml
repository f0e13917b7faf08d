import QtQuick
import Vornabel

// A short tinted label in a glass capsule: rounded bold 14, one line, cut when too long.
Item {
    id: chip
    property string text
    property string symbol
    property color tint: VLPalette.foreground
    property real maximumWidth: -1

    readonly property real symbolSpace: symbol.length > 0 ? 22 : 0
    readonly property real contentWidth: metrics.advanceWidth + symbolSpace
    implicitWidth: maximumWidth > 0 ? Math.min(maximumWidth, contentWidth + 28) : contentWidth + 28
    implicitHeight: 34

    TextMetrics {
        id: metrics
        text: chip.text
        font: label.font
    }

    SurfaceShape {
        anchors.fill: parent
        shape: SurfaceShape.Capsule
        fill: VLPalette.glass
        stroke: VLPalette.glassStrong
        strokeWidth: 1
    }

    SymbolIcon {
        id: icon
        visible: chip.symbol.length > 0
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 16
        height: 16
        name: chip.symbol
        color: chip.tint
    }

    Text {
        id: label
        x: 14 + chip.symbolSpace
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, Math.min(metrics.advanceWidth + 1, chip.width - 28 - chip.symbolSpace))
        text: chip.text
        textFormat: Text.PlainText
        color: chip.tint
        font.family: AppTheme.roundedFamily
        font.pixelSize: 14
        font.bold: true
        maximumLineCount: 1
        elide: Text.ElideRight
    }
}
