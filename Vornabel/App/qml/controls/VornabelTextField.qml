import QtQuick
import Vornabel

// The game's text field: a glass card with a thin outline that can pulse in a
// colour, keeping only number characters and a number of characters when asked.
// The caller owns the text: bind `text` and take every new value in `textEdited`,
// so the binding stays in place in both directions.
Item {
    id: field
    property string title
    property real fontSize: 22
    property bool isNumeric: false
    // With isNumeric: only decimal digits of any script, what an answer can read.
    property bool digitsOnly: false
    property int maxLength: 0
    property int textAlignment: Text.AlignLeft
    property bool autoFocus: false
    property var pulseColor: undefined
    property bool isPulsing: false
    property string text
    // What a screen reader calls the field; the placeholder unless the screen names it.
    property string accessibleName: title
    property string accessibleDescription
    signal textEdited(string text)
    signal submitted()

    readonly property bool hasPulseColor: pulseColor !== undefined && pulseColor !== null
    readonly property bool showsPulse: hasPulseColor && isPulsing
    property alias input: input

    implicitWidth: 220
    implicitHeight: input.implicitHeight + 20

    scale: isPulsing ? 1.06 : 1.0
    Behavior on scale { NumberAnimation { duration: Spring.duration(0.22, 0.55); easing: Spring.curve(0.22, 0.55) } }

    SoftShadow {
        readonly property real radius: field.isPulsing ? 18 : 4
        x: -radius
        y: -radius + (field.isPulsing ? 8 : 2)
        width: field.width + 2 * radius
        height: field.height + 2 * radius
        blur: radius
        hollow: true
        cornerRadius: 18
        color: field.hasPulseColor ? VLPalette.withOpacity(field.pulseColor, field.isPulsing ? 0.9 : 0)
                                   : Qt.rgba(0, 0, 0, 0.08)
    }

    SurfaceShape {
        anchors.fill: parent
        shape: SurfaceShape.RoundedRectangle
        cornerRadius: 18
        fill: VLPalette.glass
        stroke: field.showsPulse ? VLPalette.withOpacity(field.pulseColor, 0.95) : VLPalette.glassStrong
        strokeWidth: field.showsPulse ? 4 : 2
    }
    FocusRing {
        target: input
        outline: SurfaceShape.RoundedRectangle
        radius: 18
    }
    // A field that takes the keys as its screen opens is the screen's first control.
    FocusRoad.first: field.autoFocus

    Text {
        anchors.fill: input
        visible: input.text.length === 0
        text: field.title
        textFormat: Text.PlainText
        color: VLPalette.foregroundFaint
        font: input.font
        horizontalAlignment: field.textAlignment
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    // The caret blinks while the field is in use and holds still once nothing has
    // happened in it for a while, as desktop fields do, so a waiting screen draws nothing.
    readonly property int caretBlinkInterval: Qt.styleHints.cursorFlashTime / 2
    readonly property int caretBlinkTimeout: 10000
    property bool caretOn: true
    function wakeCaret() {
        caretOn = true
        caretBlinkWindow.restart()
    }
    Timer {
        id: caretBlinkWindow
        interval: field.caretBlinkTimeout
        onTriggered: field.caretOn = true
    }
    Timer {
        interval: Math.max(field.caretBlinkInterval, 1)
        repeat: true
        running: input.cursorVisible && field.caretBlinkInterval > 0 && caretBlinkWindow.running
        onTriggered: field.caretOn = !field.caretOn
    }

    TextInput {
        id: input
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        anchors.topMargin: 10
        anchors.bottomMargin: 10
        color: "white"
        selectionColor: VLPalette.violet
        font.family: AppTheme.roundedFamily
        font.pixelSize: field.fontSize
        font.weight: Font.DemiBold
        horizontalAlignment: field.textAlignment
        verticalAlignment: TextInput.AlignVCenter
        clip: true
        activeFocusOnTab: true
        Accessible.role: Accessible.EditableText
        Accessible.name: field.accessibleName
        Accessible.description: field.accessibleDescription
        Accessible.editable: true
        cursorDelegate: Rectangle {
            width: 2
            color: input.color
            visible: input.cursorVisible
            // A blink changes only the caret's opacity: showing and hiding would rebuild the
            // scene's list of nodes on every blink.
            opacity: field.caretOn ? 1 : 0
        }
        onCursorVisibleChanged: if (cursorVisible) field.wakeCaret()
        onCursorPositionChanged: field.wakeCaret()
        onDisplayTextChanged: field.wakeCaret()
        // Text written through the accessibility layer comes without textEdited: it is
        // filtered and reported in the same way. The caller's own writes arrive filtered.
        onTextChanged: {
            if (input.text === TextFieldSupport.filtered(field.text, field.isNumeric, field.maxLength)) return
            const filtered = TextFieldSupport.filtered(input.text, field.isNumeric, field.maxLength)
            if (filtered !== input.text) input.text = filtered
            if (filtered !== field.text) field.textEdited(filtered)
        }
        onTextEdited: {
            const filtered = TextFieldSupport.filtered(input.text, field.isNumeric, field.maxLength, field.digitsOnly)
            if (filtered !== input.text) input.text = filtered
            if (filtered !== field.text) field.textEdited(filtered)
        }
        // Return writes the text first, then submits.
        onAccepted: {
            field.textEdited(input.text)
            field.submitted()
        }
        // The input passes on the keys it has no use for, Return and Enter even after it
        // submitted: the alert or sheet around it would press its default button a second
        // time. Up and Down go to the start and the end of the line, as in a one-line field
        // on the desktop, rather than scrolling the page away from the field.
        Keys.priority: Keys.AfterItem
        Keys.onPressed: (event) => {
            // The input submits on Return with any modifier held.
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                event.accepted = true
            } else if ((event.key === Qt.Key_Up || event.key === Qt.Key_Down)
                       && !(event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier))) {
                const end = event.key === Qt.Key_Up ? 0 : input.length
                if (event.modifiers & Qt.ShiftModifier) input.moveCursorSelection(end, TextInput.SelectCharacters)
                else input.cursorPosition = end
                event.accepted = true
            }
        }
        onWindowChanged: if (field.autoFocus) TextFieldSupport.requestInitialFocus(input)
    }

    // Every change of the text runs the filter; what it changes goes back to the caller
    // once this change is over, since the caller's binding is what is being written now.
    onTextChanged: {
        const filtered = TextFieldSupport.filtered(text, isNumeric, maxLength, digitsOnly)
        if (input.text !== filtered) input.text = filtered
        if (filtered !== text) Qt.callLater(field.reportFiltered)
    }
    function reportFiltered() {
        const filtered = TextFieldSupport.filtered(text, isNumeric, maxLength, digitsOnly)
        if (filtered !== text) textEdited(filtered)
    }

    Component.onCompleted: {
        input.text = text
        if (autoFocus) TextFieldSupport.requestInitialFocus(input)
    }
}
