import QtQuick
import QtQuick.Layouts
import Vornabel

// Mastered, Learning and Not yet with their swatches, at the trailing edge.
RowLayout {
    id: legend
    property string starMapItemId
    property string starMapStyle: "lit"
    spacing: 14

    component Label: Text {
        Layout.alignment: Qt.AlignVCenter
        textFormat: Text.PlainText
        color: VLPalette.foregroundDim
        font.family: AppTheme.roundedFamily
        font.pixelSize: 11
        font.bold: true
    }
    component Swatch: Rectangle {
        Layout.alignment: Qt.AlignVCenter
        implicitWidth: 10
        implicitHeight: 10
        radius: 3
    }

    Item { Layout.fillWidth: true }
    RowLayout {
        spacing: 5
        Swatch { visible: legend.starMapStyle === "lit"; color: VLPalette.mint }
        MasteredLegendSwatch {
            Layout.alignment: Qt.AlignVCenter
            visible: legend.starMapStyle !== "lit"
            itemId: legend.starMapItemId
        }
        Label { text: "Mastered" }
    }
    RowLayout {
        spacing: 5
        Swatch { color: VLPalette.amber }
        Label { text: "Learning" }
    }
    RowLayout {
        spacing: 5
        Swatch { color: Qt.rgba(1, 1, 1, 0.14) }
        Label { text: "Not yet" }
    }
}
