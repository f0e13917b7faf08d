import QtQuick
import Vornabel

// The star map as a 1024-point square picture: the header card with a still
// avatar, the grid at 44 × 32 without glow, the legend and the site's address,
// over the explorer's backdrop.
Item {
    id: postcard
    required property QtObject viewModel
    width: 1024
    height: 1024
    clip: true

    LookBackdrop {
        anchors.fill: parent
        look: postcard.viewModel.look
    }

    Column {
        id: content
        x: 28
        y: 28
        width: parent.width - 56
        spacing: 28

        StarMapHeaderCard {
            width: parent.width
            height: implicitHeight
            look: postcard.viewModel.look
            title: postcard.viewModel.titleText
            starsLine: postcard.viewModel.starsLine
            isCompact: false
            isStill: true
        }
        StarMapGrid {
            objectName: "postcardGrid"
            anchors.horizontalCenter: parent.horizontalCenter
            rows: postcard.viewModel.rows
            masteredCells: postcard.viewModel.masteredCells
            cellWidth: 44
            cellHeight: 32
            fontSize: 14
            glows: false
            interactive: false
            starMapItemId: postcard.viewModel.starMapItemId
            starMapStyle: postcard.viewModel.starMapStyle
        }
        StarMapLegend {
            width: parent.width
            starMapItemId: postcard.viewModel.starMapItemId
            starMapStyle: postcard.viewModel.starMapStyle
        }
    }
    // The site's address, centred in the room left below the legend.
    Item {
        anchors.left: parent.left
        anchors.right: parent.right
        y: content.y + content.height + 28
        height: Math.max(0, parent.height - 28 - y)
        Text {
            anchors.centerIn: parent
            text: postcard.viewModel.siteDomain
            textFormat: Text.PlainText
            color: VLPalette.foreground
            font.family: AppTheme.roundedFamily
            font.pixelSize: 32
            font.bold: true
        }
    }
}
