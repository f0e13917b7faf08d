import QtQuick
import Vornabel

// A shield with a navy star on it, glowing in its own colour.
Item {
    id: glyph
    property color color: VLPalette.gold
    property real size: 30
    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    SoftShadow {
        anchors.centerIn: parent
        width: glyph.size * 1.3
        height: glyph.size * 1.3
        blur: glyph.size * 0.15
        cornerRadius: width / 2
        color: Qt.rgba(glyph.color.r, glyph.color.g, glyph.color.b, 0.5)
    }
    SymbolIcon {
        anchors.fill: parent
        name: "shield.fill"
        color: glyph.color
    }
    SymbolIcon {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -glyph.size * 0.03
        width: glyph.size * 0.36
        height: width
        name: "star.fill"
        color: VLPalette.night
    }
}
