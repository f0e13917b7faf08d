import QtQuick
import QtQuick.Controls.Basic
import QtMultimedia
import Vornabel

// The award screen: the award video over the whole window, a column of cards
// over it and the three ways out on a fixed action card at the bottom. The
// cards sit at the top and scroll when the window is too short for them.
Item {
    id: page
    required property QtObject viewModel
    readonly property var vm: viewModel
    readonly property bool compact: vm.isCompact

    StackView.onActivated: vm.appeared()
    StackView.onDeactivated: vm.disappeared()

    LookBackdrop {
        anchors.fill: parent
        look: page.vm.look
    }

    // ---- the video layer: the picture fills the window behind the cards ----
    Loader {
        anchors.fill: parent
        active: page.vm.videoState === 2 && page.vm.hasPlayer
        sourceComponent: Item {
            VideoOutput {
                id: output
                anchors.fill: parent
                fillMode: page.compact ? VideoOutput.PreserveAspectFit : VideoOutput.PreserveAspectCrop
            }
            MediaPlayer {
                id: player
                source: page.vm.videoUrl
                loops: MediaPlayer.Infinite
                videoOutput: output
                // No audio output: the award video plays muted.
            }
            Component.onCompleted: if (page.vm.isVideoPlaying) player.play()
            Connections {
                target: page.vm
                function onVideoChanged() {
                    if (page.vm.isVideoPlaying && player.playbackState !== MediaPlayer.PlayingState)
                        player.play()
                }
            }
        }
    }

    // ---- the content column ----
    readonly property real cardWidth: compact ? width - 32 : Math.min(520, width - 48)
    readonly property real columnSpacing: compact ? 12 : 24

    // The cards scroll above the fixed action card whenever they are taller than the
    // space it leaves; the part of the window they leave free shows the video's state.
    Flickable {
        id: scroller
        objectName: "award.scroll"
        width: page.width
        height: Math.max(0, actions.y - page.columnSpacing)
        contentWidth: width
        contentHeight: content.height
        clip: true
        boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            policy: !page.compact && scroller.contentHeight > scroller.height + 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            contentItem: Rectangle {
                implicitWidth: 5
                radius: width / 2
                color: VLPalette.glassStrong
            }
        }

        Column {
            id: content
            width: scroller.width
            topPadding: page.compact ? 16 : 40
            spacing: page.columnSpacing

            Column {
                id: cards
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: page.compact ? 12 : 24
                width: page.cardWidth

                // The greeting.
                Item {
                    width: parent.width
                    height: greeting.implicitHeight + 36
                    AwardCardSurface { anchors.fill: parent; onNavy: false }
                    Column {
                        id: greeting
                        x: 18; y: 18
                        width: parent.width - 36
                        spacing: 10
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: page.vm.greeting
                            textFormat: Text.PlainText
                            color: VLPalette.foreground
                            font.family: AppTheme.roundedFamily
                            font.pixelSize: page.compact ? 26 : 32
                            font.weight: Font.Black
                            wrapMode: Text.WordWrap
                            Accessible.role: Accessible.Heading
                            Accessible.name: text
                        }
                        StarRow {
                            anchors.horizontalCenter: parent.horizontalCenter
                            count: page.vm.starCount
                            size: page.compact ? 26 : 32
                        }
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: "You’ve completed your mission."
                            textFormat: Text.PlainText
                            color: VLPalette.foregroundDim
                            font.family: AppTheme.roundedFamily
                            font.pixelSize: 18
                            font.weight: Font.Medium
                            wrapMode: Text.WordWrap
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                }

                Loader {
                    active: page.vm.showsCoinTally
                    visible: active
                    width: parent.width
                    sourceComponent: CoinTallyCard {
                        width: page.cardWidth
                        lines: page.vm.coinLines
                        total: page.vm.coinTotal
                        isCompact: page.compact
                        reduceMotion: page.vm.reduceMotion
                    }
                }

                // The news group, also what the auto-scroll brings into view.
                Column {
                    id: newsGroup
                    objectName: "award.news"
                    width: parent.width
                    spacing: page.compact ? 12 : 24
                    Loader {
                        active: page.vm.showsNewsCard
                        visible: active
                        width: parent.width
                        sourceComponent: AwardNewsCard {
                            width: page.cardWidth
                            newLevel: page.vm.newLevel
                            levelLine: page.vm.levelLine
                            trophies: page.vm.trophies
                            isCaseReady: page.vm.isCaseReady
                            announcement: page.vm.announcement
                            delay: page.vm.cardsDelay
                            isCompact: page.compact
                            reduceMotion: page.vm.reduceMotion
                            onOpenCase: page.vm.openTrophyCase()
                        }
                    }
                    Loader {
                        active: page.vm.hasFun
                        visible: active
                        width: parent.width
                        sourceComponent: AwardFunChips {
                            width: page.cardWidth
                            poppers: page.vm.poppers
                            postcards: page.vm.postcards
                            isPostcardTaken: page.vm.isPostcardTaken
                            isPopping: page.vm.isPopping
                            delay: page.vm.cardsDelay
                            isCompact: page.compact
                            reduceMotion: page.vm.reduceMotion
                            onPop: page.vm.pop()
                            onTakePostcard: page.vm.takePostcard()
                        }
                    }
                }

                Column {
                    visible: page.vm.hasWish
                    width: parent.width
                    spacing: page.compact ? 8 : 12
                    Loader {
                        active: page.vm.hasWish
                        width: parent.width
                        sourceComponent: WishBar {
                            width: page.cardWidth
                            name: page.vm.wishName
                            price: page.vm.wishPrice
                            before: page.vm.balanceBefore
                            after: page.vm.balanceAfter
                            delay: page.vm.cardsDelay
                            isShine: page.vm.isShineWish
                            explorer: page.vm.wishExplorer
                            shineLevel: page.vm.wishShineLevel
                            itemId: page.vm.wishItemID
                            look: page.vm.look
                            isCompact: page.compact
                            reduceMotion: page.vm.reduceMotion
                        }
                    }
                    Loader {
                        active: page.vm.canBuyText.length > 0
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: item ? Math.min(item.implicitWidth, parent.width) : 0
                        sourceComponent: QuietChipButton {
                            id: canBuyChip
                            objectName: "award.canBuy"
                            text: page.vm.canBuyText
                            symbol: "bag.fill"
                            opacity: page.vm.isCanBuyShown ? 1 : 0
                            Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.OutQuad } }
                            Component.onCompleted: page.vm.canBuyChipAppeared()
                            background: SurfaceShape {
                                shape: SurfaceShape.Capsule
                                fill: VLPalette.withOpacity(VLPalette.night, 0.8)
                                FocusRing { target: canBuyChip }
                            }
                            onClicked: page.vm.openWish()
                        }
                    }
                }
            }

            // Where the video shows between the cards and the action card: while it loads,
            // when it failed or when there is none, the words say so here, on no card.
            Item {
                id: stage
                objectName: "award.videoStage"
                width: parent.width
                readonly property real free: scroller.height - content.topPadding - cards.height - content.spacing
                height: Math.max(videoStatus.visible ? videoStatus.height + 24 : 0, free)

                Item {
                    id: videoStatus
                    visible: page.vm.videoState !== 2 || !page.vm.hasPlayer
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 48, 520)
                    height: loading.visible ? loading.height : noVideo.visible ? noVideo.height : failure.height

                    Column {
                        id: loading
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: page.vm.videoState <= 1
                        spacing: 10
                        BusyIndicator {
                            anchors.horizontalCenter: parent.horizontalCenter
                            running: parent.visible
                            palette.dark: "white"
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "Loading your award…"
                            textFormat: Text.PlainText
                            color: "white"
                            font.family: AppTheme.roundedFamily
                            font.pixelSize: 15
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }

                    Text {
                        id: noVideo
                        width: parent.width
                        visible: page.vm.videoState === 2 && !page.vm.hasPlayer
                        horizontalAlignment: Text.AlignHCenter
                        text: "No video available."
                        textFormat: Text.PlainText
                        color: VLPalette.foreground
                        font.family: AppTheme.roundedFamily
                        font.pixelSize: 17
                        wrapMode: Text.WordWrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }

                    Column {
                        id: failure
                        width: parent.width
                        visible: page.vm.videoState === 3
                        spacing: 8
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: "Couldn’t load your award video."
                            textFormat: Text.PlainText
                            color: VLPalette.foreground
                            font.family: AppTheme.roundedFamily
                            font.pixelSize: 17
                            font.bold: true
                            wrapMode: Text.WordWrap
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: page.vm.failureMessage
                            textFormat: Text.PlainText
                            color: VLPalette.foregroundDim
                            font.family: AppTheme.roundedFamily
                            font.pixelSize: 13
                            wrapMode: Text.WordWrap
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                }
            }
        }

        // Where the news group's bottom meets the bottom edge; 0 while it is in view at the top.
        readonly property real newsTarget: Math.max(0, Math.min(contentHeight - height,
            content.topPadding + newsGroup.y + newsGroup.height - height))
        // Without motion the news is held in view while the cards still settle, until the child scrolls.
        property bool holdsNews: false
        Binding on contentY {
            when: scroller.holdsNews
            value: scroller.newsTarget
            restoreMode: Binding.RestoreNone
        }
        onMovementStarted: holdsNews = false
        NumberAnimation { id: scrollAnimation; target: scroller; property: "contentY"; duration: 500; easing.type: Easing.InOutQuad }
        // Brings the news group into view aligned to the bottom edge; nothing moves when it is in view.
        function scrollToNews(animated) {
            if (animated) {
                scrollAnimation.to = newsTarget
                if (newsTarget > contentY)
                    scrollAnimation.restart()
            } else {
                holdsNews = true
            }
        }
    }
    Connections {
        target: page.vm
        function onScrollToNews(animated) { scroller.scrollToNews(animated) }
    }

    // ---- the ways out ----
    // Regular windows keep Finish apart from the other two in one row. Where that row does
    // not fit even with narrower sides, Fly again takes a row of its own above Finish and
    // Mission Review, whose label narrows as it must. The compact layout stands the three
    // one above another.
    Item {
        id: actions
        objectName: "award.actions"
        readonly property real inner: width - 36
        // What the one row lacks, shared by its three buttons, whose sides may narrow from 32 to 20.
        readonly property real rowShortfall: Math.max(0, finish.implicitWidth + review.implicitWidth
                                                         + flyAgain.implicitWidth + 24 - inner) / 3
        readonly property int rows: page.compact ? 3 : rowShortfall <= 24 ? 1 : 2
        x: (page.width - width) / 2
        width: page.width - (page.compact ? 32 : 48)
        height: buttons.height + 36
        y: page.height - (page.compact ? 8 : 16) - height
        AwardCardSurface { anchors.fill: parent; onNavy: false }
        Item {
            id: buttons
            x: 18; y: 18
            width: actions.inner
            height: actions.rows * 64 + (actions.rows - 1) * 10
            HeroButton {
                id: flyAgain
                objectName: "award.flyAgain"
                width: actions.rows === 1 ? implicitWidth - actions.rowShortfall : parent.width
                x: parent.width - width
                text: "Fly again"
                contentItem: AwardButtonLabel { text: "Fly again"; leadingRocket: true; color: VLPalette.onGold }
                onClicked: page.vm.flyAgain()
            }
            SecondaryButton {
                id: review
                objectName: "award.missionReview"
                width: actions.rows === 3 ? parent.width
                     : actions.rows === 2 ? Math.min(implicitWidth, parent.width - finish.width - 10)
                     : implicitWidth - actions.rowShortfall
                x: actions.rows === 1 ? flyAgain.x - 12 - width : parent.width - width
                y: actions.rows === 1 ? 0 : 74
                text: "Mission Review"
                contentItem: AwardButtonLabel { text: "Mission Review"; trailingSymbol: "arrowshape.forward.fill" }
                onClicked: page.vm.showMissionReview()
            }
            QuietButton {
                id: finish
                objectName: "award.finish"
                // The keys start on the way back to the launch pad, wherever the layout puts it.
                FocusRoad.first: true
                // Beside Mission Review it keeps its word whole and leaves the rest to it.
                width: actions.rows === 3 ? parent.width
                     : actions.rows === 2 ? Math.min(implicitWidth, Math.max(finishLabel.snugWidth + leftPadding + rightPadding,
                                                                             parent.width - 10 - review.implicitWidth))
                     : implicitWidth - actions.rowShortfall
                y: actions.rows === 1 ? 0 : actions.rows === 2 ? 74 : 148
                text: "Finish"
                contentItem: AwardButtonLabel { id: finishLabel; text: "Finish"; leadingSymbol: "arrowshape.backward.fill"; color: finish.down ? VLPalette.foreground : VLPalette.foregroundDim }
                onClicked: page.vm.finish()
            }
        }
    }

    // Escape does what "Finish" does.
    function handleEscape() { page.vm.finish() }

    // The keys that scroll the page (the root view does it) end the news hold, as a drag does.
    Keys.onPressed: (event) => {
        if ([Qt.Key_Up, Qt.Key_Down, Qt.Key_PageUp, Qt.Key_PageDown, Qt.Key_Home, Qt.Key_End].indexOf(event.key) >= 0)
            scroller.holdsNews = false
        event.accepted = false
    }

    // ---- over everything ----
    CelebrationView {
        anchors.fill: parent
        look: page.vm.entranceCelebration
        trigger: page.vm.entranceTick
        reduceMotion: page.vm.reduceMotion
    }
    CelebrationView {
        anchors.fill: parent
        look: page.vm.popperCelebration
        trigger: page.vm.popTick
        reduceMotion: page.vm.reduceMotion
    }
    CameraFlash {
        anchors.fill: parent
        trigger: page.vm.postcardTick
        reduceMotion: page.vm.reduceMotion
    }
}
