import QtQuick
import Vornabel

// A flash of paper over the window each time the trigger changes.
Rectangle {
    id: flash
    property int trigger: 0
    property bool reduceMotion: AppEnvironment.reduceMotion
    color: VLPalette.foreground
    opacity: 0
    enabled: false
    Accessible.ignored: true

    NumberAnimation on opacity { id: fade; running: false; from: 0.55; to: 0; duration: 450; easing.type: Easing.OutQuad }
    onTriggerChanged: {
        if (reduceMotion)
            return
        fade.restart()
    }
}
