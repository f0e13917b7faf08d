import QtQuick
import Vornabel

// What the explorer saves for, sliding from the balance before the mission to
// the balance after it once the cards above have settled.
Item {
    id: bar
    property string name
    property int price: 0
    property int before: 0
    property int after: 0
    property real delay: 0.3
    property bool isShine: false
    property string explorer
    property int shineLevel: 0
    property string itemId
    property var look
    property bool isCompact: false
    property bool reduceMotion: AppEnvironment.reduceMotion
    readonly property alias model: wish

    implicitWidth: isCompact ? 360 : 520
    implicitHeight: content.implicitHeight + 2 * (isCompact ? 10 : 14)

    WishBarModel {
        id: wish
        name: bar.name
        price: bar.price
        before: bar.before
        after: bar.after
    }
    Component.onCompleted: wish.start(bar.delay, bar.reduceMotion)
    Component.onDestruction: wish.cancel()

    Accessible.role: Accessible.StaticText
    Accessible.name: wish.accessibilityLabel

    AwardCardSurface { anchors.fill: parent }

    Row {
        id: content
        x: bar.isCompact ? 14 : 20
        y: bar.isCompact ? 10 : 14
        width: bar.width - 2 * x
        spacing: bar.isCompact ? 10 : 14

        WishSwatch {
            id: swatch
            anchors.verticalCenter: parent.verticalCenter
            size: bar.isCompact ? 36 : 46
            isShine: bar.isShine
            explorer: bar.explorer
            shineLevel: bar.shineLevel
            itemId: bar.itemId
            look: bar.look
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: content.width - swatch.width - content.spacing
            spacing: bar.isCompact ? 4 : 6
            Item {
                width: parent.width
                height: Math.max(saving.implicitHeight, progress.implicitHeight)
                Text {
                    id: saving
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - progress.implicitWidth - 12
                    text: wish.savingText
                    textFormat: Text.PlainText
                    color: VLPalette.foreground
                    font.family: AppTheme.roundedFamily
                    font.pixelSize: bar.isCompact ? 14 : 17
                    font.bold: true
                    // One line, shrinking to 75 %; a name too long even then takes a second line.
                    readonly property bool fitsOneLine: savingMetrics.advanceWidth * 0.75 <= width
                    maximumLineCount: fitsOneLine ? 1 : 2
                    wrapMode: fitsOneLine ? Text.NoWrap : Text.WordWrap
                    elide: Text.ElideRight
                    fontSizeMode: fitsOneLine ? Text.HorizontalFit : Text.FixedSize
                    minimumPixelSize: Math.round(font.pixelSize * 0.75)
                    TextMetrics {
                        id: savingMetrics
                        text: saving.text
                        font: saving.font
                    }
                }
                Text {
                    id: progress
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: wish.progressText
                    textFormat: Text.PlainText
                    color: VLPalette.gold
                    font.family: AppTheme.roundedFamily
                    font.pixelSize: bar.isCompact ? 12 : 14
                    font.weight: Font.ExtraBold
                }
            }
            WishProgressBar {
                width: parent.width
                isCompact: bar.isCompact
                slideSeconds: wish.slideSeconds
                fillWidth: wish.fillWidth(wish.fraction, width)
            }
        }
    }
}
