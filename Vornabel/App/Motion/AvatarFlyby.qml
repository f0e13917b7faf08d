import QtQuick
import Vornabel

// The explorer's fly-by under a mission: the band the avatar flies through and,
// behind it and reaching up over the screen, the victory celebration.
Item {
    id: root

    property string explorer
    property int shineLevel: 0
    property flybyLook look
    property int trigger: 0
    property int streak: 0
    property bool isSlow: false
    property real size: 200
    property real skyHeight: 0
    property bool reduceMotion: AppEnvironment.reduceMotion

    readonly property alias band: band
    readonly property alias celebration: celebration

    implicitHeight: band.implicitHeight
    Accessible.ignored: true

    CelebrationView {
        id: celebration
        objectName: "flybyCelebration"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.width
        height: Math.max(band.implicitHeight, root.skyHeight)
        visible: !root.look.celebration.isStarcloud
        look: root.look.celebration
        trigger: band.celebrationTick
        hasLap: true
        lapFromX: band.lapFromX
        lapToX: band.lapToX
        lapDuration: band.lapDuration
        drawsStarCloud: false
        reduceMotion: root.reduceMotion
    }

    AvatarFlybyBand {
        id: band
        objectName: "flybyBand"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: implicitHeight
        explorer: root.explorer
        shineLevel: root.shineLevel
        look: root.look
        trigger: root.trigger
        streak: root.streak
        isSlow: root.isSlow
        size: root.size
        reduceMotion: root.reduceMotion
    }
}
