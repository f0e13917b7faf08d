import QtQuick
import QtQuick.Controls.Basic
import QtMultimedia
import Vornabel

// The chosen award video over the whole window, in a square box: the video once
// it plays, the error text, or a spinner while the file is fetched.
Item {
    id: player
    required property QtObject viewModel
    property bool isCompact: false
    signal closed()
    Keys.onEscapePressed: player.closed()

    // Only a click on the dimmed background closes; the box and the title keep their clicks.
    Rectangle {
        anchors.fill: parent
        color: VLPalette.withOpacity(VLPalette.night, 0.94)
        Accessible.ignored: true
        TapHandler { onTapped: player.closed() }
    }

    Column {
        id: column
        anchors.fill: parent
        anchors.margins: player.isCompact ? 16 : 28
        spacing: 16

        Item {
            width: parent.width
            height: close.height
            QuietCircleButton {
                id: close
                objectName: "closeVideo"
                anchors.right: parent.right
                symbol: "xmark"
                Accessible.name: "Close the video"
                onClicked: player.closed()
            }
        }
        Item {
            id: area
            width: parent.width
            height: parent.height - close.height - title.height - 2 * column.spacing
            readonly property real side: Math.min(640, width, height)
            Item {
                id: box
                objectName: "videoBox"
                anchors.centerIn: parent
                width: area.side
                height: area.side
                Accessible.role: Accessible.Animation
                Accessible.name: player.viewModel.playingTitle + " celebration video"
                MouseArea { anchors.fill: parent }
                Rectangle {
                    anchors.fill: parent
                    radius: 24
                    color: VLPalette.glass
                }
                VideoOutput {
                    id: output
                    anchors.fill: parent
                    visible: player.viewModel.hasPlayer
                    fillMode: VideoOutput.PreserveAspectFit
                    Component.onCompleted: player.viewModel.setVideoOutput(output)
                }
                Text {
                    objectName: "videoError"
                    anchors.centerIn: parent
                    width: parent.width - 32
                    horizontalAlignment: Text.AlignHCenter
                    visible: !player.viewModel.hasPlayer && player.viewModel.videoError.length > 0
                    text: player.viewModel.videoError
                    textFormat: Text.PlainText
                    color: VLPalette.foregroundDim
                    font.family: AppTheme.roundedFamily
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                BusyIndicator {
                    objectName: "videoSpinner"
                    anchors.centerIn: parent
                    visible: !player.viewModel.hasPlayer && player.viewModel.videoError.length === 0
                             && player.viewModel.isLoadingVideo
                    running: visible
                    palette.dark: VLPalette.foreground
                }
            }
        }
        Text {
            id: title
            objectName: "videoTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: player.viewModel.playingTitle
            textFormat: Text.PlainText
            color: VLPalette.foreground
            font.family: AppTheme.roundedFamily
            font.pixelSize: player.isCompact ? 20 : 24
            font.weight: Font.Black
            MouseArea {
                anchors.centerIn: parent
                width: parent.contentWidth
                height: parent.contentHeight
            }
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
