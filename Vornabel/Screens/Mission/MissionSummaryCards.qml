import QtQuick
import Vornabel

// The review's first two cards, on screen and on the certificate: the header
// (avatar, "Mission Complete", stars, coins, summary, date) and "For grown-ups".
Column {
    id: cards
    required property QtObject viewModel
    property bool isCompact: false
    property bool isStill: false
    spacing: isCompact ? 20 : 28

    ReviewCard {
        width: cards.width
        shadowOpacity: 0.20
        shadowRadius: 12
        shadowOffset: 8
        height: header.height + 36
        Row {
            id: header
            width: parent.width
            spacing: cards.isCompact ? 16 : 24
            AvatarRing {
                anchors.verticalCenter: parent.verticalCenter
                look: cards.viewModel.look
                size: cards.isCompact ? 96 : 140
                isStill: cards.isStill
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: header.width - header.spacing - (cards.isCompact ? 96 : 140)
                spacing: cards.isCompact ? 6 : 10
                Text {
                    width: Math.min(implicitWidth, parent.width)
                    text: "Mission Complete"
                    textFormat: Text.PlainText
                    color: VLPalette.foreground
                    font.family: AppTheme.roundedFamily
                    font.pixelSize: cards.isCompact ? 24 : 28
                    font.weight: Font.Black
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: font.pixelSize * 0.7
                    elide: Text.ElideRight
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                StarRow {
                    count: cards.viewModel.starCount
                    total: 3
                    size: cards.isCompact ? 22 : 28
                }
                CoinAmount {
                    visible: cards.viewModel.showsCoins
                    coins: Math.max(cards.viewModel.missionCoins, 0)
                    signed: true
                    glyphSize: cards.isCompact ? 18 : 22
                    color: VLPalette.gold
                    font.family: AppTheme.roundedFamily
                    font.pixelSize: cards.isCompact ? 17 : 20
                    font.weight: Font.ExtraBold
                }
                Text {
                    width: parent.width
                    text: cards.viewModel.summaryText
                    textFormat: Text.PlainText
                    color: VLPalette.foreground
                    font.family: AppTheme.roundedFamily
                    font.pixelSize: cards.isCompact ? 18 : 22
                    font.bold: true
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    fontSizeMode: Text.Fit
                    minimumPixelSize: (cards.isCompact ? 18 : 22) * 0.8
                    height: Math.min(implicitHeight, 2.6 * font.pixelSize)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Text {
                    text: cards.viewModel.dateText
                    textFormat: Text.PlainText
                    color: VLPalette.foregroundDim
                    font.family: AppTheme.roundedFamily
                    font.pixelSize: cards.isCompact ? 13 : 15
                    font.weight: Font.Medium
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }

    ReviewCard {
        width: cards.width
        height: grownUps.height + 36
        Column {
            id: grownUps
            width: parent.width
            spacing: 18
            Text {
                text: "For grown-ups"
                textFormat: Text.PlainText
                color: VLPalette.foreground
                font.family: AppTheme.roundedFamily
                font.pixelSize: 22
                font.bold: true
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Repeater {
                model: cards.viewModel.rows
                StatRow {
                    width: grownUps.width
                    label: modelData.label
                    value: modelData.value
                }
            }
        }
    }
}
