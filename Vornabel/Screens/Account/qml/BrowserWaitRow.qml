import QtQuick
import Vornabel

// While the sign-in page waits in the browser: where to finish it, and Cancel,
// since the browser never says that its page was closed.
Column {
    id: row
    property string prefix
    signal cancel()
    spacing: 4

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
        objectName: row.prefix + ".cancelSignIn"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Cancel"
        onClicked: row.cancel()
    }
}
