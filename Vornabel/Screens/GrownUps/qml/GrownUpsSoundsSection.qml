import QtQuick
import QtQuick.Controls.Basic
import Vornabel

// The sound effects of this computer, for every explorer: the title is the
// switch's label, the switch sits at the card's trailing edge.
ReviewCard {
    id: section
    objectName: "grownUps.sounds"
    property QtObject viewModel
    Column {
        width: parent.width
        spacing: 12
        Switch {
            id: toggle
            objectName: "grownUps.soundsSwitch"
            width: parent.width
            padding: 0
            spacing: 12
            text: "Sounds"
            checked: section.viewModel.soundsEnabled
            onToggled: section.viewModel.soundsEnabled = checked
            Accessible.name: text
            background: Item {
                // The row has no padding: the ring stands clear of its label and knob.
                FocusRing { target: toggle; outline: SurfaceShape.RoundedRectangle; radius: 12; spread: 9 }
            }
            contentItem: GrownUpsCardTitle {
                text: toggle.text
                size: 20
                rightPadding: toggle.indicator.width + toggle.spacing
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
            indicator: Rectangle {
                implicitWidth: 46
                implicitHeight: 26
                x: toggle.width - width - toggle.rightPadding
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
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
