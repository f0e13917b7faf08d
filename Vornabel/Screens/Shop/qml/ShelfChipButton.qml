import QtQuick
import QtQuick.Controls.Basic
import Vornabel

// A shelf's chip: its title, and while it is closed the lock and the level that opens it.
Button {
    id: chip
    property int shelf: 0
    property int lockedLevel: 0   // 0: open
    property bool isSelected: false
    padding: 0
    scale: down ? 0.96 : 1
    Accessible.name: ShopCards.shelfChipLabel(shelf, lockedLevel)

    readonly property color tint: isSelected || down ? VLPalette.foreground : VLPalette.foregroundDim
    contentItem: Item {
        implicitWidth: row.implicitWidth + 28
        implicitHeight: 34
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 5
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: ShopCards.shelfTitle(chip.shelf)
                textFormat: Text.PlainText
                color: chip.tint
                font.family: AppTheme.roundedFamily
                font.pixelSize: 14
                font.bold: true
            }
            SymbolIcon {
                visible: chip.lockedLevel > 0
                anchors.verticalCenter: parent.verticalCenter
                width: 10; height: 10
                name: "lock.fill"
                color: chip.tint
            }
            Text {
                visible: chip.lockedLevel > 0
                anchors.verticalCenter: parent.verticalCenter
                opacity: 0.8
                text: "Level " + chip.lockedLevel
                textFormat: Text.PlainText
                color: chip.tint
                font.family: AppTheme.roundedFamily
                font.pixelSize: 14
                font.bold: true
            }
        }
    }
    background: SurfaceShape {
        shape: SurfaceShape.Capsule
        fill: chip.isSelected ? VLPalette.glassStrong : "transparent"
        stroke: chip.isSelected ? VLPalette.withOpacity(VLPalette.foreground, 0.6) : "transparent"
        strokeWidth: 1
        FocusRing { target: chip }
    }
}
