import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Vornabel

// The explorer's record room: pilot level, milestones, planets, repeatable and
// secret trophies, the video theater and the postcard album, with the video
// player and the enlarged postcard over them.
Item {
    id: page
    required property QtObject viewModel
    property bool isCompact: AppTheme.isCompactLayout
    property bool reduceMotion: AppEnvironment.reduceMotion
    readonly property string navigationTitle: "Trophy Case"
    readonly property int fade: reduceMotion ? 0 : 200
    // Once an overlay has faded in over the whole window, the column under it is out of sight.
    readonly property bool isCovered: (playerOverlay.active && playerOverlay.opacity === 1)
                                      || (postcardOverlay.active && postcardOverlay.opacity === 1)

    LookBackdrop {
        anchors.fill: parent
        look: page.viewModel.look
    }

    // The header: the title centred, the close button level with it at the leading edge.
    Item {
        id: header
        visible: !page.isCovered
        x: page.isCompact ? 16 : 28
        y: page.isCompact ? 8 : 20
        width: page.width - 2 * x
        height: Math.max(closeButton.height, titleText.height)
        Text {
            id: titleText
            anchors.centerIn: parent
            text: "Trophy Case"
            textFormat: Text.PlainText
            color: VLPalette.foreground
            font.family: AppTheme.roundedFamily
            font.pixelSize: page.isCompact ? 22 : 26
            font.weight: Font.Black
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        QuietCircleButton {
            id: closeButton
            objectName: "trophyCase.close"
            anchors.verticalCenter: parent.verticalCenter
            symbol: "chevron.left"
            Accessible.name: "Close"
            onClicked: page.viewModel.close()
        }
    }

    Flickable {
        id: scroller
        objectName: "trophyScroller"
        visible: !page.isCovered
        anchors.fill: parent
        anchors.topMargin: header.y + header.height + 10
        contentWidth: width
        contentHeight: column.height + 6 + (page.isCompact ? 28 : 44)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: column
            readonly property real inset: page.isCompact ? 16 : 28
            width: Math.min(820, scroller.width - 2 * inset)
            x: (scroller.width - width) / 2
            y: 6
            spacing: page.isCompact ? 24 : 32

            // 1. The pilot level.
            Item {
                id: levelCard
                objectName: "levelCard"
                width: column.width
                readonly property real padding: page.isCompact ? 14 : 20
                height: Math.max(ring.height, levelTexts.implicitHeight) + 2 * padding
                Accessible.role: Accessible.StaticText
                Accessible.name: page.viewModel.levelCardLabel
                CardOutline { anchors.fill: parent }
                Row {
                    x: levelCard.padding
                    y: levelCard.padding
                    width: levelCard.width - 2 * levelCard.padding
                    spacing: page.isCompact ? 14 : 20
                    AvatarRing {
                        id: ring
                        anchors.verticalCenter: parent.verticalCenter
                        look: page.viewModel.look
                        size: page.isCompact ? 76 : 100
                    }
                    Column {
                        id: levelTexts
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - ring.width - parent.spacing
                        spacing: 5
                        Text {
                            width: parent.width
                            text: page.viewModel.nameText
                            textFormat: Text.PlainText
                            color: VLPalette.foreground
                            font.family: AppTheme.roundedFamily
                            font.pixelSize: page.isCompact ? 20 : 24
                            font.weight: Font.Black
                            maximumLineCount: 1
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: Math.floor(font.pixelSize * 0.7)
                            elide: Text.ElideRight
                        }
                        Text {
                            objectName: "levelLine"
                            text: page.viewModel.levelLine
                            textFormat: Text.PlainText
                            color: VLPalette.gold
                            font.family: AppTheme.roundedFamily
                            font.pixelSize: page.isCompact ? 16 : 19
                            font.weight: Font.ExtraBold
                        }
                        LevelBar {
                            width: Math.min(260, parent.width)
                            barHeight: 7
                            progress: page.viewModel.levelProgress
                        }
                        Text {
                            width: parent.width
                            text: page.viewModel.nextLevelLine
                            textFormat: Text.PlainText
                            color: VLPalette.foregroundDim
                            font.family: AppTheme.roundedFamily
                            font.pixelSize: page.isCompact ? 12 : 14
                            font.weight: Font.DemiBold
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                        }
                        Row {
                            spacing: 6
                            SymbolIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                width: page.isCompact ? 13 : 15
                                height: width
                                name: "trophy.fill"
                                color: VLPalette.foreground
                            }
                            Text {
                                text: page.viewModel.trophyCountText
                                textFormat: Text.PlainText
                                color: VLPalette.foreground
                                font.family: AppTheme.roundedFamily
                                font.pixelSize: page.isCompact ? 13 : 15
                                font.bold: true
                            }
                        }
                    }
                }
            }

            // 2. Milestones.
            Column {
                width: column.width
                spacing: 10
                SectionHeader {
                    width: parent.width
                    isCompact: page.isCompact
                    title: "Milestones"
                    subtitle: "Each one is earned once."
                }
                AdaptiveGrid {
                    id: milestoneGrid
                    availableWidth: parent.width
                    minimumColumnWidth: page.isCompact ? 100 : 140
                    columnSpacing: 10
                    rowSpacing: 10
                    Repeater {
                        model: page.viewModel.milestones
                        delegate: TrophyTile {
                            required property var model
                            objectName: "milestone:" + model.id
                            width: milestoneGrid.cellWidth
                            height: implicitHeight
                            isCompact: page.isCompact
                            trophyId: model.id
                            name: model.name
                            detail: model.detail
                            isEarned: model.earned
                            spokenLabel: model.label
                        }
                    }
                }
            }

            // 3. Planets of the current table size.
            Column {
                width: column.width
                spacing: 10
                SectionHeader {
                    width: parent.width
                    isCompact: page.isCompact
                    title: "Planets"
                    subtitle: page.viewModel.planetsSubtitle
                }
                Item {
                    id: planetCard
                    width: parent.width
                    readonly property real padding: page.isCompact ? 14 : 18
                    readonly property real medal: page.isCompact ? 26 : 32
                    height: planetColumn.height + 2 * padding
                    CardOutline { anchors.fill: parent }
                    Column {
                        id: planetColumn
                        x: planetCard.padding
                        y: planetCard.padding
                        width: planetCard.width - 2 * planetCard.padding
                        spacing: 10
                        AdaptiveGrid {
                            id: planetGrid
                            anchors.horizontalCenter: parent.horizontalCenter
                            availableWidth: parent.width
                            minimumColumnWidth: planetCard.medal + 6
                            maximumColumnWidth: planetCard.medal + 16
                            columnSpacing: 6
                            rowSpacing: 8
                            Repeater {
                                model: page.viewModel.planets
                                delegate: Column {
                                    id: planet
                                    required property int number
                                    required property bool earned
                                    required property string label
                                    objectName: "planet:" + number
                                    width: planetGrid.cellWidth
                                    spacing: 3
                                    Accessible.role: Accessible.StaticText
                                    Accessible.name: label
                                    TrophyMedal {
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        symbol: "star.circle.fill"
                                        tier: 0
                                        size: planetCard.medal
                                        isEarned: planet.earned
                                    }
                                    Text {
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        text: String(planet.number)
                                        textFormat: Text.PlainText
                                        color: planet.earned ? VLPalette.foreground : VLPalette.foregroundFaint
                                        font.family: AppTheme.roundedFamily
                                        font.pixelSize: page.isCompact ? 10 : 12
                                        font.bold: true
                                    }
                                }
                            }
                        }
                        Text {
                            objectName: "otherPlanets"
                            visible: page.viewModel.otherPlanetsText.length > 0
                            width: parent.width
                            text: page.viewModel.otherPlanetsText
                            textFormat: Text.PlainText
                            color: VLPalette.foregroundDim
                            font.family: AppTheme.roundedFamily
                            font.pixelSize: page.isCompact ? 12 : 14
                            font.weight: Font.DemiBold
                            wrapMode: Text.Wrap
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                }
            }

            // 4. Again and Again.
            Column {
                width: column.width
                spacing: 10
                SectionHeader {
                    width: parent.width
                    isCompact: page.isCompact
                    title: "Again and Again"
                    subtitle: "Ten of a kind become one bigger trophy."
                }
                Repeater {
                    model: page.viewModel.repeatables
                    delegate: RepeatableCard {
                        required property var model
                        objectName: "repeatable:" + model.id
                        width: column.width
                        height: implicitHeight
                        isCompact: page.isCompact
                        name: model.name
                        detail: model.detail
                        symbol: model.symbol
                        count: model.count
                        countText: model.countText
                        spokenLabel: model.label
                    }
                }
            }

            // 5. Secrets.
            Column {
                width: column.width
                spacing: 10
                SectionHeader {
                    width: parent.width
                    isCompact: page.isCompact
                    title: "Secrets"
                    subtitle: "Surprises, hidden until you find them."
                }
                AdaptiveGrid {
                    id: secretGrid
                    availableWidth: parent.width
                    minimumColumnWidth: page.isCompact ? 100 : 140
                    columnSpacing: 10
                    rowSpacing: 10
                    Repeater {
                        model: page.viewModel.secrets
                        delegate: Loader {
                            id: secretCell
                            required property var model
                            objectName: "secret:" + model.id
                            width: secretGrid.cellWidth
                            sourceComponent: model.found ? foundSecret : hiddenSecret
                            Component {
                                id: foundSecret
                                // A hidden secret's row has no name or detail: the tile reads them once found.
                                TrophyTile {
                                    width: secretGrid.cellWidth
                                    height: implicitHeight
                                    isCompact: page.isCompact
                                    trophyId: secretCell.model.id
                                    name: secretCell.model.name ?? ""
                                    detail: secretCell.model.detail ?? ""
                                    isEarned: true
                                    spokenLabel: secretCell.model.label ?? ""
                                }
                            }
                            Component {
                                id: hiddenSecret
                                SecretTile {
                                    width: secretGrid.cellWidth
                                    height: implicitHeight
                                    isCompact: page.isCompact
                                }
                            }
                        }
                    }
                }
            }

            // 6. The video theater.
            Column {
                width: column.width
                spacing: 10
                SectionHeader {
                    objectName: "theaterHeader"
                    width: parent.width
                    isCompact: page.isCompact
                    title: "Video Theater"
                    subtitle: page.viewModel.theaterSubtitle
                }
                // Sized by what it shows, not by `visible`, which turns false while an overlay
                // hides the column: the column would shrink under the overlay and lose its place.
                Item {
                    readonly property bool shows: page.viewModel.theaterState === "loading"
                    visible: shows
                    width: parent.width
                    height: shows ? spinner.height + 40 : 0
                    BusyIndicator {
                        id: spinner
                        objectName: "theaterSpinner"
                        anchors.centerIn: parent
                        running: parent.visible
                        palette.dark: VLPalette.foreground
                    }
                }
                Item {
                    objectName: "theaterOffline"
                    readonly property bool shows: page.viewModel.theaterState === "unavailable"
                    visible: shows
                    width: parent.width
                    readonly property real padding: page.isCompact ? 14 : 18
                    height: shows ? offlineText.height + 2 * padding : 0
                    CardOutline { anchors.fill: parent }
                    Text {
                        id: offlineText
                        x: parent.padding
                        y: parent.padding
                        width: parent.width - 2 * parent.padding
                        text: "The theater needs the internet to open. Try again when you\u2019re online."
                        textFormat: Text.PlainText
                        color: VLPalette.foregroundDim
                        font.family: AppTheme.roundedFamily
                        font.pixelSize: page.isCompact ? 14 : 16
                        font.weight: Font.DemiBold
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
                AdaptiveGrid {
                    id: theaterGrid
                    visible: page.viewModel.theaterState === "loaded"
                    availableWidth: parent.width
                    minimumColumnWidth: page.isCompact ? 160 : 200
                    columnSpacing: 10
                    rowSpacing: 10
                    Repeater {
                        model: page.viewModel.theaterGroups
                        delegate: TheaterExplorerCard {
                            required property var model
                            width: theaterGrid.cellWidth
                            height: implicitHeight
                            isCompact: page.isCompact
                            name: model.name
                            explorer: model.explorer
                            videos: model.videos
                            onPlayRequested: (entry) => page.viewModel.playEntry(entry)
                        }
                    }
                }
            }

            // 7. The postcard album.
            Column {
                width: column.width
                spacing: 10
                SectionHeader {
                    width: parent.width
                    isCompact: page.isCompact
                    title: "Postcard Album"
                    subtitle: page.viewModel.albumSubtitle
                }
                Item {
                    objectName: "albumHint"
                    readonly property bool shows: page.viewModel.postcards.length === 0
                    visible: shows
                    width: parent.width
                    readonly property real padding: page.isCompact ? 14 : 18
                    height: shows ? Math.max(hintSwatch.height, hintText.height) + 2 * padding : 0
                    CardOutline { anchors.fill: parent }
                    Row {
                        x: parent.padding
                        y: parent.padding
                        width: parent.width - 2 * parent.padding
                        spacing: 14
                        FunSwatch {
                            id: hintSwatch
                            anchors.verticalCenter: parent.verticalCenter
                            kind: "postcard"
                            size: page.isCompact ? 50 : 60
                        }
                        Text {
                            id: hintText
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - hintSwatch.width - parent.spacing
                            text: "Take a postcard on the award with a Postcard Camera from the Shop\u2019s Fun shelf."
                            textFormat: Text.PlainText
                            color: VLPalette.foregroundDim
                            font.family: AppTheme.roundedFamily
                            font.pixelSize: page.isCompact ? 14 : 16
                            font.weight: Font.DemiBold
                            wrapMode: Text.Wrap
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                }
                AdaptiveGrid {
                    id: albumGrid
                    visible: page.viewModel.postcards.length > 0
                    availableWidth: parent.width
                    minimumColumnWidth: page.isCompact ? 150 : 220
                    columnSpacing: 12
                    rowSpacing: 12
                    Repeater {
                        model: page.viewModel.postcards
                        delegate: ShopCardButton {
                            required property var modelData
                            required property int index
                            objectName: "albumPostcard"
                            width: albumGrid.cellWidth
                            height: width / 1.5
                            spokenLabel: modelData.accessibilityDescription
                            Accessible.description: "Opens it larger"
                            focusRadius: 26 * width / 600
                            background: Item {}
                            contentItem: FittedPostcard { postcard: modelData }
                            onClicked: page.viewModel.openPostcardAt(index)
                        }
                    }
                }
            }
        }
    }

    // The overlays hold the keys while open: the focus goes to their first control once
    // they have faded in (a control fading in cannot take it yet), Tab stays inside, and
    // closing gives the focus back to the tile that opened them.
    component Overlay: Loader {
        id: overlay
        property int fade: 0
        // Whether it took the keys: a Loader starts active, and goes inactive as the page is made.
        property bool holdsKeys: false
        opacity: active ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: overlay.fade; easing.type: Easing.OutQuad } }
        FocusRoad.layer: active
        onOpacityChanged: if (active && opacity === 1 && !holdsKeys) {
            holdsKeys = true
            FocusRoad.enter(overlay)
        }
        onActiveChanged: if (!active && holdsKeys) {
            holdsKeys = false
            FocusRoad.leave(overlay)
        }
    }

    // The video player while a video is chosen.
    Overlay {
        id: playerOverlay
        objectName: "playerOverlay"
        anchors.fill: parent
        fade: page.fade
        active: page.viewModel.isVideoOpen
        sourceComponent: TheaterPlayer {
            viewModel: page.viewModel
            isCompact: page.isCompact
            onClosed: page.viewModel.stopVideo()
        }
    }

    // The enlarged postcard, above the player.
    Overlay {
        id: postcardOverlay
        objectName: "postcardOverlay"
        anchors.fill: parent
        fade: page.fade
        active: page.viewModel.openPostcard !== null
        sourceComponent: PostcardViewer {
            objectName: "enlargedPostcard"
            takesKeys: false
            postcard: page.viewModel.openPostcard
            canShare: !page.viewModel.isAppReview
            isCompact: page.isCompact
            onClosed: page.viewModel.closePostcard()
        }
    }

    // Escape closes the enlarged postcard, else the video, else the trophy case.
    function handleEscape() {
        if (page.viewModel.openPostcard !== null)
            page.viewModel.closePostcard()
        else if (page.viewModel.isVideoOpen)
            page.viewModel.stopVideo()
        else
            page.viewModel.close()
    }

    Component.onCompleted: {
        viewModel.appeared()
        viewModel.loadTheater()
    }
    onVisibleChanged: if (visible) {
        viewModel.appeared()
        viewModel.loadTheater()
    }
}
