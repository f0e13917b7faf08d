import QtQuick
import Vornabel

// The shop's miniature star map in a look, count × count cells across previewWidth.
StarMapPreviewPainter {
    implicitWidth: gridSide
    implicitHeight: gridSide
    Accessible.ignored: true
}
