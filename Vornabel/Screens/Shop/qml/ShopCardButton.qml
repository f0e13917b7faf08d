import QtQuick
import QtQuick.Controls.Basic
import Vornabel

// A shop card as a button: its label on the card surface, 0.95 while pressed.
Button {
    id: control
    property bool isSelected: false
    property string spokenLabel
    // The corner radius of the card's outline, which the keys' focus ring follows.
    property real focusRadius: 18
    // The shop whose selection this card can be. A card the keys tried on offers the
    // preview's action too (CardOffer), one Tab away: the preview stands above every shelf.
    property QtObject shop: null
    property bool keysChose: false
    readonly property string actionStatus: isSelected && shop ? shop.status : ""
    readonly property bool offersAction: keysChose && ["price", "needMore", "saving", "owned"].indexOf(actionStatus) >= 0
    onClicked: keysChose = FocusRoad.keyboardItem === control
    onIsSelectedChanged: if (!isSelected) keysChose = false
    function performAction() { if (shop) shop.performPrimaryAction() }

    padding: 0
    scale: down ? 0.95 : 1
    Behavior on scale { NumberAnimation { duration: Spring.duration(0.22, 0.7); easing: Spring.curve(0.22, 0.7) } }
    Accessible.name: spokenLabel
    Accessible.role: Accessible.Button
    Accessible.checkable: true
    Accessible.checked: isSelected
    background: ShopCardBackground { isSelected: control.isSelected }
    // On the card itself rather than in its background, which some cards replace.
    FocusRing {
        target: control
        outline: SurfaceShape.RoundedRectangle
        radius: control.focusRadius
    }
}
