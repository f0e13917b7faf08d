import QtQuick
import QtQuick.Controls.Basic
import QtMultimedia
import Vornabel

// The mission: the question in large type, the answer field, the feedback, the
// streak badge, the missed fact, the progress track with the portrait, the
// fly-by along the bottom and, after a miss, the wrong-answer video behind it all.
Item {
    id: page
    required property QtObject viewModel
    readonly property string navigationTitle: "Practice"
    property bool isCompact: AppTheme.isCompactLayout
    property bool reduceMotion: AppEnvironment.reduceMotion
    property bool showAbortAlert: false

    readonly property real outerPadding: isCompact ? 16 : 40
    readonly property real flybyBottomPadding: isCompact ? 28 : 52
    readonly property real topBarSpacing: isCompact ? 10 : 16
    readonly property real questionSpacing: isCompact ? 12 : 32
    readonly property real questionSize: isCompact ? 56 : 72
    readonly property real fieldMaxWidth: isCompact ? 240 : 320
    readonly property real progressTextSize: isCompact ? 11 : 13
    readonly property real portraitSize: isCompact ? 40 : 64
    readonly property real feedbackSize: isCompact ? 20 : 26
    readonly property real streakSize: isCompact ? 13 : 15
    readonly property real missedSize: isCompact ? 40 : 72
    readonly property real flybySize: isCompact ? 110 : 200
    readonly property color feedbackTextColor: viewModel.feedbackColor.a > 0 ? viewModel.feedbackColor : VLPalette.foreground

    LookBackdrop {
        anchors.fill: parent
        look: page.viewModel.look
    }

    // 1. The wrong-answer video, behind everything, while it is shown.
    Item {
        id: videoArea
        anchors.fill: parent
        visible: page.viewModel.showFailureVideo
        clip: true

        VideoOutput {
            id: videoOutput
            anchors.fill: parent
            fillMode: VideoOutput.PreserveAspectCrop
            visible: page.viewModel.videoState === "loaded" && page.viewModel.hasVideoPlayer
            Component.onCompleted: page.viewModel.setVideoOutput(videoOutput)
        }
        BusyIndicator {
            anchors.centerIn: parent
            running: visible
            visible: page.viewModel.videoState === "idle" || page.viewModel.videoState === "loading"
            palette.dark: "white"
        }
        Text {
            anchors.centerIn: parent
            visible: page.viewModel.videoState === "loaded" && !page.viewModel.hasVideoPlayer
            text: "No video available."
            textFormat: Text.PlainText
            color: VLPalette.foreground
            font.family: AppTheme.roundedFamily
        }
        Column {
            anchors.centerIn: parent
            width: parent.width * 0.8
            spacing: 8
            visible: page.viewModel.videoState === "failed"
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "Couldn\u2019t load your award video."
                textFormat: Text.PlainText
                color: VLPalette.foreground
                font.family: AppTheme.roundedFamily
                font.pixelSize: 17
                font.weight: Font.DemiBold
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: page.viewModel.videoFailureMessage
                textFormat: Text.PlainText
                color: VLPalette.foregroundDim
                font.family: AppTheme.roundedFamily
                font.pixelSize: 13
            }
        }
    }

    // 2. The mission content.
    Item {
        id: content
        anchors.fill: parent
        anchors.margins: page.outerPadding

        Row {
            id: topBar
            anchors.top: parent.top
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width
            spacing: page.topBarSpacing

            Column {
                width: topBar.width - portrait.width - topBar.spacing
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                FlightPath {
                    width: parent.width
                    progress: page.viewModel.progress
                    isCompact: page.isCompact
                    planetItemId: page.viewModel.planetItemId
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, parent.width)
                    text: page.viewModel.progressText
                    textFormat: Text.PlainText
                    color: VLPalette.foregroundFaint
                    font.family: AppTheme.roundedFamily
                    font.pixelSize: page.progressTextSize
                    font.bold: true
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: page.progressTextSize * 0.8
                    elide: Text.ElideRight
                }
            }

            Item {
                id: portrait
                width: page.portraitSize
                height: page.portraitSize
                Accessible.ignored: true
                property real hop: 0
                property real shake: 0
                transform: [
                    Scale { origin.x: portrait.width / 2; origin.y: portrait.height / 2; xScale: 1 + 0.08 * portrait.hop; yScale: xScale },
                    Translate { x: portrait.shake; y: -9 * portrait.hop }
                ]
                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: VLPalette.glass
                    border.width: page.viewModel.isGolden ? 2 : 1
                    border.color: page.viewModel.isGolden ? page.viewModel.goldenColor : VLPalette.glassStrong
                }
                ExplorerPortrait {
                    anchors.centerIn: parent
                    width: page.portraitSize - 4
                    height: page.portraitSize - 4
                    size: page.portraitSize - 4
                    explorer: page.viewModel.look.explorer
                    shineLevel: page.viewModel.look.shineLevel
                    isStill: false
                    reduceMotion: page.reduceMotion
                    showsBadge: true
                    shadowRadius: 0
                }
                SequentialAnimation {
                    id: hopAnimation
                    NumberAnimation { target: portrait; property: "hop"; to: 1; duration: Spring.duration(0.25, 0.5); easing: Spring.curve(0.25, 0.5) }
                    NumberAnimation { target: portrait; property: "hop"; to: 0; duration: Spring.duration(0.25, 0.5); easing: Spring.curve(0.25, 0.5) }
                }
                SequentialAnimation {
                    id: shakeAnimation
                    NumberAnimation { target: portrait; property: "shake"; to: -6; duration: 70; easing.type: Easing.InOutQuad }
                    NumberAnimation { target: portrait; property: "shake"; to: 6; duration: 70; easing.type: Easing.InOutQuad }
                    NumberAnimation { target: portrait; property: "shake"; to: -4; duration: 70; easing.type: Easing.InOutQuad }
                    NumberAnimation { target: portrait; property: "shake"; to: 0; duration: 70; easing.type: Easing.InOutQuad }
                }
            }
        }

        Column {
            id: questionStack
            anchors.horizontalCenter: parent.horizontalCenter
            // Compact: in the middle of the space under the top bar; regular: in the middle of the content.
            y: page.isCompact ? topBar.height + Math.max(12, (parent.height - topBar.height - height) / 2)
                              : Math.max(topBar.height + 12, (parent.height - height) / 2)
            width: parent.width
            spacing: page.questionSpacing

            Text {
                id: question
                objectName: "mission.question"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, parent.width)
                text: page.viewModel.factText
                textFormat: Text.PlainText
                color: VLPalette.cream
                font.family: AppTheme.roundedFamily
                font.pixelSize: page.questionSize
                font.weight: Font.Black
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: page.questionSize * 0.5
                horizontalAlignment: Text.AlignHCenter
                style: Text.Outline
                styleColor: VLPalette.withOpacity(VLPalette.orange, 0.35)
            }

            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(page.fieldMaxWidth, parent.width)
                height: field.implicitHeight
                VornabelTextField {
                    id: field
                    objectName: "mission.answer"
                    anchors.fill: parent
                    title: ""
                    fontSize: page.questionSize
                    isNumeric: true
                    maxLength: 4
                    textAlignment: Text.AlignHCenter
                    autoFocus: true
                    pulseColor: page.viewModel.feedbackColor
                    isPulsing: page.viewModel.isPulsing
                    text: page.viewModel.answerText
                    onTextEdited: (text) => page.viewModel.answerText = text
                    onSubmitted: page.viewModel.submitAnswer()
                }
                StarBurst {
                    anchors.centerIn: parent
                    look: page.viewModel.flybyLook.burst
                    trigger: page.viewModel.problemsAnswered
                    reach: 1
                    reduceMotion: page.reduceMotion
                }
                CoinPops {
                    anchors.centerIn: parent
                    popId: page.viewModel.coinPopId
                    coins: page.viewModel.coinPopCoins
                    isComeback: page.viewModel.coinPopIsComeback
                    isCompact: page.isCompact
                    reduceMotion: page.reduceMotion
                }
            }

            Text {
                id: feedbackLine
                anchors.horizontalCenter: parent.horizontalCenter
                text: page.viewModel.feedbackMessage.length > 0 ? page.viewModel.feedbackMessage : " "
                textFormat: Text.PlainText
                color: page.feedbackTextColor
                font.family: AppTheme.roundedFamily
                font.pixelSize: page.feedbackSize
                font.weight: Font.DemiBold
                opacity: page.viewModel.feedbackMessage.length > 0 ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
                Accessible.ignored: page.viewModel.feedbackMessage.length === 0
            }

            Item {
                id: streakBadge
                anchors.horizontalCenter: parent.horizontalCenter
                width: badgeText.implicitWidth + 24
                height: badgeText.implicitHeight + 10
                readonly property bool shown: page.viewModel.showsStreakBadge
                opacity: shown ? 1 : 0
                scale: shown ? 1 : 0.8
                Behavior on opacity { NumberAnimation { duration: Spring.duration(0.3, 0.6); easing: Spring.curve(0.3, 0.6) } }
                Behavior on scale { NumberAnimation { duration: Spring.duration(0.3, 0.6); easing: Spring.curve(0.3, 0.6) } }
                Accessible.ignored: !shown
                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: VLPalette.withOpacity(VLPalette.gold, 0.14)
                    border.width: 1
                    border.color: VLPalette.withOpacity(VLPalette.gold, 0.35)
                }
                Text {
                    id: badgeText
                    anchors.centerIn: parent
                    text: "\u2605 " + page.viewModel.streak + " in a row"
                    textFormat: Text.PlainText
                    color: VLPalette.gold
                    font.family: AppTheme.roundedFamily
                    font.pixelSize: page.streakSize
                    font.bold: true
                }
                ShieldMoment {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.top
                    anchors.bottomMargin: 8
                    trigger: page.viewModel.shieldMoment
                    color: page.viewModel.shieldColor
                    isCompact: page.isCompact
                    reduceMotion: page.reduceMotion
                }
            }

            Text {
                id: missedFact
                objectName: "mission.missedFact"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, parent.width)
                text: page.viewModel.questionText
                textFormat: Text.PlainText
                color: VLPalette.rose
                font.family: AppTheme.roundedFamily
                font.pixelSize: page.missedSize
                font.bold: true
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: page.missedSize * 0.5
                horizontalAlignment: Text.AlignHCenter
                opacity: page.viewModel.showFailureLabel ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
                Accessible.ignored: !page.viewModel.showFailureLabel
            }
        }
    }

    // 3. The fly-by along the bottom.
    AvatarFlyby {
        id: flyby
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: page.flybyBottomPadding
        explorer: page.viewModel.look.explorer
        shineLevel: page.viewModel.look.shineLevel
        look: page.viewModel.flybyLook
        trigger: page.viewModel.problemsAnswered
        streak: page.viewModel.flybyStreak
        isSlow: page.viewModel.flybySlow
        size: page.flybySize
        skyHeight: Math.max(page.height - page.flybyBottomPadding, 0)
        reduceMotion: page.reduceMotion
    }

    Connections {
        target: page.viewModel
        function onProblemsAnsweredChanged() { if (!page.reduceMotion) hopAnimation.restart() }
        function onWrongAnswerCountChanged() { if (!page.reduceMotion) shakeAnimation.restart() }
    }

    Shortcut {
        sequence: "Escape"
        enabled: !page.showAbortAlert
        onActivated: page.showAbortAlert = true
    }

    AlertBox {
        anchors.fill: parent
        open: page.showAbortAlert
        title: "Abort Mission?"
        message: "Coins from this mission won\u2019t be saved."
        buttons: [
            { text: "Abort", role: "destructive" },
            { text: "Cancel", role: "cancel" }
        ]
        onButtonClicked: (index) => {
            page.showAbortAlert = false
            if (index === 0) page.viewModel.abortMission()
        }
    }
}
