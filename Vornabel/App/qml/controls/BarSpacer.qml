import QtQuick
import QtQuick.Layouts

// Pushes the items of a bar apart.
Item {
    Layout.fillWidth: true
    Layout.minimumWidth: 0
    implicitWidth: 0
}
