import QtQuick
import QtQuick.Controls.Basic
import Vornabel

// The sound effects of this computer, for every explorer.
ReviewCard {
    id: section
    objectName: "grownUps.sounds"
    property QtObject viewModel
    Column {
        width: parent.width
        spacing: 12
        Item {
            width: parent.width
            height: Math.max(label.implicitHeight, toggle.implicitHeight)
            GrownUpsCardTitle {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                text: "Sounds"
                size: 20
            }
            Switch {
                id: toggle
                objectName: "grownUps.soundsSwitch"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                checked: section.viewModel.soundsEnabled
                onToggled: section.viewModel.soundsEnabled = checked
                Accessible.name: "Sounds"
                indicator: Rectangle {
                    implicitWidth: 46
                    implicitHeight: 26
                    x: toggle.leftPadding
                    y: (toggle.height - height) / 2
                    radius: height / 2
                    color: toggle.checked ? VLPalette.mint : Qt.rgba(1, 1, 1, 0.2)
                    Rectangle {
                        x: toggle.checked ? parent.width - width - 2 : 2
                        y: 2
                        width: parent.height - 4
                        height: width
                        radius: width / 2
                        color: "white"
                        Behavior on x { NumberAnimation { duration: AppEnvironment.reduceMotion ? 0 : 120 } }
                    }
                }
                contentItem: Item {}
            }
        }
        Text {
            width: parent.width
            text: "Coin clinks and chimes, on this computer only."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VLPalette.foregroundDim
            font.family: AppTheme.roundedFamily
            font.weight: Font.Medium
            font.pixelSize: 13
        }
    }
}
