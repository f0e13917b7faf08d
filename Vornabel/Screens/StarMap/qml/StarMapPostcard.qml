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
            id: header
            width: parent.width
            height: implicitHeight
            look: postcard.viewModel.look
            title: postcard.viewModel.titleText
            starsLine: postcard.viewModel.starsLine
            isCompact: false
            isStill: true
        }
        // The grid keeps its 44 x 32 cells; a table too large for the square is drawn smaller
        // as a whole, so the legend and the address still fit under it.
        Item {
            id: gridBox
            readonly property real room: postcard.height - 2 * content.y - header.height - legend.height
                                         - 3 * content.spacing - address.implicitHeight - 2 * content.spacing
            readonly property real fit: Math.min(1, content.width / grid.implicitWidth, room / grid.implicitHeight)
            anchors.horizontalCenter: parent.horizontalCenter
            width: grid.implicitWidth * fit
            height: grid.implicitHeight * fit
            StarMapGrid {
                id: grid
                objectName: "postcardGrid"
                transformOrigin: Item.TopLeft
                scale: gridBox.fit
                cells: postcard.viewModel.cells
                maxFactor: postcard.viewModel.maxFactor
                masteredCells: postcard.viewModel.masteredCells
                cellWidth: 44
                cellHeight: 32
                fontSize: 14
                glows: false
                interactive: false
                starMapItemId: postcard.viewModel.starMapItemId
                starMapStyle: postcard.viewModel.starMapStyle
            }
        }
        StarMapLegend {
            id: legend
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
            id: address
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
