import QtQuick
import Vornabel

// The explorer's practice in six lines.
ReviewCard {
    id: card
    objectName: "grownUps.summary"
    property var lines: []
    Column {
        width: parent.width
        spacing: 12
        GrownUpsCardTitle { text: "Summary" }
        Column {
            width: parent.width
            spacing: 8
            topPadding: 4
            bottomPadding: 4
            Repeater {
                model: card.lines
                GrownUpsLine {
                    required property var modelData
                    width: parent.width
                    label: modelData.label
                    value: modelData.value
                }
            }
        }
    }
}
