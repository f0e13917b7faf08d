import QtQuick
import Vornabel

// The confirmation that actually deletes the account; shown while the
// embedding view's flag is set. Cancel (or Escape) changes nothing.
AlertBox {
    id: confirmation
    required property QtObject model
    open: confirmation.model.confirmsDeletion
    title: "Delete your account?"
    message: confirmation.model.deletionExplanation
    buttons: [
        { text: "Delete Account", role: "destructive" },
        { text: "Cancel", role: "cancel" }
    ]
    onButtonClicked: (index) => index === 0 ? confirmation.model.confirmDeletion()
                                             : (confirmation.model.confirmsDeletion = false)
}
