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
    // The labels of the rows it stands with: each keeps room for the widest, so their
    // buttons line up.
    property var rowLabels: [label]
    signal decrease()
    signal increase()

    // The value's column is 100 wide (76 compact) where the row has room; in a narrow row
    // it gives the labels what they need whole, down to what the value needs shrunk.
    readonly property real valueWidth: {
        labelFont.font
        valueFont.font
        let labels = labelFont.advanceWidth(stepper.label)
        for (const other of stepper.rowLabels) labels = Math.max(labels, labelFont.advanceWidth(other))
        const room = stepper.width - fewer.width - more.width - 2 * controls.spacing - labelText.anchors.rightMargin - Math.ceil(labels)
        const least = Math.ceil(valueFont.advanceWidth(stepper.value) * valueText.minimumPixelSize / valueText.font.pixelSize)
        return Math.max(least, Math.min(stepper.compact ? 76 : 100, Math.floor(room)))
    }
    FontMetrics { id: labelFont; font: labelText.font }
    FontMetrics { id: valueFont; font: valueText.font }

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
        id: labelText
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
            id: fewer
            objectName: stepper.objectName + ".fewer"
            symbol: "minus"
            enabled: stepper.canDecrease
            Accessible.name: "Fewer"
            onClicked: stepper.decrease()
        }
        Text {
            id: valueText
            width: stepper.valueWidth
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
            id: more
            objectName: stepper.objectName + ".more"
            symbol: "plus"
            enabled: stepper.canIncrease
            Accessible.name: "More"
            onClicked: stepper.increase()
        }
    }
}
