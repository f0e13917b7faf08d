import QtQuick
import Vornabel

// Above a closed shelf: the level that opens it and the explorer's own level.
Item {
    id: note
    property int level: 1
    property int pilotAnswers: 0
    property bool isCompact: false
    implicitWidth: 360
    implicitHeight: row.implicitHeight + 20
    Accessible.role: Accessible.StaticText
    Accessible.name: ShopCards.lockedNoteTitle(level) + ". " + ShopCards.lockedNoteLine(pilotAnswers)

    ShopCardBackground { anchors.fill: parent }
    Row {
        id: row
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 28
        spacing: 10
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: note.isCompact ? 15 : 17
            height: width
            name: "lock.fill"
            color: VLPalette.gold
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                text: ShopCards.lockedNoteTitle(note.level)
                textFormat: Text.PlainText
                color: VLPalette.foreground
                font.family: AppTheme.roundedFamily
                font.pixelSize: note.isCompact ? 14 : 16
                font.bold: true
            }
            Text {
                text: ShopCards.lockedNoteLine(note.pilotAnswers)
                textFormat: Text.PlainText
                color: VLPalette.foregroundDim
                font.family: AppTheme.roundedFamily
                font.pixelSize: note.isCompact ? 12 : 14
                font.weight: Font.Medium
            }
        }
    }
}
