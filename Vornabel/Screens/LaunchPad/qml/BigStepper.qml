import QtQuick
import Vornabel

// One setup row: the label, then a large minus, the value and a large plus. For the
// keys it is one control, as a spin box is: Up and "+" raise the value and Down and "-"
// lower it from either button; a button pressed to its limit turns off and keeps the
// keys, so the same key pressed again does nothing.
Item {
    id: stepper
    property bool compact: false
    property string label
    property string value
    property bool canDecrease: false
    property bool canIncrease: false
    signal decrease()
    signal increase()

    implicitHeight: 52
    Accessible.role: Accessible.SpinBox
    Accessible.name: label
    Accessible.description: value

    // The buttons pass these keys on; at a limit the key is still the stepper's, so it
    // never scrolls the page instead.
    Keys.onPressed: (event) => {
        if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)) return
        if (event.key === Qt.Key_Up || event.key === Qt.Key_Plus) {
            if (stepper.canIncrease) stepper.increase()
            event.accepted = true
        } else if (event.key === Qt.Key_Down || event.key === Qt.Key_Minus) {
            if (stepper.canDecrease) stepper.decrease()
            event.accepted = true
        }
    }

    Text {
        anchors.left: parent.left
        anchors.right: controls.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: stepper.label
        textFormat: Text.PlainText
        color: VLPalette.foreground
        font.family: AppTheme.roundedFamily
        font.bold: true
        font.pixelSize: stepper.compact ? 16 : 18
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Math.floor(font.pixelSize * 0.8)
        elide: Text.ElideRight
        maximumLineCount: 1
    }

    Row {
        id: controls
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: stepper.compact ? 8 : 12
        StepperCircleButton {
            objectName: stepper.objectName + ".fewer"
            symbol: "minus"
            enabled: stepper.canDecrease
            Accessible.name: "Fewer"
            onClicked: stepper.decrease()
        }
        Text {
            // At least 100 (76 compact) wide, less only when the row has no room left.
            width: Math.max(40, Math.min(stepper.compact ? 76 : 100, stepper.width - 2 * 52 - 2 * controls.spacing - 60))
            anchors.verticalCenter: parent.verticalCenter
            text: stepper.value
            textFormat: Text.PlainText
            color: VLPalette.foreground
            font.family: AppTheme.roundedFamily
            font.weight: Font.Black
            font.pixelSize: stepper.compact ? 20 : 24
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.floor(font.pixelSize * 0.7)
            horizontalAlignment: Text.AlignHCenter
            maximumLineCount: 1
        }
        StepperCircleButton {
            objectName: stepper.objectName + ".more"
            symbol: "plus"
            enabled: stepper.canIncrease
            Accessible.name: "More"
            onClicked: stepper.increase()
        }
    }
}
