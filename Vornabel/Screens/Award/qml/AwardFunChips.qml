import QtQuick
import Vornabel

// The party popper and the postcard camera, with the counts held, fading in
// after the cards above them.
Item {
    id: chips
    property int poppers: 0
    property int postcards: 0
    property bool isPostcardTaken: false
    property bool isPopping: false
    property real delay: 0.3
    property bool isCompact: false
    property bool reduceMotion: AppEnvironment.reduceMotion
    signal pop()
    signal takePostcard()
    readonly property alias model: fun

    implicitWidth: isCompact ? 360 : 520
    implicitHeight: flow.implicitHeight

    FunChipsModel {
        id: fun
        poppers: chips.poppers
        postcards: chips.postcards
        isPostcardTaken: chips.isPostcardTaken
        isPopping: chips.isPopping
    }
    Component.onCompleted: fun.start(chips.delay, chips.reduceMotion)
    Component.onDestruction: fun.cancel()

    opacity: fun.isShown ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.OutQuad } }

    ChipFlow {
        id: flow
        width: chips.width
        spacing: 8
        isCentered: true

        FunChipButton {
            objectName: "award.popper"
            visible: fun.showsPopper
            text: fun.popperText
            symbol: "party.popper.fill"
            enabled: fun.popperEnabled
            Accessible.name: fun.popperLabel
            onClicked: chips.pop()
        }
        FunChipButton {
            objectName: "award.postcard"
            visible: fun.postcardElement === 1
            text: fun.postcardText
            symbol: "camera.fill"
            Accessible.name: fun.postcardLabel
            Accessible.description: fun.postcardHint
            onClicked: chips.takePostcard()
        }
        Item {
            visible: fun.postcardElement === 2
            readonly property real side: chips.isCompact ? 12 : 14
            implicitWidth: savedRow.implicitWidth + 2 * side
            implicitHeight: Math.max(chips.isCompact ? 30 : 34, savedRow.implicitHeight)
            Accessible.role: Accessible.StaticText
            Accessible.name: fun.savedLabel
            SurfaceShape {
                anchors.fill: parent
                shape: SurfaceShape.Capsule
                fill: VLPalette.withOpacity(VLPalette.night, 0.8)
            }
            Row {
                id: savedRow
                anchors.centerIn: parent
                spacing: 6
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: savedText.font.pixelSize + 2
                    height: width
                    name: "checkmark.circle.fill"
                    color: VLPalette.mint
                }
                Text {
                    id: savedText
                    anchors.verticalCenter: parent.verticalCenter
                    text: fun.savedText
                    textFormat: Text.PlainText
                    color: VLPalette.mint
                    font.family: AppTheme.roundedFamily
                    font.pixelSize: chips.isCompact ? 12 : 14
                    font.bold: true
                }
            }
        }
    }
}
