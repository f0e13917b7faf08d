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
    // The card chosen last: where the keys go back to after its action.
    property Item chosenCard: null

    contentWidth: width
    contentHeight: column.implicitHeight + 8 + (isCompact ? 24 : 40)
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

    // The preview grows when something is chosen, and the shelves shrink under it: the card
    // that has the keys is brought back into view.
    onHeightChanged: Qt.callLater(shelves.keepFocusInView)
    function keepFocusInView() {
        for (let p = shelves.Window.activeFocusItem; p; p = p.parent)
            if (p === shelves) return FocusRoad.give(shelves.Window.activeFocusItem)
    }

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

        // ---- one chip per shelf, wrapped into as many lines as the width needs ----
        Flow {
            id: chips
            objectName: "shop.chips"
            x: shelves.margin
            width: shelves.innerWidth
            spacing: 8
            Repeater {
                model: shelves.viewModel.shelves
                ShelfChipButton {
                    required shelf
                    required lockedLevel
                    objectName: "shop.chip." + shelf
                    isSelected: shelf === shelves.viewModel.shelf
                    Accessible.selected: isSelected
                    onClicked: shelves.viewModel.showShelf(shelf)
                }
            }
        }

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
                                required property string itemId
                                required property int stateKind
                                required property int stateValue
                                required property int held
                                required property bool isSelected
                                width: grid.cellWidth
                                sourceComponent: section.modelData.isFun ? funCard : itemCard
                                Component.onCompleted: shelves.noteCard(this, itemId)
                                Component {
                                    id: itemCard
                                    ShopItemCard {
                                        objectName: "shop.item." + cardSlot.itemId
                                        shop: shelves.viewModel
                                        width: grid.cellWidth
                                        itemId: cardSlot.itemId
                                        look: shelves.viewModel.look
                                        stateKind: cardSlot.stateKind
                                        stateValue: cardSlot.stateValue
                                        isSelected: cardSlot.isSelected
                                        isCompact: shelves.isCompact
                                        onClicked: shelves.viewModel.selectItem(cardSlot.itemId)
                                        onIsSelectedChanged: if (isSelected) shelves.chosenCard = this
                                    }
                                }
                                Component {
                                    id: funCard
                                    FunItemCard {
                                        objectName: "shop.item." + cardSlot.itemId
                                        shop: shelves.viewModel
                                        width: grid.cellWidth
                                        itemId: cardSlot.itemId
                                        stateKind: cardSlot.stateKind
                                        stateValue: cardSlot.stateValue
                                        held: cardSlot.held
                                        isSelected: cardSlot.isSelected
                                        isCompact: shelves.isCompact
                                        onClicked: shelves.viewModel.selectItem(cardSlot.itemId)
                                        onIsSelectedChanged: if (isSelected) shelves.chosenCard = this
                                    }
                                }
                            }
                        }
                    }
                }

                // ---- every explorer, in as many rows as the width needs ----
                Loader {
                    active: section.modelData.kind === "explorers"
                    visible: active
                    x: shelves.margin
                    sourceComponent: AdaptiveCardGrid {
                        id: explorerGrid
                        readonly property real tile: shelves.isCompact ? 96 : 112
                        availableWidth: shelves.innerWidth
                        minimum: tile * 0.92
                        Repeater {
                            model: section.modelData.tiles
                            ExplorerTile {
                                required explorer
                                required shineLevel
                                required isWorn
                                required isSelected
                                objectName: "shop.explorer." + explorer
                                shop: shelves.viewModel
                                width: explorerGrid.cellWidth
                                size: explorerGrid.tile
                                onClicked: shelves.viewModel.selectExplorer(explorer)
                                onIsSelectedChanged: if (isSelected) shelves.chosenCard = this
                            }
                        }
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
                                required itemId
                                required stateKind
                                required stateValue
                                required isSelected
                                objectName: "shop.title." + itemId
                                shop: shelves.viewModel
                                width: titleGrid.cellWidth
                                isCompact: shelves.isCompact
                                onClicked: shelves.viewModel.selectItem(itemId)
                                onIsSelectedChanged: if (isSelected) shelves.chosenCard = this
                                Component.onCompleted: shelves.noteCard(this, itemId)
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
                        objectName: "shop.shine"
                        shop: shelves.viewModel
                        width: shelves.innerWidth
                        explorer: shelves.viewModel.shineCard.explorer
                        level: shelves.viewModel.shineCard.level
                        price: shelves.viewModel.shineCard.price
                        stateKind: shelves.viewModel.shineCard.stateKind
                        stateValue: shelves.viewModel.shineCard.stateValue
                        isSelected: shelves.viewModel.shineCard.isSelected
                        isCompact: shelves.isCompact
                        onClicked: shelves.viewModel.selectShine()
                        onIsSelectedChanged: if (isSelected) shelves.chosenCard = this
                        Component.onCompleted: shelves.noteCard(this, "shop.shine")
                    }
                }
            }
        }
    }
}
