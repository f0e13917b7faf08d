import QtQuick
import Vornabel

// The glass plate behind cards and panels: radius 28, white 8 % with a 1-point white 14 % edge.
SurfaceShape {
    shape: SurfaceShape.RoundedRectangle
    cornerRadius: 28
    fill: VLPalette.glass
    stroke: VLPalette.glassStrong
    strokeWidth: 1
}
