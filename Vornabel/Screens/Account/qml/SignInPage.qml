import QtQuick
import QtQuick.Controls.Basic
import Vornabel

// One card in the middle of the window asking to sign in with Apple, with a
// close button over its top-leading corner.
Item {
    id: page
    required property QtObject viewModel
    readonly property string navigationTitle: ""
    readonly property color primary: Qt.rgba(246 / 255, 243 / 255, 1, 1)

    function handleEscape() { page.viewModel.close() }

    LookBackdrop { anchors.fill: parent }

    Flickable {
        id: scroller
        objectName: "signIn.scroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, cardBox.height + 48)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Item {
            id: cardBox
            objectName: "signIn.card"
            width: Math.min(420, page.width - 48)
            height: stack.implicitHeight + 36
            x: (page.width - width) / 2
            y: Math.max(24, (scroller.height - height) / 2)

            SoftShadow {
                x: -14
                y: -14 + 10
                width: parent.width + 28
                height: parent.height + 28
                blur: 14
                cornerRadius: 28
                color: Qt.rgba(0, 0, 0, 0.18)
            }
            Rectangle {
                anchors.fill: parent
                radius: 28
                color: Qt.rgba(1, 1, 1, 0.08)
                border.width: 1
                border.color: Qt.rgba(1, 1, 1, 0.14)
            }

            Column {
                id: stack
                x: 18
                y: 18
                width: parent.width - 36
                spacing: 16

                Text {
                    width: parent.width
                    topPadding: 40
                    text: "Sign in to continue"
                    textFormat: Text.PlainText
                    color: page.primary
                    font.family: AppTheme.roundedFamily
                    font.pixelSize: 22
                    font.bold: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                SignInWithAppleButton {
                    id: signInButton
                    objectName: "signIn.button"
                    width: parent.width
                    height: 50
                    enabled: page.viewModel.signInEnabled
                    onClicked: page.viewModel.signIn()
                }
                BusyIndicator {
                    objectName: "signIn.progress"
                    visible: page.viewModel.isSigningIn
                    running: visible
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 32
                    height: 32
                }
                BrowserWaitRow {
                    visible: page.viewModel.isWaitingForBrowser
                    width: parent.width
                    prefix: "signIn"
                    keysAfter: signInButton
                    onCancel: page.viewModel.cancelSignIn()
                }
                Text {
                    objectName: "signIn.message"
                    visible: text.length > 0
                    width: parent.width
                    text: !page.viewModel.isOnline ? "Connect to the internet to sign in." : page.viewModel.errorMessage
                    textFormat: Text.PlainText
                    color: !page.viewModel.isOnline ? Qt.rgba(246 / 255, 243 / 255, 1, 0.64) : "#ff6961"
                    font.family: AppTheme.roundedFamily
                    font.pixelSize: 16
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
            }

            QuietCircleButton {
                objectName: "signIn.close"
                x: 8
                y: 8
                symbol: "xmark"
                enabled: page.viewModel.closeEnabled
                Accessible.name: "Close"
                onClicked: page.viewModel.close()
            }
        }
    }
}
