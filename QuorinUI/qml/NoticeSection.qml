import QtQuick
import Vornabel

// The account model's message with a button that dismisses it; nothing at all without one.
Column {
    id: section
    required property QtObject model
    spacing: 10
    visible: section.model.hasNotice

    AccountSectionHeader { objectName: "noticeSection.title"; width: parent.width; text: section.model.title }
    AccountSectionRow { objectName: "noticeSection.text"; width: parent.width; text: section.model.text }
    QuietButton {
        objectName: "noticeSection.dismiss"
        text: "Dismiss Message"
        onClicked: section.model.dismiss()
    }
}
