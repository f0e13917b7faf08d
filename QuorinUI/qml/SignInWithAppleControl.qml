import QtQuick
import Vornabel

// The account section's sign-in button: the browser sign-in for direct
// builds, the platform's own sheet for the others; the same drawn button.
SignInWithAppleButton {
    id: control
    required property QtObject model
    // The window to present from; none until the embedding view knows it.
    property var anchor: null
    width: Math.min(control.model.isDirect ? 360 : 280, parent ? parent.width : 360)
    height: control.model.isDirect ? 50 : 44
    enabled: control.model.signInEnabled
    onClicked: control.model.signIn()
}
