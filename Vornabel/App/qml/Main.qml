import QtQuick
import QtQuick.Window

Window {
    id: window
    width: 695
    height: 695
    visible: true
    title: "Vornabel"
    color: "#0B0A24"

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#1A1540" }
            GradientStop { position: 1.0; color: "#0B0A24" }
        }
        Text {
            anchors.centerIn: parent
            text: "Vornabel"
            color: "white"
            font.pixelSize: 48
            font.bold: true
        }
    }
}
