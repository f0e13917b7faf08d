import QtQuick
import QtQuick.Controls.Basic
import Vornabel

// A row of the missions and learning lists: texts spread over the width with
// the chip at the end; it lights up under the pointer and opens on a click, or
// on Space or Return while in focus. When the row is narrow the first text wraps.
AbstractButton {
    id: row
    // The texts before the chip, the first in the light colour.
    property var texts: []
    property string chip
    property bool isHovered: false
    property bool chipFollowsHover: false
    signal hoverChanged(bool inside)

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    leftPadding: 8
    rightPadding: 8
    topPadding: 6
    bottomPadding: 6
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    onHoveredChanged: row.hoverChanged(hovered)
    HoverHandler { cursorShape: Qt.PointingHandCursor }
    Accessible.name: texts.join(", ") + ", " + chip

    background: Rectangle {
        radius: 10
        color: row.isHovered ? Qt.rgba(1, 1, 1, 0.12) : "transparent"
        Behavior on color { ColorAnimation { duration: AppEnvironment.reduceMotion ? 0 : 120; easing.type: Easing.InOutQuad } }
        FocusRing { target: row; outline: SurfaceShape.RoundedRectangle; radius: 10 }
    }

    contentItem: Item {
        id: content
        implicitHeight: Math.max(chipBox.height, 17, firstHeight)
        property real firstHeight: 0
        // The widths of all but the first text, and the first's own.
        readonly property real restWidth: {
            let sum = chipBox.width
            for (let i = 1; i < repeater.count; ++i) {
                const item = repeater.itemAt(i)
                if (item) sum += item.implicitWidth
            }
            return sum
        }
        readonly property real minimumGap: 8
        readonly property real firstWidth: row.texts.length === 0 ? 0
            : Math.max(0, Math.min(Math.ceil(firstMetrics.advanceWidth), width - restWidth - minimumGap * row.texts.length))
        TextMetrics {
            id: firstMetrics
            text: row.texts.length > 0 ? row.texts[0] : ""
            font.family: AppTheme.roundedFamily
            font.weight: Font.Medium
            font.pixelSize: 14
        }
        // Equal flexible gaps between the items, as a row of spacers would give.
        readonly property real gap: (width - firstWidth - restWidth) / Math.max(1, row.texts.length)

        Repeater {
            id: repeater
            model: row.texts
            Text {
                required property int index
                required property string modelData
                x: {
                    let left = 0
                    for (let i = 0; i < index; ++i) {
                        const item = repeater.itemAt(i)
                        if (item) left += item.width + content.gap
                    }
                    return left
                }
                width: index === 0 ? content.firstWidth : implicitWidth
                anchors.verticalCenter: parent.verticalCenter
                text: modelData
                textFormat: Text.PlainText
                wrapMode: index === 0 ? Text.Wrap : Text.NoWrap
                maximumLineCount: 2
                elide: index === 0 ? Text.ElideRight : Text.ElideNone
                color: index === 0 ? VLPalette.foreground : VLPalette.foregroundDim
                font.family: AppTheme.roundedFamily
                font.weight: index === 0 ? Font.Medium : Font.Normal
                font.pixelSize: 14
                onImplicitHeightChanged: if (index === 0) content.firstHeight = implicitHeight
                Component.onCompleted: if (index === 0) content.firstHeight = implicitHeight
            }
        }

        Rectangle {
            id: chipBox
            anchors.right: parent.right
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
    }
}
