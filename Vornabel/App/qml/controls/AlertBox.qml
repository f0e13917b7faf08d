import QtQuick
import Vornabel

// An alert over the window: a title, an optional message and text field, and
// buttons. Any button closes it. Opening it puts the keys on its field or first
// button and Tab stays inside it; Return presses the focused button (from the field,
// the default one); Escape presses the cancel button, or the only one. Closing it
// gives the keys back to where they were.
Item {
    id: alert
    property bool open: false
    property string title
    property string message
    // Each {text, role}: role "default", "cancel" or "destructive".
    property var buttons: []
    property bool hasField: false
    property string fieldPlaceholder
    property string fieldText
    signal buttonClicked(int index)

    visible: open
    z: 1000
    FocusRoad.layer: true

    // A closed alert takes no press: its field or buttons may still hold the key that
    // closed it while the focus goes back.
    function press(index) { if (alert.open) alert.buttonClicked(index) }
    function indexOf(role) {
        for (let i = 0; i < buttons.length; ++i) if (buttons[i].role === role) return i
        return -1
    }

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.55)
        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; onWheel: (wheel) => wheel.accepted = true }
    }

    Item {
        id: card
        anchors.centerIn: parent
        width: Math.min(360, alert.width - 48)
        height: column.implicitHeight + 48

        Rectangle {
            anchors.fill: parent
            radius: 28
            color: VLPalette.dusk
        }
        CardOutline { anchors.fill: parent }

        Column {
            id: column
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 24
            spacing: 14

            Text {
                width: parent.width
                text: alert.title
                textFormat: Text.PlainText
                color: VLPalette.foreground
                font.family: AppTheme.roundedFamily
                font.pixelSize: 20
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                width: parent.width
                visible: alert.message.length > 0
                text: alert.message
                textFormat: Text.PlainText
                color: VLPalette.foregroundDim
                font.family: AppTheme.roundedFamily
                font.pixelSize: 15
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            VornabelTextField {
                id: answer
                objectName: "alertField"
                width: parent.width
                visible: alert.hasField
                title: alert.fieldPlaceholder
                fontSize: 18
                textAlignment: Text.AlignHCenter
                text: alert.fieldText
                onTextEdited: (newText) => alert.fieldText = newText
                onSubmitted: alert.pressDefault()
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 10
                Repeater {
                    model: alert.buttons
                    delegate: Loader {
                        required property var modelData
                        required property int index
                        sourceComponent: modelData.role === "cancel" ? quiet : hero
                        Component {
                            id: hero
                            HeroButton {
                                text: modelData.text
                                onClicked: alert.press(index)
                            }
                        }
                        Component {
                            id: quiet
                            SecondaryButton {
                                text: modelData.text
                                onClicked: alert.press(index)
                            }
                        }
                    }
                }
            }
        }
    }

    onOpenChanged: open ? FocusRoad.enter(alert) : FocusRoad.leave(alert)
    Component.onCompleted: if (open) FocusRoad.enter(alert)
    function pressDefault() {
        const i = indexOf("default") >= 0 ? indexOf("default") : indexOf("destructive")
        if (i >= 0) press(i)
        else if (buttons.length === 1) press(0)
    }
    // An alert's way out: its cancel button, or its one button when it has only one.
    function pressCancel() {
        const i = indexOf("cancel")
        if (i >= 0) press(i)
        else if (buttons.length === 1) press(0)
    }
    Keys.onEscapePressed: pressCancel()
    Keys.onReturnPressed: pressDefault()
    Keys.onEnterPressed: pressDefault()
}
