import QtQuick
import Vornabel

// A postcard over the whole window with a close button and, when sharing is
// allowed, a Share button that offers "Save image…" and "Copy image". It holds the
// keys while it shows and gives them back when it goes; Escape closes the share
// choices, else the postcard.
Item {
    id: viewer
    required property PostcardModel postcard
    property bool canShare: true
    property bool isCompact: false
    signal closed()

    // False where the place that shows it takes and gives back the keys itself (after a fade).
    property bool takesKeys: true
    FocusRoad.layer: true
    Component.onCompleted: if (takesKeys) FocusRoad.enter(viewer)
    Component.onDestruction: if (takesKeys) FocusRoad.leave(viewer)
    // Escape is the postcard's before any shortcut of the screen under it.
    Keys.onShortcutOverride: (event) => event.accepted = event.key === Qt.Key_Escape
    Keys.onEscapePressed: {
        if (shareMenu.open) shareMenu.open = false
        else viewer.closed()
    }

    // A click on the dimmed background puts the postcard away; one on the card itself does not.
    Rectangle {
        anchors.fill: parent
        color: VLPalette.withOpacity(VLPalette.night, 0.94)
        Accessible.ignored: true
        MouseArea {
            anchors.fill: parent
            onClicked: (mouse) => {
                if (!thumbnail.contains(mapToItem(thumbnail, mouse.x, mouse.y)))
                    viewer.closed()
            }
        }
    }

    Column {
        id: column
        anchors.fill: parent
        anchors.margins: viewer.isCompact ? 16 : 28
        spacing: 18

        Item {
            width: parent.width
            height: close.height
            QuietCircleButton {
                id: close
                objectName: "postcard.close"
                anchors.right: parent.right
                symbol: "xmark"
                Accessible.name: "Close the postcard"
                onClicked: viewer.closed()
            }
        }
        Item {
            id: area
            width: parent.width
            height: parent.height - close.height - (share.visible ? share.height + 18 : 0) - 18
            readonly property real cardWidth: Math.min(600, width, height * 1.5)
            PostcardThumbnail {
                id: thumbnail
                anchors.centerIn: parent
                postcard: viewer.postcard
                cardWidth: area.cardWidth
            }
        }
        SecondaryButton {
            id: share
            objectName: "postcard.share"
            visible: viewer.canShare
            anchors.horizontalCenter: parent.horizontalCenter
            width: viewer.isCompact ? parent.width : Math.min(260, parent.width)
            text: "Share"
            contentItem: AwardButtonLabel { text: "Share"; leadingSymbol: "square.and.arrow.up" }
            onClicked: shareMenu.open = !shareMenu.open
        }
    }

    // The two ways of sharing a picture on this desktop: Tab stays among them while they show.
    Column {
        id: shareMenu
        property bool open: false
        visible: open
        anchors.horizontalCenter: parent.horizontalCenter
        // Just above Share; read off the positions themselves, so it follows the layout.
        y: column.y + share.y - height - 8
        spacing: 6
        FocusRoad.layer: true
        onOpenChanged: open ? FocusRoad.enter(shareMenu) : FocusRoad.leave(shareMenu)
        QuietChipButton {
            objectName: "postcard.save"
            text: "Save image…"
            symbol: "square.and.arrow.down"
            onClicked: { shareMenu.open = false; saveDialog.open() }
        }
        QuietChipButton {
            objectName: "postcard.copy"
            text: "Copy image"
            symbol: "square.and.arrow.up"
            onClicked: { shareMenu.open = false; viewer.postcard.copyImage(thumbnail.card) }
        }
    }
    GameFileDialog {
        id: saveDialog
        anchors.fill: parent
        title: "Save Image"
        saving: true
        nameFilters: ["PNG image (*.png)"]
        defaultSuffix: "png"
        onAccepted: viewer.postcard.saveImage(thumbnail.card, selectedFile)
    }
}
