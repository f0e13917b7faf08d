import QtQuick
import QtQuick.Controls.Basic
import Vornabel

// One card per page in adaptive columns (at least 260 wide, 16 apart); a click,
// or Space or Return on the card in focus, opens the page, the account card the
// account screen. The keys' ring is the kit's.
Grid {
    id: grid
    property var cards: []
    signal open(string id)

    // The card of a page, for the keys to come back to.
    function cardOf(id) {
        for (let i = 0; i < tiles.count; ++i) {
            const tile = tiles.itemAt(i)
            if (tile && tile.modelData.id === id) return tile
        }
        return null
    }

    readonly property int count: Math.max(1, Math.floor((width + 16) / (260 + 16)))
    readonly property real tileWidth: (width - (count - 1) * 16) / count
    columns: count
    columnSpacing: 16
    rowSpacing: 16

    Repeater {
        id: tiles
        model: grid.cards
        AbstractButton {
            id: tile
            required property var modelData
            required property int index
            objectName: "grownUps.open." + modelData.id
            width: grid.tileWidth
            padding: 18
            focusPolicy: Qt.StrongFocus
            // Cells of a row share the tallest card's height.
            readonly property real ownHeight: tileColumn.implicitHeight + 36
            height: {
                const first = index - index % grid.count
                let tallest = ownHeight
                for (let i = first; i < Math.min(first + grid.count, tiles.count); ++i) {
                    const other = tiles.itemAt(i)
                    if (other) tallest = Math.max(tallest, other.ownHeight)
                }
                return tallest
            }
            Accessible.name: modelData.title
            Accessible.description: modelData.description
            onClicked: grid.open(tile.modelData.id)
            HoverHandler { cursorShape: Qt.PointingHandCursor }

            background: Item {
                CardOutline { anchors.fill: parent }
                FocusRing { target: tile; outline: SurfaceShape.RoundedRectangle; radius: 28 }
            }
            contentItem: Column {
                id: tileColumn
                spacing: 12
                Item {
                    width: parent.width
                    height: Math.max(26, titleText.implicitHeight)
                    SymbolIcon {
                        width: 30
                        height: 24
                        anchors.verticalCenter: parent.verticalCenter
                        name: tile.modelData.symbol
                        color: VLPalette.mint
                    }
                    Text {
                        id: titleText
                        x: 42
                        width: parent.width - x - 28
                        anchors.verticalCenter: parent.verticalCenter
                        text: tile.modelData.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: VLPalette.foreground
                        font.family: AppTheme.roundedFamily
                        font.bold: true
                        font.pixelSize: 20
                    }
                    SymbolIcon {
                        width: 14
                        height: 14
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        name: "chevron.right"
                        color: VLPalette.foregroundDim
                    }
                }
                Text {
                    width: parent.width
                    text: tile.modelData.description
                    textFormat: Text.PlainText
                    color: VLPalette.foregroundDim
                    font.family: AppTheme.roundedFamily
                    font.weight: Font.Medium
                    font.pixelSize: 14
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
