import QtQuick
import Vornabel

// The framework's support section: a problem text, a reply address and a
// send button, or the note that uploads are off; always the device line.
Column {
    id: section
    required property QtObject model
    spacing: 10

    AccountSectionHeader { width: parent.width; text: "Support" }
    Column {
        width: parent.width
        spacing: 10
        visible: section.model.showsForm
        VornabelTextField {
            id: descriptionField
            objectName: "supportSection.description"
            width: parent.width
            title: "What happened?"
            text: section.model.description
            onTextEdited: (newText) => {
                section.model.description = newText
                // The model keeps at most 4,000 units: when it kept less than was typed,
                // its text is unchanged, so the binding cannot show it; the field is told.
                if (descriptionField.input.text !== section.model.description)
                    descriptionField.input.text = section.model.description
            }
        }
        VornabelTextField {
            objectName: "supportSection.email"
            width: parent.width
            title: "Reply email (optional)"
            text: section.model.email
            onTextEdited: (newText) => section.model.email = newText
        }
        AccountSectionRow { width: parent.width; footnote: true; visible: text.length > 0; text: section.model.explanation }
        SecondaryButton {
            objectName: "supportSection.send"
            text: section.model.sendTitle
            enabled: section.model.sendEnabled
            onClicked: section.model.send()
        }
        AccountSectionRow { width: parent.width; footnote: true; visible: text.length > 0; text: section.model.message }
    }
    AccountSectionRow {
        objectName: "supportSection.unavailable"
        width: parent.width
        visible: !section.model.showsForm
        text: "Support uploads are unavailable. You can still export logs."
    }
    AccountSectionRow {
        objectName: "supportSection.device"
        width: parent.width
        footnote: true
        secondary: true
        text: section.model.deviceLine
    }
}
