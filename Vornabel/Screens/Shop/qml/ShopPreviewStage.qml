import QtQuick
import Vornabel

// The square at the head of the shop that shows one slot of a look on the
// explorer: cheers over the portrait, a burst over the ring, the trail, a row
// of keys, the rocket heading for the planet, the star map, a fun item at
// work, or the explorer in its ring.
Item {
    id: stage
    property string slot          // empty: the ring
    property look look
    property real size: 150
    property bool reduceMotion: AppEnvironment.reduceMotion
    readonly property real s: size
    readonly property string content: ShopStage.content(slot, look)
    width: s
    height: s
    Accessible.ignored: true

    // Each tick shows the next cheer or fires the next burst.
    property int tick: 0
    Timer {
        running: !stage.reduceMotion && (stage.content === "cheers" || stage.content === "burst")
        interval: stage.content === "cheers" ? 1300 : 1400
        repeat: true
        onTriggered: stage.tick++
    }

    // ---- the explorer in its ring ----
    AvatarRing {
        visible: stage.content === "ring"
        anchors.centerIn: parent
        look: stage.look
        size: stage.s
        isStill: false
        reduceMotion: stage.reduceMotion
    }

    // ---- cheers ----
    Loader {
        active: stage.content === "cheers"
        anchors.centerIn: parent
        sourceComponent: Column {
            spacing: 0.05 * stage.s
            readonly property var cheer: { stage.tick; return ShopStage.cheer(stage.look, stage.reduceMotion) }
            CheerBubble {
                id: bubble
                anchors.horizontalCenter: parent.horizontalCenter
                width: 1.15 * stage.s
                height: implicitHeight
                text: parent.cheer.text
                isVictory: parent.cheer.isVictory
                size: 1.05 * stage.s
                shrinksToFit: true
                onTextChanged: if (!stage.reduceMotion) swap.restart()
                ParallelAnimation {
                    id: swap
                    NumberAnimation { target: bubble; property: "opacity"; from: 0; to: 1; duration: Spring.duration(0.3, 0.6); easing: Spring.curve(0.3, 0.6) }
                    NumberAnimation { target: bubble; property: "scale"; from: 0.6; to: 1; duration: Spring.duration(0.3, 0.6); easing: Spring.curve(0.3, 0.6) }
                }
            }
            ExplorerPortrait {
                anchors.horizontalCenter: parent.horizontalCenter
                explorer: stage.look.explorer
                size: 0.52 * stage.s
                shineLevel: stage.look.shineLevel
                isStill: true
                showsBadge: false
                shadowRadius: 0
            }
        }
    }

    // ---- burst ----
    Loader {
        active: stage.content === "burst"
        anchors.fill: parent
        sourceComponent: Item {
            readonly property string burstItem: ShopCards.wornItem(stage.look, "burst")
            AvatarRing {
                anchors.centerIn: parent
                look: stage.look
                size: 0.7 * stage.s
                isStill: false
                reduceMotion: stage.reduceMotion
            }
            BurstSwatch {
                visible: stage.reduceMotion
                anchors.centerIn: parent
                itemId: parent.burstItem
                size: stage.s
            }
            StarBurst {
                visible: !stage.reduceMotion
                anchors.centerIn: parent
                look: ShopCards.burstLook(parent.burstItem)
                trigger: { stage.tick; return ShopStage.burstTrigger() }
                reach: stage.s / 190
                reduceMotion: stage.reduceMotion
            }
        }
    }

    // ---- trail ----
    Loader {
        active: stage.content === "trail"
        anchors.fill: parent
        sourceComponent: Item {
            TrailPreview {
                anchors.centerIn: parent
                trail: ShopStage.trail(stage.look)
                explorer: stage.look.explorer
                shineLevel: stage.look.shineLevel
                size: stage.s
                isStill: false
                reduceMotion: stage.reduceMotion
            }
            Text {
                visible: !ShopStage.hasTrail(stage.look)
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                text: "No trail"
                textFormat: Text.PlainText
                color: VLPalette.foregroundDim
                font.family: AppTheme.roundedFamily
                font.pixelSize: Math.max(0.11 * stage.s, 10)
                font.bold: true
            }
        }
    }

    // ---- keypad ----
    Loader {
        active: stage.content === "keypad"
        anchors.centerIn: parent
        sourceComponent: Column {
            spacing: 0.08 * stage.s
            KeypadRowPreview {
                anchors.horizontalCenter: parent.horizontalCenter
                keypadItemId: ShopCards.wornItem(stage.look, "keypad")
                backdropItemId: ShopCards.wornItem(stage.look, "backdrop")
                rowWidth: stage.s
                keys: ["7", "8", "\u232B"]
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                horizontalAlignment: Text.AlignHCenter
                text: "On iPhone and iPad"
                textFormat: Text.PlainText
                color: VLPalette.foregroundDim
                font.family: AppTheme.roundedFamily
                font.pixelSize: Math.max(0.08 * stage.s, 10)
                font.bold: true
            }
        }
    }

    // ---- planet: the rocket on its dashed line, heading for the planet ----
    Loader {
        active: stage.content === "planet"
        anchors.centerIn: parent
        sourceComponent: Row {
            spacing: 0.04 * stage.s
            Item {
                anchors.verticalCenter: parent.verticalCenter
                width: 0.46 * stage.s
                height: 0.12 * stage.s
                // Dashes of 4 on, 5 off, 2 wide with round caps.
                Repeater {
                    model: Math.ceil(0.46 * stage.s / 9)
                    Rectangle {
                        x: index * 9 - 1
                        y: 0.06 * stage.s - 1
                        width: Math.min(6, 0.46 * stage.s + 1 - x)
                        height: 2
                        radius: 1
                        color: Qt.rgba(1, 1, 1, 0.35)
                    }
                }
                RocketGlyph {
                    x: 0.06 * stage.s
                    y: (parent.height - height) / 2
                    width: 0.14 * stage.s
                    height: width
                    rotation: 90
                    bodyColor: VLPalette.foreground
                    windowColor: VLPalette.night
                }
            }
            PlanetArt {
                anchors.verticalCenter: parent.verticalCenter
                itemId: ShopCards.wornItem(stage.look, "planet")
                size: 0.4 * stage.s
                glows: true
            }
        }
    }

    // ---- star map ----
    Loader {
        active: stage.content === "starmap"
        anchors.centerIn: parent
        sourceComponent: StarMapPreview {
            itemId: ShopCards.wornItem(stage.look, "starmap")
            previewWidth: 0.94 * stage.s
            count: 4
        }
    }

    // ---- a fun item at work ----
    Loader {
        active: stage.content === "fun"
        anchors.centerIn: parent
        sourceComponent: FunPreviewStage {
            kind: ShopStage.funKind(stage.look)
            look: stage.look
            size: stage.s
            reduceMotion: stage.reduceMotion
        }
    }
}
