import QtQuick
import Vornabel

// What a fun item does, shown live on the explorer's own look in a size × size stage.
Item {
    id: stage
    property string kind: "popper"   // popper, meteors, shield, golden, postcard
    property var look
    property real size: 240
    property bool reduceMotion: AppEnvironment.reduceMotion
    readonly property var colors: ShopCards.itemColors("fun." + kind)
    readonly property color first: colors.length > 0 ? colors[0] : VLPalette.gold
    width: size
    height: size

    // popper: the explorer in its ring under looping confetti.
    Item {
        visible: stage.kind === "popper"
        anchors.fill: parent
        AvatarRing {
            anchors.centerIn: parent
            look: stage.look
            size: stage.size * 0.66
            isStill: false
            reduceMotion: stage.reduceMotion
        }
        LoopingCelebration {
            anchors.fill: parent
            style: "confetti"
            colors: stage.colors
            pause: 0.7
            reduceMotion: stage.reduceMotion
        }
    }

    // meteors: looping meteors over the look's backdrop, framed.
    Item {
        visible: stage.kind === "meteors"
        anchors.fill: parent
        Item {
            anchors.fill: parent
            clip: true
            LookBackdrop { anchors.fill: parent; look: stage.look; cornerRadius: stage.size * 0.12 }
            LoopingCelebration {
                anchors.fill: parent
                style: "meteors"
                colors: stage.colors
                pause: 0.3
                reduceMotion: stage.reduceMotion
            }
        }
        SurfaceShape {
            anchors.fill: parent
            shape: SurfaceShape.RoundedRectangle
            cornerRadius: stage.size * 0.12
            stroke: VLPalette.glassStrong
            strokeWidth: 1
        }
    }

    // shield: the portrait, a pulsing shield and the streak it keeps.
    Column {
        visible: stage.kind === "shield"
        anchors.centerIn: parent
        spacing: stage.size * 0.06
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: stage.size * 0.46
            height: width
            ExplorerPortrait {
                anchors.centerIn: parent
                explorer: stage.look ? stage.look.explorer : "astronaut"
                size: stage.size * 0.46
                shineLevel: stage.look ? stage.look.shineLevel : 0
                isStill: true
                showsBadge: false
                shadowRadius: 0
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: stage.size * 0.04
            ShieldGlyph {
                id: shield
                anchors.verticalCenter: parent.verticalCenter
                size: stage.size * 0.16
                color: stage.first
                SequentialAnimation on scale {
                    running: stage.kind === "shield" && !stage.reduceMotion
                    loops: Animation.Infinite
                    NumberAnimation { from: 1.0; to: 1.2; duration: 700; easing.type: Easing.InOutQuad }
                    NumberAnimation { from: 1.2; to: 1.0; duration: 700; easing.type: Easing.InOutQuad }
                }
            }
            Item {
                anchors.verticalCenter: parent.verticalCenter
                width: pill.implicitWidth + 2 * stage.size * 0.06
                height: pill.implicitHeight + 2 * stage.size * 0.025
                SurfaceShape {
                    anchors.fill: parent
                    shape: SurfaceShape.Capsule
                    fill: Qt.rgba(stage.first.r, stage.first.g, stage.first.b, 0.14)
                    stroke: Qt.rgba(stage.first.r, stage.first.g, stage.first.b, 0.35)
                    strokeWidth: 1
                }
                Text {
                    id: pill
                    anchors.centerIn: parent
                    text: "★ 5 in a row"
                    textFormat: Text.PlainText
                    color: VLPalette.gold
                    font.family: AppTheme.roundedFamily
                    font.pixelSize: Math.max(stage.size * 0.1, 9)
                    font.bold: true
                }
            }
        }
    }

    // golden: the explorer flying with the golden mission's trail.
    TrailPreview {
        visible: stage.kind === "golden"
        anchors.centerIn: parent
        trail: ShopCards.goldenTrail(stage.look)
        explorer: stage.look ? stage.look.explorer : "astronaut"
        shineLevel: stage.look ? stage.look.shineLevel : 0
        size: stage.size
        isStill: false
        reduceMotion: stage.reduceMotion
    }

    // postcard: a postcard of this look.
    PostcardModel { id: sample }
    Loader {
        active: stage.kind === "postcard"
        anchors.centerIn: parent
        sourceComponent: PostcardThumbnail {
            postcard: sample
            cardWidth: stage.size
            Component.onCompleted: sample.showSample(stage.look)
        }
    }
}
