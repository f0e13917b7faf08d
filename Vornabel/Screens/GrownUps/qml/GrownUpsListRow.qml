import QtQuick
import Vornabel

// A row of the missions and learning lists: texts spread over the width with
// the chip at the end; it lights up under the pointer and opens on a click.
Item {
    id: row
    // The texts before the chip, the first in the light colour.
    property var texts: []
    property string chip
    property bool isHovered: false
    property bool chipFollowsHover: false
    signal hoverChanged(bool inside)
    signal clicked()

    implicitHeight: Math.max(chipBox.height, 17) + 12

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: row.isHovered ? Qt.rgba(1, 1, 1, 0.12) : "transparent"
        Behavior on color { ColorAnimation { duration: AppEnvironment.reduceMotion ? 0 : 120; easing.type: Easing.InOutQuad } }
    }

    // Equal flexible gaps between the items, as a row of spacers would give.
    readonly property real gap: (width - 16 - textsWidth - chipBox.width) / Math.max(1, texts.length)
    readonly property real textsWidth: {
        let sum = 0
        for (let i = 0; i < repeater.count; ++i) {
            const item = repeater.itemAt(i)
            if (item) sum += item.implicitWidth
        }
        return sum
    }

    Repeater {
        id: repeater
        model: row.texts
        Text {
            required property int index
            required property string modelData
            x: {
                let left = 8
                for (let i = 0; i < index; ++i) {
                    const item = repeater.itemAt(i)
                    if (item) left += item.implicitWidth + row.gap
                }
                return left
            }
            anchors.verticalCenter: parent.verticalCenter
            text: modelData
            textFormat: Text.PlainText
            color: index === 0 ? VLPalette.foreground : VLPalette.foregroundDim
            font.family: AppTheme.roundedFamily
            font.weight: index === 0 ? Font.Medium : Font.Normal
            font.pixelSize: 14
        }
    }

    Rectangle {
        id: chipBox
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: chipText.implicitWidth + 20
        height: chipText.implicitHeight + 8
        radius: height / 2
        color: Qt.rgba(VLPalette.blue.r, VLPalette.blue.g, VLPalette.blue.b,
                       row.chipFollowsHover && row.isHovered ? 0.4 : 0.2)
        Text {
            id: chipText
            anchors.centerIn: parent
            text: row.chip
            textFormat: Text.PlainText
            color: VLPalette.foreground
            font.family: AppTheme.roundedFamily
            font.weight: Font.DemiBold
            font.pixelSize: 14
        }
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onEntered: row.hoverChanged(true)
        onExited: row.hoverChanged(false)
        onClicked: row.clicked()
    }
    Accessible.role: Accessible.Button
    Accessible.name: texts.join(", ") + ", " + chip
}
