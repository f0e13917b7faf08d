import QtQuick
import Vornabel

// The 60-point icon tile: the downloaded icon, or the name's first letter on a
// quiet fill (no letter while redacted).
Item {
    id: tile
    property string iconURL: ""
    property string initial: ""
    property bool redacted: false
    readonly property real side: 60
    readonly property real corner: 13.422
    implicitWidth: side
    implicitHeight: side
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: tile.corner
        color: Qt.rgba(1, 1, 1, 0.1)
        visible: !icon.hasImage || icon.opacity < 1
        Text {
            anchors.centerIn: parent
            text: tile.redacted ? "" : tile.initial
            textFormat: Text.PlainText
            color: Qt.rgba(1, 1, 1, 0.3)
            font.family: AppTheme.roundedFamily
            font.pixelSize: 25
            font.weight: Font.DemiBold
        }
    }
    AppIconItem {
        id: icon
        objectName: "iconImage"
        anchors.fill: parent
        url: tile.redacted ? "" : tile.iconURL
        cornerRadius: tile.corner
        opacity: hasImage ? 1 : 0
        Behavior on opacity {
            enabled: icon.arrivedLate
            NumberAnimation { duration: 250; easing.type: Easing.OutQuad }
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: tile.corner
        color: "transparent"
        border.width: 0.5
        border.color: Qt.rgba(1, 1, 1, 0.1)
    }
}
