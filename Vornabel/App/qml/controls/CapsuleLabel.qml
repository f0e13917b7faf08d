import QtQuick
import Vornabel

// The label of the capsule buttons: rounded bold 20, one line, shrinking to
// 80 % before it is cut, 32 points of padding on each side, at least 64 high.
Item {
    id: label
    property string text
    property color color: VLPalette.foreground
    property real availableWidth: -1

    implicitWidth: metrics.advanceWidth + 64
    implicitHeight: Math.max(64, metrics.height)

    TextMetrics {
        id: metrics
        text: label.text
        font.family: AppTheme.roundedFamily
        font.pixelSize: 20
        font.bold: true
    }

    Text {
        anchors.fill: parent
        anchors.leftMargin: 32
        anchors.rightMargin: 32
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
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
