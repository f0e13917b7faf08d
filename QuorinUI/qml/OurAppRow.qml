import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Vornabel

// One app's card: icon tile, name and platforms, the "This app" badge, the
// description and the buttons, over the icon's glow.
Item {
    id: card
    required property var app
    property bool redacted: false
    signal performed(int action)

    readonly property color tint: VLPalette.blue
    readonly property var actions: app.actions
    implicitHeight: content.implicitHeight + 36

    OurAppCardBackground {
        anchors.fill: parent
        iconURL: card.redacted ? "" : card.app.iconURL
    }

    ColumnLayout {
        id: content
        x: 18
        y: 18
        width: card.width - 36
        spacing: 14

        RowLayout {
            Layout.fillWidth: true
            spacing: 14
            OurAppIcon {
                Layout.alignment: Qt.AlignTop
                iconURL: card.app.iconURL
                initial: card.app.initial
                redacted: card.redacted
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.minimumHeight: 60
                Layout.alignment: Qt.AlignTop
                spacing: 4
                Accessible.role: Accessible.StaticText
                Accessible.name: card.app.name + (card.app.platformLabel.length > 0 ? ", " + card.app.platformLabel : "")
                Item { Layout.fillHeight: true }
                RedactableText {
                    Layout.fillWidth: true
                    text: card.app.name
                    redacted: card.redacted
                    color: redacted ? "transparent" : VLPalette.foreground
                    font.family: AppTheme.roundedFamily
                    font.pixelSize: 20
                    font.weight: Font.DemiBold
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                RedactableText {
                    Layout.fillWidth: true
                    visible: card.app.platformLine.length > 0
                    text: card.app.platformLine
                    redacted: card.redacted
                    color: redacted ? "transparent" : VLPalette.foregroundDim
                    font.family: AppTheme.roundedFamily
                    font.pixelSize: 14
                    wrapMode: Text.Wrap
                }
                Item { Layout.fillHeight: true }
            }
            Rectangle {
                objectName: "thisAppBadge"
                visible: card.app.isThisApp
                Layout.alignment: Qt.AlignTop
                implicitWidth: badgeText.implicitWidth + 16
                implicitHeight: badgeText.implicitHeight + 6
                radius: height / 2
                color: Qt.rgba(card.tint.r, card.tint.g, card.tint.b, 0.15)
                Text {
                    id: badgeText
                    anchors.centerIn: parent
                    text: "This app"
                    textFormat: Text.PlainText
                    color: card.tint
                    font.family: AppTheme.roundedFamily
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }

        RedactableText {
            Layout.fillWidth: true
            visible: card.app.shortDescription.length > 0
            text: card.app.shortDescription
            redacted: card.redacted
            color: redacted ? "transparent" : VLPalette.foregroundDim
            font.family: AppTheme.roundedFamily
            font.pixelSize: 15
            lineHeightMode: Text.FixedHeight
            lineHeight: font.pixelSize * 1.2 + 2
            wrapMode: Text.Wrap
        }

        Item {
            visible: card.actions.length > 0
            Layout.fillHeight: true
            Layout.minimumHeight: 2
        }

        // The first arrangement that fits: one row; the first button over a row of
        // the others; one column.
        Item {
            id: actionArea
            objectName: "actionArea"
            visible: card.actions.length > 0
            Layout.fillWidth: true
            implicitHeight: arrangement === 0 ? 44 : arrangement === 1 ? 98 : card.actions.length * 54 - 10
            readonly property real spacing: 10
            readonly property var widths: {
                const out = []
                for (let i = 0; i < card.actions.length; ++i)
                    out.push(measure.advanceWidth(card.actions[i].title) + 40)
                return out
            }
            readonly property int arrangement: {
                const sum = widths.reduce((a, b) => a + b, 0)
                if (sum + spacing * (widths.length - 1) <= width) return 0
                const rest = sum - widths[0]
                if (widths[0] <= width && rest + spacing * (widths.length - 2) <= width) return 1
                return 2
            }
            FontMetrics {
                id: measure
                font.family: AppTheme.roundedFamily
                font.pixelSize: 15
                font.weight: Font.Medium
            }
            Repeater {
                model: card.actions
                delegate: Button {
                    id: button
                    required property var modelData
                    required property int index
                    objectName: "action" + index
                    readonly property int arrangement: actionArea.arrangement
                    readonly property int othersCount: card.actions.length - 1
                    readonly property real rowWidth: arrangement === 0
                        ? (actionArea.width - actionArea.spacing * (card.actions.length - 1)) / card.actions.length
                        : (arrangement === 1 && index > 0)
                            ? (actionArea.width - actionArea.spacing * (othersCount - 1)) / othersCount
                            : actionArea.width
                    x: arrangement === 0 ? index * (rowWidth + actionArea.spacing)
                        : (arrangement === 1 && index > 0) ? (index - 1) * (rowWidth + actionArea.spacing) : 0
                    y: arrangement === 0 ? 0 : arrangement === 1 ? (index > 0 ? 54 : 0) : index * 54
                    width: rowWidth
                    height: 44
                    text: modelData.title
                    Accessible.description: modelData.hint
                    onClicked: card.performed(index)
                    contentItem: Text {
                        text: button.text
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        color: card.redacted ? "transparent" : (button.modelData.prominent ? "white" : VLPalette.foreground)
                        font: measure.font
                    }
                    background: Rectangle {
                        radius: height / 2
                        color: card.redacted ? Qt.rgba(1, 1, 1, 0.14)
                            : button.modelData.prominent
                            ? (button.down ? Qt.darker(card.tint, 1.2) : card.tint)
                            : Qt.rgba(1, 1, 1, button.down ? 0.2 : 0.12)
                        FocusRing { target: button }
                    }
                }
            }
        }
    }
}
