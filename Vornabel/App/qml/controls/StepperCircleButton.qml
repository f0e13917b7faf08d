import QtQuick
import Vornabel

// The launch pad's stepper buttons: a 52-point circle, always bright.
CircleButtonBase {
    diameter: 52
    glyphSize: 22
    heavy: true
    labelColor: VLPalette.foreground
    disabledOpacity: 0.35
}
