import QtQuick
import Vornabel

// A button's label with a leading symbol: rounded bold 20, 10 points apart, in a capsule's padding.
Item {
    id: label
    property string text
    property string symbol
    property color color: VLPalette.foreground
    property Component leading: null

    implicitWidth: row.implicitWidth + 64
    implicitHeight: 64

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 10
        Loader {
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: label.leading
            active: label.leading !== null
            visible: active
        }
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: label.leading === null && label.symbol.length > 0
            width: 22
            height: 22
            name: label.symbol
            color: label.color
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
    }
}
