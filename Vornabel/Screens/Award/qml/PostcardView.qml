import QtQuick
import Vornabel

// A mission's postcard, always laid out at 600 × 400 points: the explorer in its
// ring on the postcard's backdrop, the greeting, the stars, coins, questions and
// date, and the stamp. Smaller and bigger uses scale this card.
Item {
    id: card
    required property PostcardModel postcard
    width: 600
    height: 400
    Accessible.role: Accessible.Graphic
    Accessible.name: postcard.accessibilityDescription

    SurfaceShape {
        anchors.fill: parent
        shape: SurfaceShape.RoundedRectangle
        cornerRadius: 26
        fill: VLPalette.foreground
    }

    Item {
        id: picture
        anchors.fill: parent
        anchors.margins: 12
        clip: true

        LookBackdrop {
            anchors.fill: parent
            look: card.postcard.look
        }

        Row {
            x: 18
            width: parent.width - 18 - 24
            height: parent.height
            spacing: 26

            Column {
                width: 220
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12
                AvatarRing {
                    anchors.horizontalCenter: parent.horizontalCenter
                    look: card.postcard.look
                    size: 190
                    isStill: true
                }
                ExplorerTitle {
                    visible: card.postcard.titleText.length > 0
                    width: parent.width
                    titleText: card.postcard.titleText
                    size: 15
                }
            }

            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 220 - 26
                spacing: 12
                Text {
                    width: parent.width
                    text: "Greetings from space!"
                    textFormat: Text.PlainText
                    color: VLPalette.foreground
                    font.family: AppTheme.roundedFamily
                    font.pixelSize: 26
                    font.weight: Font.Black
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 21
                }
                StarRow {
                    count: card.postcard.stars
                    total: 3
                    size: 30
                }
                CoinAmount {
                    visible: card.postcard.coins >= 1
                    coins: card.postcard.coins
                    signed: true
                    glyphSize: 26
                    color: VLPalette.gold
                    font.family: AppTheme.roundedFamily
                    font.pixelSize: 24
                    font.weight: Font.ExtraBold
                }
                Text {
                    visible: card.postcard.questions >= 1
                    text: card.postcard.questionsText
                    textFormat: Text.PlainText
                    color: VLPalette.foreground
                    font.family: AppTheme.roundedFamily
                    font.pixelSize: 18
                    font.bold: true
                }
                Text {
                    width: parent.width
                    text: card.postcard.dateText
                    textFormat: Text.PlainText
                    color: VLPalette.foregroundDim
                    font.family: AppTheme.roundedFamily
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                    maximumLineCount: 1
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 14
                }
            }
        }

        // The stamp, top-trailing, turned 6° clockwise.
        Item {
            x: parent.width - 16 - 76
            y: 16
            width: 76
            height: 76
            rotation: 6
            SurfaceShape {
                anchors.fill: parent
                shape: SurfaceShape.RoundedRectangle
                cornerRadius: 8
                fill: VLPalette.withOpacity(VLPalette.violet, 0.55)
            }
            Canvas {
                anchors.fill: parent
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    ctx.strokeStyle = Qt.rgba(246 / 255, 243 / 255, 1, 0.85)
                    ctx.lineWidth = 2
                    ctx.setLineDash([2.5, 2])
                    ctx.beginPath()
                    ctx.roundedRect(1, 1, width - 2, height - 2, 7, 7)
                    ctx.stroke()
                }
            }
            Column {
                anchors.centerIn: parent
                spacing: 4
                RocketGlyph {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 34; height: 34
                    rotation: 35
                    bodyColor: VLPalette.foreground
                    windowColor: VLPalette.night
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "VORNABEL"
                    textFormat: Text.PlainText
                    color: VLPalette.foreground
                    font.family: AppTheme.roundedFamily
                    font.pixelSize: 8
                    font.weight: Font.ExtraBold
                    font.letterSpacing: 0.8
                }
            }
        }
    }
    // The picture's 16-point corners, painted in the card's paper.
    Canvas {
        anchors.fill: picture
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.fillStyle = "#F6F3FF"
            ctx.fillRule = Qt.OddEvenFill
            ctx.beginPath()
            ctx.rect(0, 0, width, height)
            ctx.roundedRect(0, 0, width, height, 16, 16)
            ctx.fill()
        }
    }
}
