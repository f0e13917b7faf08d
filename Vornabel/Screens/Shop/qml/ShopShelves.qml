import QtQuick
import QtQuick.Controls.Basic
import Vornabel

// The lower half of the shop: the cards of the shelf on show, one section per
// slot (the explorer shelf: explorers, ring glows, titles and Shine). A tapped
// card becomes the selection and is tried on above.
Flickable {
    id: shelves
    required property QtObject viewModel
    property bool isCompact: false
    readonly property real margin: isCompact ? 16 : 28
    readonly property real innerWidth: width - 2 * margin
    // The card the route asked for, once it is made.
    property Item focusItem: null
    // Where the explorer row was left; -1 until it first opens.
    property real explorerContentX: -1

    contentWidth: width
    contentHeight: column.implicitHeight + 8 + (isCompact ? 24 : 40)
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

    function noteCard(item, identity) {
        if (identity.length > 0 && identity === shelves.viewModel.focusTarget) shelves.focusItem = item
    }
    function scrollToFocus() {
        if (!shelves.focusItem) return
        const centre = shelves.focusItem.mapToItem(column, 0, 0).y + 8 + shelves.focusItem.height / 2
        const top = Math.max(0, Math.min(centre - shelves.height / 2, shelves.contentHeight - shelves.height))
        focusScroll.to = top
        focusScroll.restart()
    }
    NumberAnimation { id: focusScroll; target: shelves; property: "contentY"; duration: 350; easing.type: Easing.InOutQuad }
    Timer {
        interval: 250
        running: shelves.viewModel.focusTarget.length > 0
        onTriggered: shelves.scrollToFocus()
    }

    Column {
        id: column
        y: 8
        width: shelves.width
        spacing: shelves.isCompact ? 22 : 28

        Repeater {
            model: shelves.viewModel.sections
            delegate: Column {
                id: section
                required property var modelData
                width: column.width
                spacing: 10

                SectionHeader {
                    x: shelves.margin
                    width: shelves.innerWidth
                    title: section.modelData.title
                    subtitle: section.modelData.subtitle
                    isCompact: shelves.isCompact
                }

                LockedShelfNote {
                    visible: section.modelData.kind === "slot" && section.modelData.lockedLevel > 0
                    x: shelves.margin
                    width: shelves.innerWidth
                    level: section.modelData.lockedLevel || 1
                    pilotAnswers: shelves.viewModel.pilotAnswers
                    isCompact: shelves.isCompact
                }

                // ---- a slot's cards ----
                Loader {
                    active: section.modelData.kind === "slot"
                    visible: active
                    x: shelves.margin
                    sourceComponent: AdaptiveCardGrid {
                        id: grid
                        availableWidth: shelves.innerWidth
                        minimum: section.modelData.isFun ? (shelves.isCompact ? 280 : 340) : (shelves.isCompact ? 100 : 128)
                        Repeater {
                            model: section.modelData.cards
                            delegate: Loader {
                                id: cardSlot
                                required property var modelData
                                readonly property var card: { shelves.viewModel.revision; return shelves.viewModel.cardState(modelData) }
                                width: grid.cellWidth
                                sourceComponent: section.modelData.isFun ? funCard : itemCard
                                Component.onCompleted: shelves.noteCard(this, modelData)
                                Component {
                                    id: itemCard
                                    ShopItemCard {
                                        width: grid.cellWidth
                                        itemId: cardSlot.modelData
                                        look: shelves.viewModel.look
                                        stateKind: cardSlot.card.stateKind
                                        stateValue: cardSlot.card.stateValue
                                        isSelected: cardSlot.card.isSelected
                                        isCompact: shelves.isCompact
                                        onClicked: shelves.viewModel.selectItem(cardSlot.modelData)
                                    }
                                }
                                Component {
                                    id: funCard
                                    FunItemCard {
                                        width: grid.cellWidth
                                        itemId: cardSlot.modelData
                                        stateKind: cardSlot.card.stateKind
                                        stateValue: cardSlot.card.stateValue
                                        held: cardSlot.card.held
                                        isSelected: cardSlot.card.isSelected
                                        isCompact: shelves.isCompact
                                        onClicked: shelves.viewModel.selectItem(cardSlot.modelData)
                                    }
                                }
                            }
                        }
                    }
                }

                // ---- every explorer, two rows that scroll sideways ----
                Loader {
                    active: section.modelData.kind === "explorers"
                    visible: active
                    width: column.width
                    sourceComponent: Flickable {
                        id: row
                        readonly property real tile: shelves.isCompact ? 96 : 112
                        width: column.width
                        height: 2 * tile + 10 + 4
                        contentWidth: tiles.width + 2 * shelves.margin
                        contentHeight: height
                        flickableDirection: Flickable.HorizontalFlick
                        boundsBehavior: Flickable.StopAtBounds
                        clip: true
                        Grid {
                            id: tiles
                            x: shelves.margin
                            y: 2
                            rows: 2
                            flow: Grid.TopToBottom
                            spacing: 10
                            Repeater {
                                model: section.modelData.tiles
                                ExplorerTile {
                                    required property var modelData
                                    readonly property var state: { shelves.viewModel.revision; return shelves.viewModel.explorerTile(modelData) }
                                    explorer: modelData
                                    shineLevel: state.shineLevel
                                    isWorn: state.isWorn
                                    isSelected: state.isSelected
                                    size: row.tile
                                    onClicked: shelves.viewModel.selectExplorer(modelData)
                                }
                            }
                        }
                        // The row opens centred on the worn explorer, then stays where it is left.
                        property bool placed: false
                        function place() {
                            if (placed || width <= 0 || tiles.width <= 0) return
                            placed = true
                            if (shelves.explorerContentX >= 0) {
                                contentX = shelves.explorerContentX
                                return
                            }
                            const ids = section.modelData.tiles
                            for (let i = 0; i < ids.length; ++i) {
                                if (ids[i] !== shelves.viewModel.wornExplorer) continue
                                const columnX = shelves.margin + Math.floor(i / 2) * (row.tile * 0.92 + 10) + row.tile * 0.46
                                contentX = Math.max(0, Math.min(columnX - width / 2, contentWidth - width))
                            }
                        }
                        onContentXChanged: if (placed) shelves.explorerContentX = contentX
                        onWidthChanged: place()
                        onContentWidthChanged: place()
                        Component.onCompleted: place()
                    }
                }

                // ---- titles ----
                Loader {
                    active: section.modelData.kind === "titles"
                    visible: active
                    x: shelves.margin
                    sourceComponent: AdaptiveCardGrid {
                        id: titleGrid
                        availableWidth: shelves.innerWidth
                        minimum: shelves.isCompact ? 150 : 180
                        Repeater {
                            model: section.modelData.cards
                            TitleCard {
                                required property var modelData
                                readonly property var card: { shelves.viewModel.revision; return shelves.viewModel.cardState(modelData) }
                                width: titleGrid.cellWidth
                                itemId: modelData
                                stateKind: card.stateKind
                                stateValue: card.stateValue
                                isSelected: card.isSelected
                                isCompact: shelves.isCompact
                                onClicked: shelves.viewModel.selectItem(modelData)
                                Component.onCompleted: shelves.noteCard(this, modelData)
                            }
                        }
                    }
                }

                // ---- Shine ----
                Loader {
                    active: section.modelData.kind === "shine"
                    visible: active
                    x: shelves.margin
                    sourceComponent: ShineCard {
                        width: shelves.innerWidth
                        explorer: shelves.viewModel.shineCard.explorer
                        level: shelves.viewModel.shineCard.level
                        price: shelves.viewModel.shineCard.price
                        stateKind: shelves.viewModel.shineCard.stateKind
                        stateValue: shelves.viewModel.shineCard.stateValue
                        isSelected: shelves.viewModel.shineCard.isSelected
                        isCompact: shelves.isCompact
                        onClicked: shelves.viewModel.selectShine()
                        Component.onCompleted: shelves.noteCard(this, "shop.shine")
                    }
                }
            }
        }
    }
}
