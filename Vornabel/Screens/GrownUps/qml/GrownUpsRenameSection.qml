import QtQuick
import Vornabel

// The explorer's name, written into the model as it is typed and stored when the area closes.
ReviewCard {
    id: section
    objectName: "grownUps.rename"
    property QtObject viewModel
    Column {
        width: parent.width
        spacing: 12
        GrownUpsCardTitle { text: "Name"; size: 20 }
        VornabelTextField {
            objectName: "grownUps.nameField"
            width: parent.width
            title: "Player Name"
            fontSize: 20
            text: section.viewModel.name
            onTextEdited: (text) => section.viewModel.name = text
        }
        Text {
            width: parent.width
            text: "Questions, table size and the avatar are the explorer's own, on the launch pad."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VLPalette.foregroundDim
            font.family: AppTheme.roundedFamily
            font.weight: Font.Medium
            font.pixelSize: 13
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
