import QtQuick
import Vornabel

// The pilot level's progress bar across the width it is given, barHeight high.
LevelBarPainter {
    property real barHeight: 5
    implicitHeight: barHeight
    Accessible.ignored: true
}
