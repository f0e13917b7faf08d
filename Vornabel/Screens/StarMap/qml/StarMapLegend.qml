import QtQuick
import QtQuick.Layouts
import Vornabel

// Mastered, Learning and Not yet with their swatches, at the trailing edge.
RowLayout {
    id: legend
    property string starMapItemId
    property string starMapStyle: "lit"
    spacing: 14

    Item { Layout.fillWidth: true }
    Repeater {
        model: [
            { label: "Mastered", fill: VLPalette.mint, drawn: legend.starMapStyle !== "lit" },
            { label: "Learning", fill: VLPalette.amber, drawn: false },
            { label: "Not yet", fill: Qt.rgba(1, 1, 1, 0.14), drawn: false }
        ]
        delegate: Row {
            required property var modelData
            spacing: 5
            Item {
                anchors.verticalCenter: parent.verticalCenter
                width: modelData.drawn ? swatch.implicitWidth : 10
                height: modelData.drawn ? swatch.implicitHeight : 10
                Rectangle {
                    visible: !modelData.drawn
                    anchors.fill: parent
                    radius: 3
                    color: modelData.fill
                }
                MasteredLegendSwatch {
                    id: swatch
                    visible: modelData.drawn
                    itemId: legend.starMapItemId
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: modelData.label
                textFormat: Text.PlainText
                color: VLPalette.foregroundDim
                font.family: AppTheme.roundedFamily
                font.pixelSize: 11
                font.bold: true
            }
        }
    }
}
