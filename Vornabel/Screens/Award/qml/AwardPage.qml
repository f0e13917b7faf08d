import QtQuick
import QtQuick.Controls.Basic
import QtMultimedia
import Vornabel

// The award screen: the award video over the whole window, a column of cards
// over it and the three ways out. Compact windows scroll the cards above a
// fixed action card; regular ones keep the cards at the top.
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

    // ---- the video layer ----
    Item {
        id: videoLayer
        anchors.fill: parent

        Column {
            anchors.centerIn: parent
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
            }
        }

        // The player exists only once there is a video to play.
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

        Text {
            anchors.centerIn: parent
            visible: page.vm.videoState === 2 && !page.vm.hasPlayer
            text: "No video available."
            textFormat: Text.PlainText
            color: VLPalette.foreground
            font.family: AppTheme.roundedFamily
            font.pixelSize: 17
        }

        Column {
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 520)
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
            }
        }
    }

    // ---- the content column ----
    readonly property real cardWidth: compact ? width - 32 : Math.min(520, width - 48)

    Component {
        id: cardColumn
        Column {
            spacing: page.compact ? 12 : 24
            width: page.cardWidth
            property alias newsGroup: newsGroup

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

            // The news group, also the anchor of the compact layout's scroll.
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
                    sourceComponent: QuietChipButton {
                        text: page.vm.canBuyText
                        symbol: "bag.fill"
                        opacity: page.vm.isCanBuyShown ? 1 : 0
                        Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.OutQuad } }
                        Component.onCompleted: page.vm.canBuyChipAppeared()
                        background: SurfaceShape {
                            shape: SurfaceShape.Capsule
                            fill: VLPalette.withOpacity(VLPalette.night, 0.8)
                        }
                        onClicked: page.vm.openWish()
                    }
                }
            }
        }
    }

    // Compact: the cards scroll above a fixed action card.
    Flickable {
        id: scroller
        visible: page.compact
        x: 16
        y: 16
        width: page.width - 32
        height: actionsCompact.y - 12 - y
        contentWidth: width
        contentHeight: compactCards.item ? compactCards.item.height + 24 : 0
        clip: true
        boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
        Loader {
            id: compactCards
            active: page.compact
            sourceComponent: cardColumn
        }
        NumberAnimation { id: scrollAnimation; target: scroller; property: "contentY"; duration: 500; easing.type: Easing.InOutQuad }
        function scrollToNews(animated) {
            if (!compactCards.item)
                return
            const news = compactCards.item.newsGroup
            const target = Math.max(0, Math.min(contentHeight - height, news.y + news.height - height))
            if (animated) {
                scrollAnimation.to = target
                scrollAnimation.restart()
            } else {
                contentY = target
            }
        }
    }
    Connections {
        target: page.vm
        function onScrollToNews(animated) { scroller.scrollToNews(animated) }
    }

    // Regular: the cards at the top.
    Loader {
        active: !page.compact
        anchors.horizontalCenter: parent.horizontalCenter
        y: 40
        sourceComponent: cardColumn
    }

    // ---- the ways out ----
    Item {
        id: actionsCompact
        visible: page.compact
        x: 16
        width: page.width - 32
        height: compactButtons.implicitHeight + 36
        y: page.height - 8 - height
        AwardCardSurface { anchors.fill: parent; onNavy: false }
        Column {
            id: compactButtons
            x: 18; y: 18
            width: parent.width - 36
            spacing: 10
            HeroButton {
                width: parent.width
                text: "Fly again"
                contentItem: AwardButtonLabel { text: "Fly again"; leadingRocket: true; color: VLPalette.onGold }
                onClicked: page.vm.flyAgain()
            }
            SecondaryButton {
                width: parent.width
                text: "Mission Review"
                contentItem: AwardButtonLabel { text: "Mission Review"; trailingSymbol: "arrowshape.forward.fill" }
                onClicked: page.vm.showMissionReview()
            }
            QuietButton {
                id: finishCompact
                width: parent.width
                text: "Finish"
                contentItem: AwardButtonLabel { text: "Finish"; leadingSymbol: "arrowshape.backward.fill"; color: finishCompact.down ? VLPalette.foreground : VLPalette.foregroundDim }
                onClicked: page.vm.finish()
            }
        }
    }
    Item {
        visible: !page.compact
        anchors.horizontalCenter: parent.horizontalCenter
        width: page.width - 48
        height: 64 + 36
        y: page.height - 16 - height
        AwardCardSurface { anchors.fill: parent; onNavy: false }
        Row {
            x: 18
            anchors.verticalCenter: parent.verticalCenter
            QuietButton {
                id: finishRegular
                text: "Finish"
                contentItem: AwardButtonLabel { text: "Finish"; leadingSymbol: "arrowshape.backward.fill"; color: finishRegular.down ? VLPalette.foreground : VLPalette.foregroundDim }
                onClicked: page.vm.finish()
            }
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 18
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12
            SecondaryButton {
                text: "Mission Review"
                contentItem: AwardButtonLabel { text: "Mission Review"; trailingSymbol: "arrowshape.forward.fill" }
                onClicked: page.vm.showMissionReview()
            }
            HeroButton {
                text: "Fly again"
                contentItem: AwardButtonLabel { text: "Fly again"; leadingRocket: true; color: VLPalette.onGold }
                onClicked: page.vm.flyAgain()
            }
        }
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
