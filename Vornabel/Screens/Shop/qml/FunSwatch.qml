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

    // popper: confetti (a dots ring until the shared celebration swatch is on main) and the party popper
    Item {
        visible: swatch.kind === "popper"
        anchors.fill: parent
        BurstSwatch {
            anchors.centerIn: parent
            size: swatch.size * 0.92
            itemId: ""
            dotsColor: swatch.first
            opacity: 0.8
        }
        SymbolIcon {
            anchors.centerIn: parent
            width: swatch.size * 0.4
            height: width
            name: "party.popper.fill"
            color: VLPalette.gold
        }
    }
    // meteors: the default backdrop with streaks (until the shared celebration swatch is on main)
    Item {
        visible: swatch.kind === "meteors"
        anchors.centerIn: parent
        width: swatch.size * 0.84
        height: width
        Item {
            anchors.fill: parent
            clip: true
            LookBackdrop { anchors.fill: parent }
            Repeater {
                model: 3
                Rectangle {
                    x: parent.width * (0.25 + 0.25 * index)
                    y: parent.height * (0.15 + 0.2 * index)
                    width: parent.width * 0.35
                    height: Math.max(1.5, parent.height * 0.03)
                    radius: height / 2
                    rotation: 35
                    color: swatch.colors[index % swatch.colors.length]
                }
            }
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
