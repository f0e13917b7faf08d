import QtQuick
import Vornabel

// Lines and sparkles joining the mastered cells of a grid; lay it over the grid,
// aligned to the grid's top-left corner. Clicks pass through.
ConstellationPainter {
    Accessible.ignored: true
}
