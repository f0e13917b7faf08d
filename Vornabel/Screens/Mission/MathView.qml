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

    // The sizes: the regular ones where they fit, the compact ones in smaller
    // windows and smaller ones still below 480 points, so the whole mission
    // stays on screen at every window size.
    readonly property real side: Math.min(width, height)
    readonly property int tier: side < 480 ? 2 : (isCompact || side < 720 ? 1 : 0)
    function sized(regular, compact, small) { return tier === 0 ? regular : (tier === 1 ? compact : small) }

    readonly property real outerPadding: sized(40, 16, 12)
    readonly property real flybyBottomPadding: sized(52, 28, 20)
    readonly property real topBarSpacing: sized(16, 10, 8)
    readonly property real questionSpacing: sized(32, 12, 8)
    readonly property real questionSize: sized(72, 56, 44)
    readonly property real fieldMaxWidth: sized(320, 240, 200)
    readonly property real progressTextSize: sized(13, 11, 11)
    readonly property real portraitSize: sized(64, 40, 36)
    readonly property real feedbackSize: sized(26, 20, 17)
    readonly property real streakSize: sized(15, 13, 12)
    readonly property real missedSize: sized(72, 40, 32)
    readonly property real flybySize: sized(200, 110, 90)
    readonly property real abortSize: sized(40, 36, 32)
    readonly property real statusHeadingSize: tier === 2 ? 15 : 17
    readonly property real statusMessageSize: tier === 2 ? 12 : 13
    readonly property real statusSpacing: tier === 2 ? 4 : 8
    // The least space between the top bar, the video's status and the question.
    readonly property real gap: sized(16, 12, 8)
    readonly property color feedbackTextColor: viewModel.feedbackColor.a > 0 ? viewModel.feedbackColor : VLPalette.foreground

    FontMetrics { id: headingMetrics; font.family: AppTheme.roundedFamily; font.pixelSize: page.statusHeadingSize; font.weight: Font.DemiBold }
    FontMetrics { id: messageMetrics; font.family: AppTheme.roundedFamily; font.pixelSize: page.statusMessageSize }
    // The video's status (spinner, "No video available." or the failure with its
    // message on up to two lines) has its own place under the top bar, kept free
    // whether it shows or not, so nothing moves when it comes.
    readonly property real statusHeight: Math.ceil(headingMetrics.height + statusSpacing + 2 * messageMetrics.height)

    LookBackdrop {
        anchors.fill: parent
        look: page.viewModel.look
    }

    // 1. The wrong-answer video, behind everything, while it is shown. The video
    // fills the screen; its status sits at the top, in its place under the top bar.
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

        Item {
            id: videoStatus
            objectName: "mission.videoStatus"
            x: content.x
            y: content.y + topBar.height + page.gap
            width: content.width
            height: page.statusHeight

            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                width: Math.min(parent.height, 40)
                height: width
                running: visible
                visible: page.viewModel.videoState === "idle" || page.viewModel.videoState === "loading"
                palette.dark: "white"
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                width: Math.min(implicitWidth, parent.width)
                visible: page.viewModel.videoState === "loaded" && !page.viewModel.hasVideoPlayer
                text: "No video available."
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                textFormat: Text.PlainText
                color: VLPalette.foreground
                font.family: AppTheme.roundedFamily
                font.pixelSize: page.statusHeadingSize
                elide: Text.ElideRight
            }
            Column {
                anchors.top: parent.top
                width: parent.width
                spacing: page.statusSpacing
                visible: page.viewModel.videoState === "failed"
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "Couldn\u2019t load your award video."
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    textFormat: Text.PlainText
                    color: VLPalette.foreground
                    font.family: AppTheme.roundedFamily
                    font.pixelSize: page.statusHeadingSize
                    font.weight: Font.DemiBold
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: page.statusHeadingSize * 0.7
                    elide: Text.ElideRight
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    text: page.viewModel.videoFailureMessage
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    textFormat: Text.PlainText
                    color: VLPalette.foregroundDim
                    font.family: AppTheme.roundedFamily
                    font.pixelSize: page.statusMessageSize
                }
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

            // The mission's own way out: it asks first, as Escape does. Tab reaches it; a
            // click leaves the keys in the answer field.
            QuietCircleButton {
                id: abortButton
                objectName: "mission.abort"
                anchors.verticalCenter: parent.verticalCenter
                diameter: page.abortSize
                glyphSize: page.abortSize * 0.42
                symbol: "xmark"
                focusPolicy: Qt.TabFocus
                Accessible.name: "Abort Mission"
                onClicked: page.showAbortAlert = true
            }

            Column {
                width: topBar.width - abortButton.width - portrait.width - 2 * topBar.spacing
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                FlightPath {
                    width: parent.width
                    progress: page.viewModel.progress
                    isCompact: page.tier > 0
                    planetItemId: page.viewModel.planetItemId
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, parent.width)
                    text: page.viewModel.progressText
                    textFormat: Text.PlainText
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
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
            // Never above the video's status. Compact: in the middle of the space under
            // it; regular: in the middle of the content where there is room.
            readonly property real minimumTop: topBar.height + page.gap + page.statusHeight + page.gap
            y: page.tier > 0 ? minimumTop + Math.max(0, (parent.height - minimumTop - height - page.gap) / 2)
                             : Math.max(minimumTop, (parent.height - height) / 2)
            width: parent.width
            spacing: page.questionSpacing

            Text {
                id: question
                objectName: "mission.question"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, parent.width)
                text: page.viewModel.factText
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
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
                    accessibleName: "Answer"
                    accessibleDescription: page.viewModel.factText
                    fontSize: page.questionSize
                    isNumeric: true
                    digitsOnly: true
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
                    pop: page.viewModel.coinPop
                    isCompact: page.tier > 0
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
                Accessible.role: Accessible.StaticText
                Accessible.name: page.viewModel.feedbackMessage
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
                Accessible.role: Accessible.StaticText
                Accessible.name: page.viewModel.streakText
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
                    text: page.viewModel.streakText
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
                    isCompact: page.tier > 0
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
                Accessible.role: Accessible.StaticText
                Accessible.name: text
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

    // Escape asks before the mission is dropped; only while this page is the one shown.
    Shortcut {
        sequence: "Escape"
        enabled: !page.showAbortAlert && page.visible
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
        // Closing gives the keys back to where they were: the answer field typing where it
        // left off, or the abort button that asked.
        onButtonClicked: (index) => {
            page.showAbortAlert = false
            if (index === 0) page.viewModel.abortMission()
        }
    }
}
