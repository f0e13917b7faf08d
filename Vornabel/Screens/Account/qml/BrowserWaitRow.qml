import QtQuick
import Vornabel

// While the sign-in page waits in the browser: where to finish it, and Cancel,
// since the browser never says that its page was closed. Once the wait is over,
// the keys on Cancel go to `keysAfter` (the sign-in button).
Column {
    id: row
    property string prefix
    property Item keysAfter
    signal cancel()
    spacing: 4

    // Only the row went (not the page around it): a hidden control keeps the keys.
    onVisibleChanged: if (!visible && cancelButton.activeFocus && row.parent && row.parent.visible)
                          FocusRoad.give(row.keysAfter)

    Text {
        objectName: row.prefix + ".browserNote"
        width: parent.width
        text: "Finish signing in with Apple in your browser."
        textFormat: Text.PlainText
        color: Qt.rgba(246 / 255, 243 / 255, 1, 0.64)
        font.family: AppTheme.roundedFamily
        font.pixelSize: 16
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
    QuietButton {
        id: cancelButton
        objectName: row.prefix + ".cancelSignIn"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Cancel"
        onClicked: row.cancel()
    }
}
