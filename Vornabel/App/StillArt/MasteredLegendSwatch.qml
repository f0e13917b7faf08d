import QtQuick
import Vornabel

// The mark that stands for "mastered" beside the star map.
MasteredLegendPainter {
    implicitWidth: swatchSize.width
    implicitHeight: swatchSize.height
    Accessible.ignored: true
}
