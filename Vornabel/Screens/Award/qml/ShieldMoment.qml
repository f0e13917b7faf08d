import QtQuick
import Vornabel

// "Shield saved your streak!": a pill that pops up each time the trigger changes.
Item {
    id: moment
    property int trigger: 0
    property color color: VLPalette.gold
    property bool isCompact: false
    property bool reduceMotion: AppEnvironment.reduceMotion
    implicitWidth: pill.width
    implicitHeight: pill.height
    enabled: false
    Accessible.ignored: true

    ShieldMomentModel { id: model }
    onTriggerChanged: model.fire()

    Item {
        id: pill
        anchors.centerIn: parent
        width: row.implicitWidth + 24
        height: row.implicitHeight + 10
        opacity: model.isShown ? 1 : 0
        scale: model.isShown || moment.reduceMotion ? 1 : 0.5
        Behavior on opacity {
            NumberAnimation {
                duration: model.isShown ? (moment.reduceMotion ? 250 : Spring.duration(0.3, 0.5)) : 500
                easing.type: model.isShown ? Easing.InQuad : Easing.OutQuad
            }
        }
        Behavior on scale { NumberAnimation { duration: Spring.duration(0.3, 0.5); easing: Spring.curve(0.3, 0.5) } }
        SurfaceShape {
            anchors.fill: parent
            shape: SurfaceShape.Capsule
            fill: VLPalette.withOpacity(VLPalette.night, 0.85)
            stroke: Qt.rgba(moment.color.r, moment.color.g, moment.color.b, 0.7)
            strokeWidth: 1.5
        }
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: label.font.pixelSize + 2
                height: width
                name: "shield.fill"
                color: moment.color
            }
            Text {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                text: "Shield saved your streak!"
                textFormat: Text.PlainText
                color: moment.color
                font.family: AppTheme.roundedFamily
                font.pixelSize: moment.isCompact ? 13 : 15
                font.weight: Font.ExtraBold
            }
        }
    }
}
