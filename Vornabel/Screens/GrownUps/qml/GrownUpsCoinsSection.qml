import QtQuick
import QtQuick.Controls.Basic
import Vornabel

// The balance, this week's earnings and the purchases, with how coins are earned.
ReviewCard {
    id: section
    objectName: "grownUps.coins"
    property QtObject viewModel
    readonly property var purchases: section.viewModel.purchaseRows
    Column {
        width: parent.width
        spacing: 12
        GrownUpsCardTitle { text: "Coins" }
        Column {
            width: parent.width
            spacing: 8
            topPadding: 4
            bottomPadding: 4
            GrownUpsLine {
                width: parent.width
                label: "Balance"
                value: section.visible ? section.viewModel.balanceText : ""
            }
            GrownUpsLine {
                width: parent.width
                label: "Earned this week"
                value: section.visible ? section.viewModel.earnedThisWeekText : ""
            }
        }
        GrownUpsCardTitle { text: "Purchases"; size: 16 }
        Text {
            visible: section.purchases.count === 0
            x: 8
            width: parent.width - 16
            text: "Nothing bought yet."
            textFormat: Text.PlainText
            color: VLPalette.foregroundDim
            font.family: AppTheme.roundedFamily
            font.weight: Font.Medium
            font.pixelSize: 14
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Flickable {
            objectName: "grownUps.purchases"
            visible: section.purchases.count > 0
            width: parent.width
            height: Math.min(190, list.implicitHeight)
            contentHeight: list.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar { id: purchasesBar; policy: ScrollBar.AsNeeded }
            Column {
                id: list
                // The rows stop short of the scroll bar, so it never lies over the coins.
                width: parent.width - (purchasesBar.size < 1 ? purchasesBar.width : 0)
                spacing: 8
                topPadding: 4
                bottomPadding: 4
                Repeater {
                    // Rows are made only while the coins page is open.
                    model: section.viewModel.page === "coins" ? section.purchases : null
                    Item {
                        required property var model
                        width: list.width
                        implicitHeight: Math.max(dateText.implicitHeight, nameText.implicitHeight) + 12
                        Text {
                            id: dateText
                            x: 8
                            anchors.verticalCenter: parent.verticalCenter
                            text: model.date
                            textFormat: Text.PlainText
                            color: VLPalette.foregroundDim
                            font.family: AppTheme.roundedFamily
                            font.pixelSize: 14
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                        Text {
                            id: nameText
                            x: dateText.x + dateText.implicitWidth + 10
                            width: coinsText.x - 10 - x
                            anchors.verticalCenter: parent.verticalCenter
                            text: model.label
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 12
                            color: VLPalette.foreground
                            font.family: AppTheme.roundedFamily
                            font.weight: Font.Medium
                            font.pixelSize: 14
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                        Text {
                            id: coinsText
                            x: parent.width - 8 - implicitWidth
                            anchors.verticalCenter: parent.verticalCenter
                            text: model.coins
                            textFormat: Text.PlainText
                            color: VLPalette.foregroundDim
                            font.family: AppTheme.roundedFamily
                            font.weight: Font.DemiBold
                            font.pixelSize: 14
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                }
            }
        }
        Text {
            width: parent.width
            text: "Coins are earned only by finishing missions, and a wrong answer never costs any."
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
