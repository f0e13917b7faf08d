import QtQuick
import QtQuick.Controls.Basic
import Vornabel

// One avatar's award videos in a row of tiles; only seen ones can be pressed.
Item {
    id: card
    property string name
    property string explorer
    // Each video's tile as a map; the list is fixed per card until the theater reloads.
    property var videos: []
    property bool isCompact: false
    // The tile's own entry: several avatars may share a file name.
    signal playRequested(int entry)

    implicitHeight: column.implicitHeight + 20

    ShopCardBackground { anchors.fill: parent; isSelected: false }
    Column {
        id: column
        x: 10
        y: 10
        width: card.width - 20
        spacing: 8
        Text {
            width: parent.width
            text: card.name
            textFormat: Text.PlainText
            color: VLPalette.foreground
            font.family: AppTheme.roundedFamily
            font.pixelSize: card.isCompact ? 13 : 15
            font.bold: true
            elide: Text.ElideRight
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.floor(font.pixelSize * 0.8)
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Row {
            id: tiles
            width: parent.width
            spacing: 8
            readonly property int count: card.videos.length
            readonly property real tileWidth: count > 0 ? (width - (count - 1) * spacing) / count : 0
            Repeater {
                model: card.videos
                delegate: Button {
                    id: tile
                    required property var modelData
                    objectName: "theaterTile:" + modelData.fileName
                    width: tiles.tileWidth
                    enabled: modelData.seen
                    padding: 0
                    scale: down ? 0.95 : 1
                    Behavior on scale { NumberAnimation { duration: Spring.duration(0.22, 0.7); easing: Spring.curve(0.22, 0.7) } }
                    Accessible.name: modelData.label
                    onClicked: card.playRequested(modelData.entry)
                    background: Item {
                        FocusRing {
                            target: tile
                            outline: SurfaceShape.RoundedRectangle
                            radius: 12
                        }
                    }
                    contentItem: Column {
                        spacing: 5
                        Item {
                            width: tile.width
                            height: card.isCompact ? 62 : 74
                            Rectangle {
                                anchors.fill: parent
                                radius: 12
                                color: tile.modelData.seen ? VLPalette.glassStrong : VLPalette.glass
                            }
                            TheaterPicture {
                                anchors.fill: parent
                                anchors.margins: 6
                                avatar: card.explorer
                                silhouette: !tile.modelData.seen
                                tint: VLPalette.foregroundFaint
                                opacity: tile.modelData.seen ? 1 : 0.45
                            }
                            SymbolIcon {
                                anchors.right: parent.right
                                anchors.bottom: parent.bottom
                                anchors.margins: 4
                                width: card.isCompact ? 15 : 17
                                height: width
                                name: tile.modelData.badge
                                color: tile.modelData.seen ? VLPalette.gold : VLPalette.foregroundFaint
                            }
                        }
                        Text {
                            width: tile.width
                            horizontalAlignment: Text.AlignHCenter
                            text: tile.modelData.caption
                            textFormat: Text.PlainText
                            color: tile.modelData.seen ? VLPalette.foreground : VLPalette.foregroundDim
                            font.family: AppTheme.roundedFamily
                            font.pixelSize: tile.modelData.seen ? (card.isCompact ? 11 : 12) : (card.isCompact ? 9.5 : 11)
                            font.weight: Font.DemiBold
                            wrapMode: Text.Wrap
                            maximumLineCount: 4
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
    }
}
