import QtQuick
import QtQuick.Controls.Basic
import Vornabel

// "Choose Your Avatar": every avatar in a scrolling grid between a header bar
// and the "Choose" bar; choosing is the only way off this screen.
Item {
    id: page
    required property QtObject viewModel
    readonly property string navigationTitle: "Choose Avatar"
    LookBackdrop { anchors.fill: parent; look: page.viewModel.look }

    Flickable {
        id: scroller
        anchors.top: header.bottom
        anchors.bottom: footer.top
        width: parent.width
        contentHeight: grid.height + 48
        clip: true
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }

        // One adaptive column kind, 140 to 180 wide with 20 between.
        Grid {
            id: grid
            readonly property real available: scroller.width - 48
            readonly property int count: Math.max(1, Math.floor((available + 20) / (140 + 20)))
            readonly property real cell: Math.min(180, (available - (count - 1) * 20) / count)
            x: 24 + (available - (count * cell + (count - 1) * 20)) / 2
            y: 24
            columns: count
            columnSpacing: 20
            rowSpacing: 20
            Repeater {
                model: page.viewModel.avatars
                Item {
                    required property string modelData
                    width: grid.cell
                    height: 140
                    AvatarTile {
                        anchors.centerIn: parent
                        objectName: "avatar." + parent.modelData
                        avatar: parent.modelData
                        spokenName: page.viewModel.avatarName(parent.modelData)
                        isSelected: page.viewModel.selected === parent.modelData
                        // The keys start on the avatar worn now.
                        FocusRoad.first: isSelected
                        onTapped: page.viewModel.select(parent.modelData)
                    }
                }
            }
        }
    }

    Column {
        id: header
        width: parent.width
        Rectangle {
            width: parent.width
            height: title.implicitHeight + 24
            color: Qt.rgba(0.05, 0.06, 0.16, 0.72)
            Text {
                id: title
                anchors.centerIn: parent
                text: "Choose Your Avatar"
                Accessible.role: Accessible.Heading
                Accessible.name: text
                textFormat: Text.PlainText
                color: VLPalette.foreground
                font.family: AppTheme.roundedFamily
                font.bold: true
                font.pixelSize: 28
            }
        }
        Rectangle {
            width: parent.width
            height: 12
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.25) }
                GradientStop { position: 1; color: "transparent" }
            }
        }
    }

    Column {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width
        Rectangle {
            width: parent.width
            height: 12
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.25) }
            }
        }
        Rectangle {
            width: parent.width
            height: choose.implicitHeight + 24
            color: Qt.rgba(0.05, 0.06, 0.16, 0.72)
            HeroButton {
                id: choose
                objectName: "avatar.choose"
                anchors.centerIn: parent
                text: "Choose"
                contentItem: SymbolButtonLabel { text: "Choose"; symbol: "checkmark.circle.fill"; color: VLPalette.onGold }
                onClicked: page.viewModel.choose()
            }
        }
    }
}
