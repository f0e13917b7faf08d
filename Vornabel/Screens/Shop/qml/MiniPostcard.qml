import QtQuick
import Vornabel

// A small tilted postcard: paper, the default backdrop and a gold camera.
Item {
    id: card
    property real size: 60
    width: size
    height: size
    rotation: -6
    Accessible.ignored: true

    SurfaceShape {
        anchors.centerIn: parent
        width: card.size * 0.9
        height: card.size * 0.6
        shape: SurfaceShape.RoundedRectangle
        cornerRadius: card.size * 0.08
        fill: VLPalette.foreground
    }
    LookBackdrop {
        anchors.centerIn: parent
        width: card.size * 0.8
        height: card.size * 0.5
        cornerRadius: card.size * 0.05
    }
    SymbolIcon {
        anchors.centerIn: parent
        width: card.size * 0.24
        height: width
        name: "camera.fill"
        color: VLPalette.gold
    }
}
