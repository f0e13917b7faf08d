import QtQuick
import Vornabel

// The page of a route whose screen is still to come: it names the route.
Item {
    id: page
    required property QtObject viewModel

    LookBackdrop { anchors.fill: parent }

    Column {
        anchors.centerIn: parent
        spacing: 8
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: page.viewModel.routeName
            textFormat: Text.PlainText
            color: VLPalette.foreground
            font.family: AppTheme.roundedFamily
            font.pixelSize: 34
            font.bold: true
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: text.length > 0
            text: page.viewModel.explorerName
            textFormat: Text.PlainText
            color: VLPalette.foregroundDim
            font.family: AppTheme.roundedFamily
            font.pixelSize: 20
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
