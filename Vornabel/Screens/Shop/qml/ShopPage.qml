import QtQuick
import QtQuick.Controls.Basic
import Vornabel

// Where a child spends coins: the top bar, the preview card that tries the
// selection on with the one action that fits it, the shelf chips and the
// shelves. Buying asks first. The screen sits on the backdrop being tried on.
Item {
    id: page
    required property QtObject viewModel
    readonly property string navigationTitle: "Shop"
    // A small window takes the compact layout, so the shelves keep room under the preview.
    property bool compact: AppTheme.isCompactLayout || Math.min(width, height) < 560
    property bool reduceMotion: AppEnvironment.reduceMotion
    readonly property real side: compact ? 16 : 28

    // ---- the backdrop of the look being tried on, cross-fading when it changes ----
    LookBackdrop {
        anchors.fill: parent
        look: page.viewModel.previewLook
    }
    LookBackdrop {
        id: fadingBackdrop
        anchors.fill: parent
        opacity: 0
        NumberAnimation on opacity { id: fadeOut; running: false; from: 1; to: 0; duration: 350; easing.type: Easing.InOutQuad }
    }
    property look shownLook
    readonly property string backdropId: viewModel.backdropItemId
    onBackdropIdChanged: {
        if (!page.reduceMotion) {
            fadingBackdrop.look = page.shownLook
            fadeOut.restart()
        }
        page.shownLook = page.viewModel.previewLook
    }
    Component.onCompleted: {
        page.shownLook = page.viewModel.previewLook
        page.viewModel.appeared()
    }

    Column {
        id: content
        width: page.compact ? page.width : Math.min(820, page.width)
        height: page.height
        x: (page.width - width) / 2
        // The purchase question stands alone over the backdrop.
        visible: !page.viewModel.isConfirmingPurchase

        // ---- header: top bar, preview card, shelf chips ----
        Column {
            id: header
            x: page.side
            width: content.width - 2 * page.side
            topPadding: page.compact ? 8 : 20
            bottomPadding: 10
            spacing: page.compact ? 12 : 16

            Item {
                width: parent.width
                height: closeButton.height
                Text {
                    anchors.centerIn: parent
                    text: "Shop"
                    textFormat: Text.PlainText
                    color: VLPalette.foreground
                    font.family: AppTheme.roundedFamily
                    font.pixelSize: page.compact ? 22 : 26
                    font.weight: Font.Black
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                QuietCircleButton {
                    id: closeButton
                    objectName: "shop.close"
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "chevron.left"
                    Accessible.name: "Close"
                    onClicked: page.viewModel.close()
                }
                Item {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: coins.implicitWidth + 28
                    height: 34
                    SurfaceShape {
                        anchors.fill: parent
                        shape: SurfaceShape.Capsule
                        fill: VLPalette.withOpacity(VLPalette.gold, 0.12)
                        stroke: VLPalette.withOpacity(VLPalette.gold, 0.35)
                        strokeWidth: 1
                    }
                    CoinAmount {
                        id: coins
                        objectName: "shop.balance"
                        anchors.centerIn: parent
                        coins: page.viewModel.balance
                        glyphSize: page.compact ? 14 : 16
                        color: VLPalette.gold
                        font.bold: true
                        font.pixelSize: 14
                    }
                }
            }

            // ---- the preview card ----
            Item {
                id: card
                width: parent.width
                height: cardRow.height + 2 * pad
                readonly property real pad: page.compact ? 14 : 20
                SoftShadow {
                    x: -14
                    y: 10 - 14
                    width: parent.width + 28
                    height: parent.height + 28
                    blur: 14
                    cornerRadius: 28
                    color: Qt.rgba(0, 0, 0, 0.18)
                }
                CardOutline { anchors.fill: parent }
                Row {
                    id: cardRow
                    x: card.pad
                    y: card.pad
                    width: card.width - 2 * card.pad
                    spacing: page.compact ? 16 : 24

                    Item {
                        id: stageBox
                        anchors.verticalCenter: parent.verticalCenter
                        readonly property real stageSize: page.compact ? 100 : 150
                        width: stageSize + 2 * (page.compact ? 4 : 8)
                        height: width
                        Accessible.role: Accessible.Graphic
                        Accessible.name: page.viewModel.previewLabel
                        ShopPreviewStage {
                            objectName: "shop.stage"
                            anchors.centerIn: parent
                            slot: page.viewModel.previewSlot
                            look: page.viewModel.previewLook
                            size: stageBox.stageSize
                            reduceMotion: page.reduceMotion
                        }
                    }

                    Column {
                        id: info
                        anchors.verticalCenter: parent.verticalCenter
                        width: cardRow.width - stageBox.width - cardRow.spacing
                        spacing: page.compact ? 4 : 6

                        Text {
                            objectName: "shop.name"
                            width: parent.width
                            text: page.viewModel.shownName
                            textFormat: Text.PlainText
                            color: VLPalette.foreground
                            font.family: AppTheme.roundedFamily
                            font.pixelSize: page.compact ? 19 : 24
                            font.weight: Font.Black
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: Math.round(font.pixelSize * 0.7)
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                        ExplorerTitle {
                            visible: page.viewModel.previewTitle.length > 0
                            titleText: page.viewModel.previewTitle
                            size: page.compact ? 11 : 13
                            width: Math.min(implicitWidth, parent.width)
                        }

                        // ---- state area ----
                        Item { width: 1; height: page.compact ? 4 : 8 }
                        Row {
                            visible: !page.viewModel.hasSelection && page.viewModel.recentPurchase.length > 0
                            spacing: 6
                            SymbolIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                width: page.compact ? 15 : 18
                                height: width
                                name: "sparkles"
                                color: VLPalette.mint
                            }
                            Text {
                                objectName: "shop.recentPurchase"
                                anchors.verticalCenter: parent.verticalCenter
                                text: page.viewModel.recentPurchase
                                textFormat: Text.PlainText
                                color: VLPalette.mint
                                font.family: AppTheme.roundedFamily
                                font.pixelSize: page.compact ? 15 : 18
                                font.bold: true
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                            }
                        }
                        Text {
                            objectName: "shop.hint"
                            visible: !page.viewModel.hasSelection && page.viewModel.recentPurchase.length === 0
                            width: parent.width
                            text: "Tap anything to try it on."
                            textFormat: Text.PlainText
                            color: VLPalette.foregroundDim
                            font.family: AppTheme.roundedFamily
                            font.pixelSize: page.compact ? 14 : 16
                            font.weight: Font.DemiBold
                            wrapMode: Text.WordWrap
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                        Row {
                            visible: page.viewModel.hasSelection
                            spacing: 6
                            width: parent.width
                            Text {
                                id: selectionName
                                objectName: "shop.selectionName"
                                anchors.verticalCenter: parent.verticalCenter
                                width: Math.min(implicitWidth, parent.width - sparkles.width - 6)
                                text: page.viewModel.selectionName
                                textFormat: Text.PlainText
                                color: VLPalette.foreground
                                font.family: AppTheme.roundedFamily
                                font.pixelSize: page.compact ? 15 : 18
                                font.bold: true
                                maximumLineCount: 1
                                elide: Text.ElideRight
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: Math.round(font.pixelSize * 0.75)
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                            }
                            PriceSparkles {
                                id: sparkles
                                anchors.verticalCenter: parent.verticalCenter
                                visible: page.viewModel.selectionSparkles > 0
                                count: page.viewModel.selectionSparkles
                                size: page.compact ? 9 : 11
                            }
                        }
                        Row {
                            visible: page.viewModel.hasSelection && page.viewModel.stateLine.showsCoins
                            spacing: 6
                            CoinAmount {
                                anchors.verticalCenter: parent.verticalCenter
                                coins: page.viewModel.stateLine.coins
                                glyphSize: page.compact ? 13 : 15
                                color: VLPalette.gold
                                font.bold: true
                                font.pixelSize: page.compact ? 12 : 14
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                visible: page.viewModel.stateLine.held.length > 0
                                text: page.viewModel.stateLine.held
                                textFormat: Text.PlainText
                                color: VLPalette.mint
                                font.family: AppTheme.roundedFamily
                                font.pixelSize: page.compact ? 12 : 14
                                font.bold: true
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                            }
                        }
                        Text {
                            objectName: "shop.stateLine"
                            visible: page.viewModel.hasSelection && !page.viewModel.stateLine.showsCoins
                            width: parent.width
                            text: page.viewModel.stateLine.text
                            textFormat: Text.PlainText
                            color: page.viewModel.stateLine.tint === "gold" ? VLPalette.gold
                                 : page.viewModel.stateLine.tint === "mint" ? VLPalette.mint : VLPalette.foregroundDim
                            font.family: AppTheme.roundedFamily
                            font.pixelSize: page.compact ? 12 : 14
                            font.bold: true
                            wrapMode: Text.WordWrap
                            maximumLineCount: 2
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: Math.round(font.pixelSize * 0.8)
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }

                        // ---- action area ----
                        Item { width: 1; height: page.compact ? 4 : 8 }
                        Item {
                            id: actionArea
                            width: page.compact ? parent.width : Math.min(320, parent.width)
                            height: page.compact ? 60 : 64
                            readonly property string status: page.viewModel.status

                            HeroButton {
                                objectName: "shop.buy"
                                visible: actionArea.status === "price"
                                width: parent.width
                                height: parent.height
                                text: page.viewModel.actionText
                                contentItem: SymbolButtonLabel {
                                    text: page.viewModel.actionText
                                    color: VLPalette.onGold
                                    leading: coinLeading
                                }
                                onClicked: page.viewModel.performPrimaryAction()
                            }
                            HeroButton {
                                objectName: "shop.saveFor"
                                visible: actionArea.status === "needMore"
                                width: parent.width
                                height: parent.height
                                text: page.viewModel.actionText
                                contentItem: SymbolButtonLabel {
                                    text: page.viewModel.actionText
                                    symbol: "star.fill"
                                    color: VLPalette.onGold
                                }
                                onClicked: page.viewModel.performPrimaryAction()
                            }
                            SecondaryButton {
                                objectName: "shop.stopSaving"
                                visible: actionArea.status === "saving"
                                width: parent.width
                                height: parent.height
                                text: page.viewModel.actionText
                                onClicked: page.viewModel.performPrimaryAction()
                            }
                            HeroButton {
                                objectName: "shop.wear"
                                visible: actionArea.status === "owned"
                                width: parent.width
                                height: parent.height
                                text: page.viewModel.actionText
                                contentItem: SymbolButtonLabel {
                                    text: page.viewModel.actionText
                                    symbol: "checkmark"
                                    color: VLPalette.onGold
                                }
                                onClicked: page.viewModel.performPrimaryAction()
                            }
                            Row {
                                objectName: "shop.actionLabel"
                                visible: actionArea.status === "locked" || actionArea.status === "full"
                                         || actionArea.status === "wearing"
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width
                                spacing: 8
                                readonly property color tint: actionArea.status === "locked" ? VLPalette.foreground : VLPalette.mint
                                SymbolIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: page.compact ? 17 : 20
                                    height: width
                                    name: actionArea.status === "locked" ? "lock.fill" : "checkmark.circle.fill"
                                    color: parent.tint
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: parent.width - 28
                                    text: page.viewModel.actionText
                                    textFormat: Text.PlainText
                                    color: parent.tint
                                    font.family: AppTheme.roundedFamily
                                    font.pixelSize: page.compact ? 17 : 20
                                    font.bold: true
                                    maximumLineCount: 1
                                    fontSizeMode: Text.HorizontalFit
                                    minimumPixelSize: Math.round(font.pixelSize * 0.8)
                                    Accessible.role: Accessible.StaticText
                                    Accessible.name: text
                                }
                            }
                        }
                    }
                }

                // A celebration tried on plays over the card, again at every tap.
                Item {
                    anchors.fill: parent
                    clip: true
                    visible: page.viewModel.celebrationItemId.length > 0
                    CelebrationView {
                        anchors.fill: parent
                        look: ShopCards.celebrationLook(page.viewModel.celebrationItemId)
                        trigger: page.viewModel.selectionCount
                        isStill: page.reduceMotion
                        playsOnAppear: true
                        drawsStarCloud: true
                        reduceMotion: page.reduceMotion
                    }
                }
            }
        }

        ShopShelves {
            id: shelves
            width: content.width
            height: content.height - header.height
            viewModel: page.viewModel
            isCompact: page.compact
        }
    }

    Component {
        id: coinLeading
        CoinGlyph {
            width: page.compact ? 20 : 24
            height: width
        }
    }

    AlertBox {
        objectName: "shop.alert"
        anchors.fill: parent
        open: page.viewModel.isConfirmingPurchase
        title: page.viewModel.alertTitle
        message: page.viewModel.alertMessage
        buttons: [
            { text: "Buy", role: "default" },
            { text: "Cancel", role: "cancel" }
        ]
        onButtonClicked: (index) => index === 0 ? page.viewModel.confirmPurchase() : page.viewModel.cancelPurchase()
    }

    // Buying or wearing leaves no button where the action stood, in the preview or on the
    // card: the keys go back to the card it was for (once the question has given them back),
    // not to the top of the shop or the card after it.
    readonly property bool actionShowsButton: ["price", "needMore", "saving", "owned"].indexOf(viewModel.status) >= 0
    onActionShowsButtonChanged: if (!actionShowsButton) {
        // Read now: the road moves the keys off the hidden button before the card is given them.
        const fromCard = page.keysOnACard()
        Qt.callLater(() => page.backToCard(fromCard))
    }
    function keysOnACard() {
        const focus = page.Window.activeFocusItem
        if (!focus || focus.objectName === "shop.cardAction") return false
        for (let p = focus; p; p = p.parent)
            if (p === shelves) return true
        return false
    }
    function backToCard(fromCard) {
        const card = shelves.chosenCard
        // A card pressed keeps the keys itself.
        if (!card || !card.visible || fromCard) return
        FocusRoad.give(card)
    }

    // Escape leaves the shop; while the purchase question holds the keys it answers "Cancel".
    function handleEscape() {
        page.viewModel.isConfirmingPurchase ? page.viewModel.cancelPurchase() : page.viewModel.close()
    }
}
