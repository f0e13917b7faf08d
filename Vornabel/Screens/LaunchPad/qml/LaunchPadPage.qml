import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Vornabel

// One explorer's home: the avatar and name, the journey, the chips, the wish,
// the mission setup and the way to launch. A new explorer sees a name card,
// the setup and "Cancel" and "Save" instead.
Item {
    id: page
    required property QtObject viewModel
    readonly property string navigationTitle: viewModel.name
    property bool compact: AppTheme.isCompactLayout
    property bool isAvatarPressed: false
    readonly property real margin: compact ? 16 : 28

    LookBackdrop { anchors.fill: parent; look: page.viewModel.look }

    Flickable {
        id: scroller
        anchors.top: parent.top
        anchors.bottom: launchBar.visible ? launchBar.top : parent.bottom
        width: parent.width
        contentHeight: content.implicitHeight + 2 * page.margin
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Item {
            id: content
            x: page.margin
            y: page.margin
            width: scroller.width - 2 * page.margin
            implicitHeight: page.viewModel.isNewProfile ? newLayout.implicitHeight : mainColumn.implicitHeight

            // ---- an existing explorer ----
            Column {
                id: mainColumn
                visible: !page.viewModel.isNewProfile
                width: Math.min(620, content.width)
                x: (content.width - width) / 2
                spacing: page.compact ? 16 : 24

                Item {
                    width: parent.width
                    height: closeButton.height
                    QuietCircleButton {
                        id: closeButton
                        objectName: "launchPad.close"
                        symbol: "chevron.left"
                        Accessible.name: "Close"
                        onClicked: page.viewModel.close()
                    }
                    QuietChipButton {
                        objectName: "launchPad.trophies"
                        anchors.left: closeButton.right
                        anchors.leftMargin: 4
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Trophies"
                        symbol: "trophy.fill"
                        onClicked: page.viewModel.showTrophies()
                    }
                    QuietChipButton {
                        objectName: "launchPad.grownUps"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Grown-ups"
                        symbol: "gearshape.fill"
                        onClicked: page.viewModel.showGrownUps()
                    }
                }

                LaunchPadAvatar {
                    objectName: "launchPad.avatar"
                    anchors.horizontalCenter: parent.horizontalCenter
                    size: page.compact ? 118 : 140
                    look: page.viewModel.look
                    pressed: page.isAvatarPressed
                    accessibleName: page.viewModel.avatarLabel
                    accessibleHint: page.viewModel.avatarHint
                    onTapped: page.tapAvatar()
                }

                Column {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 4
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(360, implicitWidth)
                        text: page.viewModel.shownName
                        textFormat: Text.PlainText
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                        color: VLPalette.foreground
                        font.family: AppTheme.roundedFamily
                        font.weight: Font.Black
                        font.pixelSize: page.compact ? 26 : 30
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Math.floor(font.pixelSize * 0.6)
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        horizontalAlignment: Text.AlignHCenter
                    }
                    ExplorerTitle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: page.viewModel.title.length > 0
                        titleText: page.viewModel.title
                        size: page.compact ? 13 : 15
                    }
                }

                Text {
                    width: parent.width
                    text: page.viewModel.headline
                    textFormat: Text.PlainText
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    color: VLPalette.mint
                    font.family: AppTheme.roundedFamily
                    font.bold: true
                    font.pixelSize: page.compact ? 15 : 17
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }

                Item {
                    width: parent.width
                    height: planetRow.implicitHeight + 2 * inset
                    readonly property real inset: page.compact ? 12 : 16
                    CardOutline { anchors.fill: parent }
                    PlanetRow {
                        id: planetRow
                        x: parent.inset
                        y: parent.inset
                        width: parent.width - 2 * parent.inset
                        compact: page.compact
                        planets: page.viewModel.planets
                    }
                }

                Column {
                    width: parent.width
                    spacing: 8
                    ChipFlow {
                        width: parent.width
                        spacing: 8
                        isCentered: true
                        GlassChip {
                            text: page.viewModel.factsChip
                            tint: VLPalette.foregroundDim
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                        Item {
                            implicitWidth: coins.implicitWidth + 28
                            implicitHeight: 34
                            width: implicitWidth
                            height: implicitHeight
                            SurfaceShape {
                                anchors.fill: parent
                                shape: SurfaceShape.Capsule
                                fill: VLPalette.glass
                                stroke: VLPalette.glassStrong
                                strokeWidth: 1
                            }
                            CoinAmount {
                                id: coins
                                anchors.centerIn: parent
                                coins: page.viewModel.balance
                                glyphSize: page.compact ? 14 : 16
                                color: VLPalette.gold
                                font.bold: true
                                font.pixelSize: 14
                            }
                        }
                        LevelChip {
                            objectName: "launchPad.level"
                            answers: page.viewModel.pilotAnswers
                            isCompact: page.compact
                        }
                        GlassChip {
                            visible: page.viewModel.lastMissionText.length > 0
                            text: page.viewModel.lastMissionText
                            tint: VLPalette.foregroundDim
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                    ExpendablesRow {
                        width: parent.width
                        compact: page.compact
                        chips: page.viewModel.funChips
                        onTapped: (itemID) => page.viewModel.tapFunChip(itemID)
                    }
                }

                LaunchPadWishCard {
                    objectName: "launchPad.wish"
                    visible: page.viewModel.wish.name !== undefined
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(520, parent.width)
                    compact: page.compact
                    wish: page.viewModel.wish
                    look: page.viewModel.look
                    onTapped: page.viewModel.openWish()
                }

                MissionSetupCard {
                    width: parent.width
                    compact: page.compact
                    viewModel: page.viewModel
                }

                // Launch Mission stands above the other two where the three do not fit on one line.
                Item {
                    visible: !page.compact
                    width: parent.width
                    implicitHeight: actions.implicitHeight + 8
                    GridLayout {
                        id: actions
                        readonly property bool narrow:
                            starMapButton.implicitWidth + shopButton.implicitWidth + launchButton.implicitWidth
                            + 2 * columnSpacing > parent.width
                        y: 8
                        anchors.horizontalCenter: parent.horizontalCenter
                        columns: narrow ? 2 : 3
                        columnSpacing: 16
                        rowSpacing: 14
                        SecondaryButton {
                            id: starMapButton
                            objectName: "launchPad.starMap"
                            Layout.row: actions.narrow ? 1 : 0
                            Layout.column: 0
                            text: "Star Map"
                            onClicked: page.viewModel.showStarMap()
                        }
                        SecondaryButton {
                            id: shopButton
                            objectName: "launchPad.shop"
                            Layout.row: actions.narrow ? 1 : 0
                            Layout.column: 1
                            text: "Shop"
                            contentItem: SymbolButtonLabel { text: "Shop"; symbol: "bag.fill" }
                            onClicked: page.viewModel.showShop()
                        }
                        HeroButton {
                            id: launchButton
                            objectName: "launchPad.launch"
                            Layout.row: 0
                            Layout.column: actions.narrow ? 0 : 2
                            Layout.columnSpan: actions.narrow ? 2 : 1
                            Layout.alignment: Qt.AlignHCenter
                            text: "Launch Mission"
                            contentItem: SymbolButtonLabel { text: "Launch Mission"; color: VLPalette.onGold; leading: rocketGlyph }
                            onClicked: page.viewModel.launch()
                        }
                    }
                }
            }

            // ---- a new explorer ----
            Item {
                id: newLayout
                visible: page.viewModel.isNewProfile
                width: content.width
                // The buttons card stands beside the cards while they keep a readable width, else under them.
                readonly property bool sideBySide: !page.compact && width - buttonsCard.width - 24 >= 360
                implicitHeight: page.compact ? newColumn.implicitHeight
                              : sideBySide ? Math.max(newColumn.implicitHeight, buttonsCard.height)
                              : newColumn.implicitHeight + 28 + buttonsCard.height

                Column {
                    id: newColumn
                    width: newLayout.sideBySide ? parent.width - buttonsCard.width - 24 : parent.width
                    spacing: 20

                    Item {
                        id: nameCard
                        width: parent.width
                        height: nameColumn.implicitHeight + 36
                        SoftShadow {
                            x: -12
                            y: -12 + 8
                            width: nameCard.width + 24
                            height: nameCard.height + 24
                            blur: 12
                            cornerRadius: 28
                            color: Qt.rgba(0, 0, 0, 0.2)
                        }
                        CardOutline { anchors.fill: parent }
                        Column {
                            id: nameColumn
                            x: 18
                            y: 18
                            width: parent.width - 36
                            spacing: 16
                            LaunchPadAvatar {
                                objectName: "launchPad.avatar"
                                anchors.horizontalCenter: parent.horizontalCenter
                                size: 140
                                look: page.viewModel.look
                                pressed: page.isAvatarPressed
                                accessibleName: page.viewModel.avatarLabel
                                accessibleHint: page.viewModel.avatarHint
                                onTapped: page.tapAvatar()
                            }
                            VornabelTextField {
                                objectName: "launchPad.name"
                                // A new explorer starts with its name.
                                FocusRoad.first: true
                                width: parent.width
                                title: "Player Name"
                                fontSize: 20
                                textAlignment: Text.AlignHCenter
                                text: page.viewModel.name
                                onTextEdited: (text) => page.viewModel.name = text
                            }
                        }
                    }
                    MissionSetupCard {
                        width: parent.width
                        compact: page.compact
                        viewModel: page.viewModel
                    }
                }

                Item {
                    id: buttonsCard
                    visible: !page.compact
                    x: newLayout.sideBySide ? parent.width - width : (parent.width - width) / 2
                    y: newLayout.sideBySide ? 0 : newColumn.implicitHeight + 28
                    width: buttons.implicitWidth + 36
                    height: buttons.implicitHeight + 36
                    SoftShadow {
                        x: -14
                        y: -14 + 10
                        width: buttonsCard.width + 28
                        height: buttonsCard.height + 28
                        blur: 14
                        cornerRadius: 28
                        color: Qt.rgba(0, 0, 0, 0.18)
                    }
                    CardOutline { anchors.fill: parent }
                    NewExplorerButtons {
                        id: buttons
                        anchors.centerIn: parent
                        viewModel: page.viewModel
                    }
                }
            }
        }
    }

    // The compact layout's bar at the bottom.
    Item {
        id: launchBar
        visible: page.compact
        anchors.bottom: parent.bottom
        width: parent.width
        height: barColumn.implicitHeight + 24
        SoftShadow {
            x: -16
            y: -16 - 4
            width: launchBar.width + 32
            height: launchBar.height + 32
            blur: 16
            color: Qt.rgba(0, 0, 0, 0.35)
        }
        BackdropBarBackground {
            anchors.fill: parent
            look: page.viewModel.look
            screenSize: Qt.size(page.width, page.height)
        }
        Column {
            id: barColumn
            anchors.centerIn: parent
            spacing: 10
            HeroButton {
                visible: !page.viewModel.isNewProfile
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Launch Mission"
                contentItem: SymbolButtonLabel { text: "Launch Mission"; color: VLPalette.onGold; leading: rocketGlyph }
                onClicked: page.viewModel.launch()
            }
            Row {
                visible: !page.viewModel.isNewProfile
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 12
                SecondaryButton { text: "Star Map"; onClicked: page.viewModel.showStarMap() }
                SecondaryButton {
                    text: "Shop"
                    contentItem: SymbolButtonLabel { text: "Shop"; symbol: "bag.fill" }
                    onClicked: page.viewModel.showShop()
                }
            }
            NewExplorerButtons {
                visible: page.viewModel.isNewProfile
                anchors.horizontalCenter: parent.horizontalCenter
                viewModel: page.viewModel
            }
        }
    }

    // Each shower fired plays over the whole screen; nothing shows between showers.
    MeteorShowerView {
        objectName: "launchPad.meteors"
        anchors.fill: parent
        trigger: page.viewModel.meteorTick
    }

    Component {
        id: rocketGlyph
        RocketGlyph { width: 24; height: 24; bodyColor: "#1A0A00"; windowColor: "#FFD24A" }
    }

    Timer {
        id: avatarRelease
        interval: 120
        onTriggered: { page.isAvatarPressed = false; page.viewModel.tapAvatar() }
    }
    function tapAvatar() {
        page.isAvatarPressed = true
        avatarRelease.restart()
    }

    // Escape is the page's own way out: "Cancel" for a new explorer, else the close button.
    function handleEscape() {
        if (page.viewModel.isNewProfile) page.viewModel.cancel()
        else page.viewModel.close()
    }

    Component.onCompleted: page.viewModel.appeared()
}
