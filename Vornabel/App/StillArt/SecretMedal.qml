import QtQuick
import Vornabel

// The medal of a secret not found yet.
SecretMedalPainter {
    property real size: 44
    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true
}
