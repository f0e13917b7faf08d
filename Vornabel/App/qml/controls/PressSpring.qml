import QtQuick
import Vornabel

// The pressed spring every button style shares (response 0.25 s, damping 0.7).
NumberAnimation {
    duration: Spring.duration(0.25, 0.7)
    easing: Spring.curve(0.25, 0.7)
}
