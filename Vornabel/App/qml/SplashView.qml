import QtQuick
import QtMultimedia
import Vornabel

// The picture, letterboxed on black, with the clip filling the area over it.
Rectangle {
    id: splash
    required property QtObject viewModel
    color: "black"

    Image {
        anchors.fill: parent
        source: splash.viewModel.picture
        fillMode: Image.PreserveAspectFit
        asynchronous: false
        smooth: true
    }

    VideoOutput {
        id: video
        anchors.fill: parent
        visible: splash.viewModel.hasPlayer
        fillMode: VideoOutput.PreserveAspectCrop
    }

    Component.onCompleted: {
        splash.viewModel.attachVideoOutput(video)
        splash.viewModel.start()
    }
}
