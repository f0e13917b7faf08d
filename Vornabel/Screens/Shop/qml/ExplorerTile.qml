import QtQuick
import Vornabel

// An avatar in the shop: its portrait, its name and a check when it is worn.
ShopCardButton {
    id: tile
    property string explorer: "astronaut"
    property int shineLevel: 0
    property bool isWorn: false
    property real size: 100
    spokenLabel: ShopCards.explorerTileLabel(explorer, isWorn)
    implicitWidth: size * 0.92
    implicitHeight: size

    contentItem: Item {
        Column {
            anchors.centerIn: parent
            width: parent.width - 12
            spacing: 4
            Item {
                width: parent.width
                height: tile.size * 0.62
                ExplorerPortrait {
                    anchors.centerIn: parent
                    explorer: tile.explorer
                    size: tile.size * 0.56
                    shineLevel: tile.shineLevel
                    isStill: true
                    showsBadge: true
                    shadowRadius: 0
                }
            }
            Item {
                width: parent.width
                height: name.implicitHeight
                Text {
                    id: name
                    width: parent.width
                    opacity: action.visible ? 0 : 1
                    horizontalAlignment: Text.AlignHCenter
                    text: ShopCards.explorerName(tile.explorer)
                    textFormat: Text.PlainText
                    color: VLPalette.foreground
                    font.family: AppTheme.roundedFamily
                    font.pixelSize: 11
                    font.bold: true
                    maximumLineCount: 1
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 8
                }
                // The preview's action, in the name's place once the keys tried the explorer on.
                CardAction {
                    id: action
                    objectName: "shop.cardAction"
                    card: tile
                    anchors.centerIn: parent
                }
            }
            SymbolIcon {
                visible: tile.isWorn
                anchors.horizontalCenter: parent.horizontalCenter
                width: 11; height: 11
                name: "checkmark.circle.fill"
                color: VLPalette.mint
            }
        }
    }
}
