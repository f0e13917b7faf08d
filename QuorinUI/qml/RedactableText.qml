import QtQuick

// A text that turns into a neutral bar while its card is a loading placeholder.
Text {
    id: label
    property bool redacted: false
    textFormat: Text.PlainText
    color: redacted ? "transparent" : "white"

    Rectangle {
        visible: label.redacted
        width: Math.min(label.contentWidth, label.width)
        height: label.contentHeight
        radius: 4
        color: Qt.rgba(1, 1, 1, 0.14)
    }
}
