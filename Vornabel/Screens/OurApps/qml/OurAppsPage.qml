import QtQuick
import QtQuick.Layouts
import Vornabel

// The grown-ups' Our Apps screen: a title row with "Done" over the list.
Item {
    id: page
    required property QtObject viewModel
    readonly property string navigationTitle: "Our Apps"
    readonly property color titleColor: Qt.rgba(246 / 255, 243 / 255, 255 / 255, 1)

    LookBackdrop { anchors.fill: parent }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: 560
            Layout.fillWidth: true
            Layout.margins: 24
            Text {
                text: "Our Apps"
                textFormat: Text.PlainText
                color: page.titleColor
                font.family: AppTheme.roundedFamily
                font.pixelSize: 30
                font.bold: true
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Item { Layout.fillWidth: true }
            QuietButton {
                objectName: "doneButton"
                text: "Done"
                onClicked: page.viewModel.close()
            }
        }

        OurAppsView {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: 608
            Layout.fillWidth: true
            Layout.fillHeight: true
            viewModel: page.viewModel
        }
    }

    // Escape closes the code sheet first, then the screen.
    function handleEscape() {
        if (page.viewModel.isShowingCode) page.viewModel.dismissCode()
        else page.viewModel.close()
    }
}
