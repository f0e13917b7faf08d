import QtQuick
import Vornabel

// A 40-point glass circle with a dimmed symbol.
CircleButtonBase {
    diameter: 40
    glyphSize: 17
}
