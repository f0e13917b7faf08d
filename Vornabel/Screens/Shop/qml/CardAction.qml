import QtQuick
import QtQuick.Controls.Basic
import Vornabel

// The preview's action on the card the keys tried on: a small capsule, gold as the
// preview's main buttons, glass for "Stop saving" as its secondary one.
Button {
    id: control
    required property Item card
    readonly property bool quiet: card.actionStatus === "saving"
    visible: card.offersAction
    text: card.shop ? card.shop.actionText : ""
    padding: 0
    width: Math.min(implicitWidth, card.width - 16)
    implicitWidth: metrics.advanceWidth + 28
    implicitHeight: 26
    scale: down ? 0.96 : 1
    Behavior on scale { PressSpring {} }
    Accessible.name: text
    onClicked: card.performAction()

    TextMetrics {
        id: metrics
        text: control.text
        font.family: AppTheme.roundedFamily
        font.pixelSize: 13
        font.bold: true
    }
    contentItem: Text {
        leftPadding: 12
        rightPadding: 12
        text: control.text
        textFormat: Text.PlainText
        color: control.quiet ? VLPalette.foreground : VLPalette.onGold
        font.family: AppTheme.roundedFamily
        font.pixelSize: 13
        font.bold: true
        maximumLineCount: 1
        elide: Text.ElideRight
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 9
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: SurfaceShape {
        shape: SurfaceShape.Capsule
        gradient: control.quiet ? [] : [VLPalette.gold, VLPalette.orange, VLPalette.rose]
        fill: control.quiet ? VLPalette.night : "transparent"
        stroke: control.quiet ? VLPalette.glassStrong : Qt.rgba(1, 1, 1, 0.25)
        strokeWidth: 1
        FocusRing { target: control }
    }
}
