import QtQuick
import Vornabel

// The picture of one fun item in its catalogue colours.
Item {
    id: swatch
    property string kind: "popper"   // popper, meteors, shield, golden, postcard
    property real size: 60
    readonly property var colors: ShopCards.itemColors("fun." + kind)
    readonly property color first: colors.length > 0 ? colors[0] : VLPalette.gold
    width: size
    height: size
    Accessible.ignored: true

    // popper: confetti and the party popper
    Item {
        visible: swatch.kind === "popper"
        anchors.fill: parent
        CelebrationSwatch {
            anchors.centerIn: parent
            width: swatch.size * 0.92
            height: width
            size: swatch.size * 0.92
            look: ShopCards.funCelebration("popper")
        }
        SoftShadow {
            anchors.centerIn: parent
            width: swatch.size * 0.4 + 4
            height: width
            blur: 2
            cornerRadius: width / 2
            color: VLPalette.withOpacity(VLPalette.night, 0.6)
        }
        SymbolIcon {
            anchors.centerIn: parent
            width: swatch.size * 0.4
            height: width
            name: "party.popper.fill"
            color: VLPalette.gold
        }
    }
    // meteors: meteors over the default backdrop
    Item {
        visible: swatch.kind === "meteors"
        anchors.centerIn: parent
        width: swatch.size * 0.84
        height: width
        LookBackdrop { anchors.fill: parent; cornerRadius: swatch.size * 0.14 }
        CelebrationSwatch {
            anchors.fill: parent
            size: parent.width
            look: ShopCards.funCelebration("meteors")
        }
        SurfaceShape {
            anchors.fill: parent
            shape: SurfaceShape.RoundedRectangle
            cornerRadius: swatch.size * 0.14
            stroke: VLPalette.glassStrong
            strokeWidth: 1
        }
    }
    ShieldGlyph {
        visible: swatch.kind === "shield"
        anchors.centerIn: parent
        size: swatch.size * 0.62
        color: swatch.first
    }
    // golden: a dots burst in the first colour around a star
    Item {
        visible: swatch.kind === "golden"
        anchors.fill: parent
        BurstSwatch {
            anchors.centerIn: parent
            size: swatch.size
            dotsColor: swatch.first
        }
        SymbolIcon {
            anchors.centerIn: parent
            width: swatch.size * 0.34
            height: width
            name: "star.fill"
            color: swatch.first
        }
    }
    MiniPostcard {
        visible: swatch.kind === "postcard"
        anchors.centerIn: parent
        size: swatch.size
    }
}
