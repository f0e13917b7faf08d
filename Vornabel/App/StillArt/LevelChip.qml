import QtQuick
import Vornabel

// The pilot level in a glass chip: "Level 3 · Cadet" and a small progress bar.
Item {
    id: root
    property real answers: 0
    property bool isCompact: AppTheme.isCompactLayout

    readonly property real barWidth: content.barWidth(isCompact)

    implicitWidth: chip.implicitWidth + 8 + barWidth
    implicitHeight: chip.implicitHeight

    Accessible.role: Accessible.StaticText
    Accessible.name: content.spokenText

    LevelChipText {
        id: content
        answers: root.answers
    }

    GlassChip {
        id: chip
        anchors.fill: parent
        text: content.text
        tint: VLPalette.foreground
        Accessible.ignored: true
    }

    LevelBar {
        x: 14 + chip.contentWidth + 8
        anchors.verticalCenter: parent.verticalCenter
        width: root.barWidth
        barHeight: 5
        progress: content.progress
    }
}
