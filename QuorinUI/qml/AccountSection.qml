import QtQuick
import Vornabel

// The framework's account section: what is known of the account, its
// actions and a progress line while the account model works.
Column {
    id: section
    required property QtObject model
    property var anchor: null
    spacing: 10

    AccountSectionHeader { width: parent.width; text: "Account" }
    AccountSectionRow { objectName: "accountSection.optional"; width: parent.width; text: "Sign-in is optional." }
    AccountSectionRow { objectName: "accountSection.name"; width: parent.width; visible: text.length > 0; text: section.model.name }
    AccountSectionRow { objectName: "accountSection.email"; width: parent.width; visible: text.length > 0; text: section.model.email }
    AccountSectionRow {
        objectName: "accountSection.signInAgain"
        width: parent.width
        visible: section.model.showsSignInAgain
        text: "Sign in again to use account services."
    }
    AccountSectionRow {
        objectName: "accountSection.offline"
        width: parent.width
        visible: text.length > 0
        secondary: true
        text: section.model.offlineText
    }
    AccountSectionRow {
        objectName: "accountSection.unavailable"
        width: parent.width
        visible: section.model.showsUnavailable
        text: "Apple sign-in is not available for this build yet."
    }
    SignInWithAppleControl {
        objectName: "accountSection.signIn"
        visible: section.model.showsSignInControl
        model: section.model
        anchor: section.anchor
    }
    QuietButton {
        objectName: "accountSection.signOut"
        visible: section.model.showsSignOut
        enabled: section.model.signOutEnabled
        text: "Sign Out"
        onClicked: section.model.signOut()
    }
    QuietButton {
        objectName: "accountSection.delete"
        visible: section.model.showsDelete
        enabled: section.model.deleteEnabled
        text: "Delete Account"
        onClicked: section.model.requestDeletion()
    }
    AccountSectionRow {
        objectName: "accountSection.working"
        width: parent.width
        visible: section.model.isBusy
        secondary: true
        text: "Working\u2026"
    }
}
