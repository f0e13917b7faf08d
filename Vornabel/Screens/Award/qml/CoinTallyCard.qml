import QtQuick
import Vornabel

// The mission's coin lines counted up, one every 0.38 s after 0.7 s, to the total.
Item {
    id: card
    property var lines: []
    property int total: 0
    property bool isCompact: false
    property bool reduceMotion: AppEnvironment.reduceMotion
    readonly property alias model: tally

    implicitWidth: isCompact ? 360 : 520
    implicitHeight: column.implicitHeight + 2 * (isCompact ? 12 : 18)

    CoinTallyCardModel {
        id: tally
        lines: card.lines
        total: card.total
    }
    Component.onCompleted: tally.start(card.reduceMotion)
    Component.onDestruction: tally.cancel()

    Accessible.role: Accessible.StaticText
    Accessible.name: tally.accessibilitySummary

    AwardCardSurface { anchors.fill: parent }

    Column {
        id: column
        x: card.isCompact ? 16 : 22
        y: card.isCompact ? 12 : 18
        width: card.width - 2 * x
        spacing: card.isCompact ? 5 : 9

        Repeater {
            model: tally.labels
            Item {
                width: column.width
                height: label.implicitHeight
                readonly property bool shown: index < tally.revealed
                opacity: shown ? 1 : 0
                transform: Translate { y: shown || card.reduceMotion ? 0 : 6 }
                Behavior on opacity { enabled: tally.animates; NumberAnimation { duration: Spring.duration(0.35, 0.8); easing: Spring.curve(0.35, 0.8) } }
                Text {
                    id: label
                    width: parent.width - amount.implicitWidth - 20
                    text: modelData
                    textFormat: Text.PlainText
                    color: VLPalette.foreground
                    font.family: AppTheme.roundedFamily
                    font.pixelSize: card.isCompact ? 15 : 18
                    font.weight: Font.DemiBold
                    // One line, shrinking to 75 %; a label too long even then takes a second line.
                    readonly property bool fitsOneLine: labelMetrics.advanceWidth * 0.75 <= width
                    maximumLineCount: fitsOneLine ? 1 : 2
                    wrapMode: fitsOneLine ? Text.NoWrap : Text.WordWrap
                    elide: Text.ElideRight
                    fontSizeMode: fitsOneLine ? Text.HorizontalFit : Text.FixedSize
                    minimumPixelSize: Math.round(font.pixelSize * 0.75)
                    TextMetrics {
                        id: labelMetrics
                        text: label.text
                        font: label.font
                    }
                }
                Text {
                    id: amount
                    anchors.right: parent.right
                    anchors.baseline: label.baseline
                    text: tally.revealed, tally.amountAt(index)
                    textFormat: Text.PlainText
                    color: VLPalette.gold
                    font.family: AppTheme.roundedFamily
                    font.pixelSize: card.isCompact ? 16 : 19
                    font.weight: Font.ExtraBold
                }
            }
        }

        Item {
            width: column.width
            height: 1 + 2 * (card.isCompact ? 2 : 4)
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: 1
                color: VLPalette.glassStrong
            }
        }

        Item {
            width: column.width
            height: Math.max(glyph.height, totalText.implicitHeight)
            CoinGlyph {
                id: glyph
                anchors.verticalCenter: parent.verticalCenter
                width: card.isCompact ? 22 : 28
                height: width
            }
            Text {
                id: totalLabel
                anchors.left: glyph.right
                anchors.leftMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                text: "Total"
                textFormat: Text.PlainText
                color: VLPalette.foreground
                font.family: AppTheme.roundedFamily
                font.pixelSize: card.isCompact ? 18 : 22
                font.weight: Font.Black
            }
            Text {
                id: totalText
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.width - glyph.width - totalLabel.implicitWidth - 28)
                horizontalAlignment: Text.AlignRight
                text: tally.totalText
                textFormat: Text.PlainText
                color: VLPalette.gold
                font.family: AppTheme.roundedFamily
                font.pixelSize: card.isCompact ? 20 : 26
                font.weight: Font.Black
                maximumLineCount: 1
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.round(font.pixelSize * 0.8)
            }
        }
    }
}
