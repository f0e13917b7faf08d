import QtQuick
import Vornabel

// A short tinted label in a glass capsule: rounded bold 14, one line, cut when too long.
Item {
    id: chip
    property string text
    property string symbol
    property color tint: VLPalette.foreground
    property real maximumWidth: -1

    readonly property real contentWidth: row.implicitWidth
    implicitWidth: maximumWidth > 0 ? Math.min(maximumWidth, contentWidth + 28) : contentWidth + 28
    implicitHeight: Math.max(34, row.implicitHeight)

    SurfaceShape {
        anchors.fill: parent
        shape: SurfaceShape.Capsule
        fill: VLPalette.glass
        stroke: VLPalette.glassStrong
        strokeWidth: 1
    }

    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, chip.width - 28)
        spacing: 6
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: chip.symbol.length > 0
            width: 16
            height: 16
            name: chip.symbol
            color: chip.tint
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, row.width - (chip.symbol.length > 0 ? 22 : 0))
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
}
