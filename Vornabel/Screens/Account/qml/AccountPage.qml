import QtQuick
import QtQuick.Controls.Basic
import Vornabel

// The grown-ups' account page: a title row with "Done", the account card in
// one of its three shapes, and "Email Support", scrolling when the window is short.
Item {
    id: page
    required property QtObject viewModel
    readonly property string navigationTitle: "Account"
    readonly property color primary: Qt.rgba(246 / 255, 243 / 255, 1, 1)
    readonly property color secondary: Qt.rgba(246 / 255, 243 / 255, 1, 0.64)
    readonly property real inset: 24

    function handleEscape() { page.viewModel.done() }

    LookBackdrop { anchors.fill: parent }

    Flickable {
        id: scroller
        objectName: "account.scroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight + 2 * page.inset
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: content
            x: (page.width - width) / 2
            y: page.inset
            width: Math.min(560, page.width - 2 * page.inset)
            spacing: 24

            Item {
                width: parent.width
                height: Math.max(title.implicitHeight, doneButton.implicitHeight)
                Text {
                    id: title
                    anchors.left: parent.left
                    anchors.right: doneButton.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Account"
                    textFormat: Text.PlainText
                    color: page.primary
                    font.family: AppTheme.roundedFamily
                    font.pixelSize: 30
                    font.bold: true
                    elide: Text.ElideRight
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                QuietButton {
                    id: doneButton
                    objectName: "account.done"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Done"
                    onClicked: page.viewModel.done()
                }
            }

            Item {
                objectName: "account.card"
                width: parent.width
                height: card.implicitHeight + 48
                Rectangle {
                    anchors.fill: parent
                    radius: 28
                    color: Qt.rgba(1, 1, 1, 0.08)
                    border.width: 1
                    border.color: Qt.rgba(1, 1, 1, 0.14)
                }
                Column {
                    id: card
                    x: 24
                    y: 24
                    width: parent.width - 48
                    spacing: 16

                    Item {
                        width: parent.width
                        height: Math.max(cardTitle.implicitHeight, signOutButton.visible ? signOutButton.implicitHeight : 0)
                        Text {
                            id: cardTitle
                            anchors.left: parent.left
                            anchors.right: signOutButton.visible ? signOutButton.left : parent.right
                            anchors.rightMargin: signOutButton.visible ? 8 : 0
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Account and access"
                            textFormat: Text.PlainText
                            color: page.primary
                            font.family: AppTheme.roundedFamily
                            font.pixelSize: 22
                            font.bold: true
                            wrapMode: Text.Wrap
                        }
                        QuietButton {
                            id: signOutButton
                            objectName: "account.signOut"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            visible: page.viewModel.isSignedIn
                            text: "Sign Out"
                            onClicked: page.viewModel.askToSignOut()
                        }
                    }

                    Text {
                        objectName: "account.verify"
                        visible: page.viewModel.isSessionExpired
                        width: parent.width
                        text: "Vornabel now confirms your Apple Account with Apple. Verify once to keep this sign-in."
                        textFormat: Text.PlainText
                        color: page.primary
                        font.family: AppTheme.roundedFamily
                        font.pixelSize: 17
                        wrapMode: Text.Wrap
                    }

                    Text {
                        objectName: "account.unreadable"
                        visible: page.viewModel.showsUnreadable
                        width: parent.width
                        text: "The saved sign-in could not be read on this device."
                        textFormat: Text.PlainText
                        color: page.primary
                        font.family: AppTheme.roundedFamily
                        font.pixelSize: 17
                        wrapMode: Text.Wrap
                    }

                    SignInWithAppleButton {
                        id: signInButton
                        objectName: "account.signIn"
                        visible: !page.viewModel.isSignedIn
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(360, parent.width)
                        height: 50
                        enabled: page.viewModel.signInEnabled
                        onClicked: page.viewModel.signIn()
                    }

                    BrowserWaitRow {
                        visible: page.viewModel.isWaitingForBrowser
                        width: parent.width
                        prefix: "account"
                    keysAfter: signInButton
                        onCancel: page.viewModel.cancelSignIn()
                    }

                    Text {
                        objectName: "account.offline"
                        visible: !page.viewModel.isOnline
                        width: parent.width
                        text: "Connect to the internet to sign in."
                        textFormat: Text.PlainText
                        color: page.secondary
                        font.family: AppTheme.roundedFamily
                        font.pixelSize: 16
                        wrapMode: Text.Wrap
                    }
                }
            }

            SecondaryButton {
                id: mailButton
                objectName: "account.emailSupport"
                width: Math.min(implicitWidth, parent.width)
                text: "Email Support"
                contentItem: Item {
                    implicitWidth: mailRow.implicitWidth + 64
                    implicitHeight: 64
                    Row {
                        id: mailRow
                        anchors.centerIn: parent
                        width: Math.min(implicitWidth, parent.width - 48)
                        spacing: 10
                        SymbolIcon {
                            name: "envelope"
                            color: VLPalette.foreground
                            width: 22
                            height: 22
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Text {
                            width: Math.min(implicitWidth, mailRow.parent.width - 48 - 32)
                            text: mailButton.text
                            textFormat: Text.PlainText
                            color: VLPalette.foreground
                            font.family: AppTheme.roundedFamily
                            font.pixelSize: 20
                            font.bold: true
                            elide: Text.ElideRight
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                }
                onClicked: page.viewModel.emailSupport()
            }
        }
    }

    AlertBox {
        objectName: "account.signOutQuestion"
        anchors.fill: parent
        open: page.viewModel.isConfirmingSignOut
        title: "Sign Out?"
        message: "This clears your sign-in on this device. Student profiles and progress stay saved."
        buttons: [
            { text: "Sign Out", role: "destructive" },
            { text: "Cancel", role: "cancel" }
        ]
        onButtonClicked: (index) => index === 0 ? page.viewModel.confirmSignOut() : page.viewModel.cancelSignOut()
    }

    AlertBox {
        objectName: "account.alert"
        anchors.fill: parent
        open: page.viewModel.alertOpen
        title: page.viewModel.alertTitle
        message: page.viewModel.alertMessage
        buttons: [ { text: "OK", role: "default" } ]
        onButtonClicked: page.viewModel.dismissAlert()
    }

    Component.onCompleted: page.viewModel.appear()
}
