import QtQuick
import QtQuick.Controls.Basic
import Vornabel

// The news of the mission: a new pilot level, the trophies earned or a ready
// trophy case, and the Trophy Case button, revealed one after another.
Item {
    id: card
    property int newLevel: 0
    property string levelLine
    property var trophies: []
    property bool isCaseReady: false
    property string announcement
    property real delay: 0.3
    property bool isCompact: false
    property bool reduceMotion: AppEnvironment.reduceMotion
    signal openCase()
    readonly property alias model: news

    readonly property real medalSize: isCompact ? 34 : 40
    implicitWidth: isCompact ? 360 : 520
    implicitHeight: rows.implicitHeight + 2 * (isCompact ? 12 : 18)

    AwardNewsCardModel {
        id: news
        newLevel: card.newLevel
        levelLine: card.levelLine
        trophies: card.trophies
        isCaseReady: card.isCaseReady
        announcement: card.announcement
        delay: card.delay
    }
    Component.onCompleted: news.start(card.reduceMotion)
    Component.onDestruction: news.cancel()

    AwardCardSurface { anchors.fill: parent }

    Column {
        id: rows
        x: card.isCompact ? 16 : 22
        y: card.isCompact ? 12 : 18
        width: card.width - 2 * x
        spacing: card.isCompact ? 10 : 14

        // The level row.
        Row {
            visible: card.newLevel > 0
            spacing: 12
            opacity: news.isLevelShown ? 1 : 0
            scale: news.isLevelShown || card.reduceMotion ? 1 : 0.6
            transformOrigin: Item.Left
            Behavior on scale { enabled: news.animation === 1; NumberAnimation { duration: Spring.duration(0.45, 0.6); easing: Spring.curve(0.45, 0.6) } }
            Behavior on opacity { enabled: news.animation === 1; NumberAnimation { duration: Spring.duration(0.45, 0.6) } }
            Accessible.role: Accessible.StaticText
            Accessible.name: news.levelLabel

            Item {
                readonly property real d: card.isCompact ? 44 : 52
                width: d
                height: d
                anchors.verticalCenter: parent.verticalCenter
                SoftShadow {
                    x: -10; y: -10
                    width: parent.width + 20
                    height: parent.height + 20
                    blur: 10
                    cornerRadius: width / 2
                    color: VLPalette.withOpacity(VLPalette.gold, 0.5)
                }
                SurfaceShape {
                    anchors.fill: parent
                    shape: SurfaceShape.Circle
                    gradient: [VLPalette.gold, VLPalette.goldDeep]
                    stroke: VLPalette.withOpacity(VLPalette.foreground, 0.6)
                    strokeWidth: 2
                }
                Text {
                    anchors.fill: parent
                    anchors.margins: 4
                    text: card.newLevel
                    textFormat: Text.PlainText
                    color: VLPalette.medalInk
                    font.family: AppTheme.roundedFamily
                    font.pixelSize: parent.d * 0.42
                    font.weight: Font.Black
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    fontSizeMode: Text.Fit
                    minimumPixelSize: Math.round(font.pixelSize / 2)
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    text: "Level " + card.newLevel + "!"
                    textFormat: Text.PlainText
                    color: VLPalette.gold
                    font.family: AppTheme.roundedFamily
                    font.pixelSize: card.isCompact ? 22 : 26
                    font.weight: Font.Black
                }
                AwardFittedText {
                    width: rows.width - (card.isCompact ? 44 : 52) - 12
                    text: card.levelLine
                    color: VLPalette.foreground
                    font.family: AppTheme.roundedFamily
                    font.pixelSize: card.isCompact ? 14 : 17
                    font.bold: true
                }
            }
        }

        // The trophy row, or the ready case in its place.
        Row {
            visible: !card.isCaseReady && card.trophies.length > 0
            spacing: 12
            Accessible.role: Accessible.StaticText
            Accessible.name: card.announcement.length > 0 ? card.announcement : news.summaryText
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: -0.25 * card.medalSize
                bottomPadding: 0.2 * card.medalSize
                Repeater {
                    model: news.medals
                    TrophyMedal {
                        size: card.medalSize
                        symbol: modelData.symbol
                        tier: modelData.tier
                        isEarned: true
                        opacity: index < news.shownTrophies ? 1 : 0
                        scale: index < news.shownTrophies || card.reduceMotion ? 1 : 0.2
                        Behavior on scale { enabled: news.animation === 2; NumberAnimation { duration: Spring.duration(0.35, 0.55); easing: Spring.curve(0.35, 0.55) } }
                    }
                }
            }
            AwardFittedText {
                anchors.verticalCenter: parent.verticalCenter
                width: rows.width - Math.min(3, card.trophies.length) * card.medalSize * 0.75 - 12 - card.medalSize * 0.25
                opacity: news.shownTrophies > 0 ? 1 : 0
                text: news.summaryText
                color: VLPalette.foreground
                font.family: AppTheme.roundedFamily
                font.pixelSize: card.isCompact ? 15 : 18
                font.bold: true
            }
        }

        Row {
            visible: card.isCaseReady
            spacing: 12
            opacity: news.shownTrophies >= 1 ? 1 : 0
            Accessible.role: Accessible.StaticText
            Accessible.name: "Your Trophy Case is ready!"
            TrophyMedal {
                anchors.verticalCenter: parent.verticalCenter
                size: card.medalSize
                symbol: "trophy.fill"
                tier: 2
                isEarned: true
                scale: news.shownTrophies >= 1 || card.reduceMotion ? 1 : 0.2
            }
            AwardFittedText {
                anchors.verticalCenter: parent.verticalCenter
                width: rows.width - card.medalSize - 12
                text: "Your Trophy Case is ready!"
                color: VLPalette.foreground
                font.family: AppTheme.roundedFamily
                font.pixelSize: card.isCompact ? 16 : 19
                font.bold: true
            }
        }

        // The quiet chip stretched to the card's width, its label centred.
        Button {
            id: caseButton
            objectName: "award.trophyCase"
            visible: card.isCaseReady || card.trophies.length > 0
            width: rows.width
            padding: 0
            text: "Trophy Case"
            opacity: news.isCaseShown ? 1 : 0
            scale: down ? 0.96 : 1
            Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.OutQuad } }
            Behavior on scale { PressSpring {} }
            readonly property color tint: down ? VLPalette.foreground : VLPalette.foregroundDim
            contentItem: Item {
                implicitHeight: 34
                SurfaceShape {
                    anchors.fill: parent
                    shape: SurfaceShape.Capsule
                    fill: VLPalette.glass
                    stroke: VLPalette.glassStrong
                    strokeWidth: 1
                }
                Row {
                    anchors.centerIn: parent
                    spacing: 6
                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 16; height: 16
                        name: "trophy.fill"
                        color: caseButton.tint
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: caseButton.text
                        textFormat: Text.PlainText
                        color: caseButton.tint
                        font.family: AppTheme.roundedFamily
                        font.pixelSize: 14
                        font.bold: true
                    }
                }
            }
            background: Item { FocusRing { target: caseButton } }
            onClicked: card.openCase()
        }
    }
}
