import QtQuick
import Vornabel

// The picture of any catalogue item in the explorer's look, size × size.
Item {
    id: swatch
    property string itemId
    property var look
    property real size: 60
    readonly property string picture: ShopCards.swatchPicture(itemId, look)
    readonly property var colors: ShopCards.artColors(itemId)
    width: size
    height: size
    Accessible.ignored: true

    Loader {
        anchors.centerIn: parent
        sourceComponent: swatch.picture === "ring" ? ring
                       : swatch.picture === "title" ? title
                       : swatch.picture === "cheers" ? cheers
                       : swatch.picture === "burst" ? burst
                       : swatch.picture === "trailDashed" ? dashed
                       : swatch.picture === "backdrop" ? backdrop
                       : swatch.picture === "fun" ? fun
                       : swatch.picture === "planet" ? planet
                       : swatch.picture === "keypad" ? keypad
                       : swatch.picture === "starmap" ? starmap
                       : swatch.picture === "celebration" ? celebration
                       : swatch.picture === "trail" ? trail
                       : dot
    }

    Component {
        id: ring
        Item {
            id: ringItem
            width: swatch.size
            height: swatch.size
            SoftShadow {
                anchors.centerIn: parent
                width: swatch.size * 1.3
                height: width
                blur: swatch.size * 0.16
                cornerRadius: width / 2
                color: Qt.rgba(glow.glowColor.r, glow.glowColor.g, glow.glowColor.b, 0.45)
            }
            RingGlow {
                id: glow
                anchors.fill: parent
                itemId: swatch.itemId
                size: swatch.size
            }
            ExplorerPortrait {
                anchors.centerIn: parent
                explorer: swatch.look ? swatch.look.explorer : "astronaut"
                size: swatch.size * 0.66
                isStill: true
                showsBadge: false
                shadowRadius: 0
            }
            SurfaceShape {
                anchors.fill: parent
                shape: SurfaceShape.Circle
                stroke: VLPalette.glassStrong
                strokeWidth: 1.5
            }
        }
    }
    Component {
        id: title
        Text {
            width: swatch.size
            height: swatch.size
            text: ShopCards.titleText(swatch.itemId)
            textFormat: Text.PlainText
            color: VLPalette.gold
            font.family: AppTheme.roundedFamily
            font.pixelSize: swatch.size * 0.2
            font.weight: Font.ExtraBold
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            fontSizeMode: Text.Fit
            minimumPixelSize: Math.max(1, Math.floor(swatch.size * 0.12))
        }
    }
    Component {
        id: cheers
        // Made for an avatar 1.3 × the swatch and offered 1.7 × its width, so it reaches past the swatch's sides.
        CheerBubble {
            width: swatch.size * 1.7
            height: implicitHeight
            text: ShopCards.firstCheer(swatch.itemId)
            size: swatch.size * 1.3
            shrinksToFit: true
        }
    }
    Component {
        id: burst
        BurstSwatch { itemId: swatch.itemId; size: swatch.size }
    }
    Component {
        id: dashed
        Item {
            width: swatch.size * 0.8
            height: swatch.size * 0.2
            Canvas {
                anchors.fill: parent
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    ctx.strokeStyle = Qt.rgba(246 / 255, 243 / 255, 1, 0.38)
                    ctx.lineWidth = 2
                    ctx.setLineDash([2, 2])
                    const r = (height - 2) / 2
                    ctx.beginPath()
                    ctx.roundedRect(1, 1, width - 2, height - 2, r, r)
                    ctx.stroke()
                }
            }
        }
    }
    Component {
        id: backdrop
        Item {
            width: swatch.size * 0.84
            height: width
            LookBackdrop {
                anchors.fill: parent
                look: ShopCards.lookWearing(swatch.look, swatch.itemId)
                cornerRadius: swatch.size * 0.14
            }
            SurfaceShape {
                anchors.fill: parent
                shape: SurfaceShape.RoundedRectangle
                cornerRadius: swatch.size * 0.14
                stroke: VLPalette.glassStrong
                strokeWidth: 1
            }
        }
    }
    Component {
        id: fun
        FunSwatch { kind: swatch.itemId.substring(4); size: swatch.size }
    }
    Component {
        id: planet
        PlanetArt { itemId: swatch.itemId; size: swatch.size * 0.5 }
    }
    Component {
        id: keypad
        ThemedKey {
            width: swatch.size * 0.72
            keypadItemId: swatch.itemId
            backdropItemId: ShopCards.wornItem(swatch.look, "backdrop")
            keyHeight: swatch.size * 0.72
            cornerRadius: swatch.size * 0.16
            text: "7"
            textSize: swatch.size * 0.4
        }
    }
    Component {
        id: starmap
        StarMapPreview { itemId: swatch.itemId; previewWidth: swatch.size * 0.92; count: 3 }
    }
    Component {
        id: celebration
        CelebrationSwatch {
            width: swatch.size * 0.92
            height: width
            size: swatch.size * 0.92
            look: ShopCards.celebrationLook(swatch.itemId)
        }
    }
    Component {
        id: trail
        TrailSwatch {
            width: swatch.size * 1.3
            height: swatch.size
            size: swatch.size * 1.3
            trail: ShopCards.swatchTrail(swatch.itemId, swatch.look)
        }
    }
    Component {
        id: dot
        Rectangle {
            width: swatch.size * 0.4
            height: width
            radius: width / 2
            color: swatch.colors.length > 0 ? swatch.colors[0] : VLPalette.foregroundFaint
        }
    }
}
