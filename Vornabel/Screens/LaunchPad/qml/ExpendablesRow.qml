import QtQuick
import Vornabel

// The meteor shower, shield and golden mission the explorer holds, as chips.
Item {
    id: row
    property var chips: []
    property bool compact: false
    signal tapped(string itemID)

    visible: chips.length > 0
    implicitWidth: flow.implicitWidth
    implicitHeight: visible ? flow.implicitHeight : 0

    ChipFlow {
        id: flow
        width: row.width
        spacing: 8
        isCentered: true
        Repeater {
            model: row.chips
            FunChipButton {
                required property var modelData
                objectName: "chip." + modelData.itemID
                text: modelData.label
                symbol: modelData.symbol
                isOn: modelData.isOn
                tint: modelData.tint
                enabled: modelData.isEnabled
                checkable: false
                Accessible.name: modelData.accessibilityLabel
                Accessible.description: modelData.accessibilityHint
                onClicked: row.tapped(modelData.itemID)
            }
        }
    }
}
