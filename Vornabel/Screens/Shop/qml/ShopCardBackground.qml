import QtQuick
import Vornabel

// A shop card's surface: white 8 % (14 % when selected) in an 18-point rounded
// rectangle, edged by 1 point of white 14 % or 2 points of paper when selected.
SurfaceShape {
    property bool isSelected: false
    shape: SurfaceShape.RoundedRectangle
    cornerRadius: 18
    fill: isSelected ? VLPalette.glassStrong : VLPalette.glass
    stroke: isSelected ? VLPalette.foreground : VLPalette.glassStrong
    strokeWidth: isSelected ? 2 : 1
}
