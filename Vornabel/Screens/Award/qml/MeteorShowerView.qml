import QtQuick
import Vornabel

// The meteor shower: three waves of meteors, each lower and later than the last.
Item {
    id: shower
    property int trigger: 0
    property var look: ShopCards.funCelebration("meteors")
    property bool reduceMotion: AppEnvironment.reduceMotion
    clip: true
    enabled: false
    Accessible.ignored: true

    MeteorShowerModel { id: waves }
    onTriggerChanged: waves.fire()

    Repeater {
        model: 3
        CelebrationView {
            width: shower.width
            height: shower.height
            y: shower.height * waves.waveOffsets[index]
            look: shower.look
            trigger: waves.waveTicks[index]
            reduceMotion: shower.reduceMotion
        }
    }
}
