import QtQuick
import Vornabel

// "Cancel" and "Save" of a new explorer.
Row {
    id: buttons
    required property QtObject viewModel
    spacing: 12
    QuietButton {
        objectName: "launchPad.cancel"
        text: "Cancel"
        contentItem: SymbolButtonLabel { text: "Cancel"; symbol: "xmark"; color: VLPalette.foregroundDim }
        onClicked: buttons.viewModel.cancel()
    }
    HeroButton {
        objectName: "launchPad.save"
        text: "Save"
        contentItem: SymbolButtonLabel { text: "Save"; symbol: "checkmark"; color: VLPalette.onGold }
        onClicked: buttons.viewModel.save()
    }
}
