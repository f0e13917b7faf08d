import QtQuick
import Vornabel

// The shareable picture of a mission: 700 × 700 points of the explorer's
// backdrop, the header and grown-ups cards in their regular sizes, and the
// product's web domain at the foot.
Item {
    id: certificate
    required property QtObject viewModel
    width: 700
    height: 700

    LookBackdrop {
        anchors.fill: parent
        look: certificate.viewModel.look
    }
    MissionSummaryCards {
        x: 28
        y: 28
        width: parent.width - 56
        viewModel: certificate.viewModel
        isCompact: false
        isStill: true
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 28
        text: certificate.viewModel.siteDomain
        textFormat: Text.PlainText
        color: VLPalette.foreground
        font.family: AppTheme.roundedFamily
        font.pixelSize: 32
        font.bold: true
    }
}
