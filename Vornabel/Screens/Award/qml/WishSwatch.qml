import QtQuick
import Vornabel

// The wished thing: the explorer's portrait with the next Shine, or the item's swatch.
Item {
    id: swatch
    property real size: 46
    property bool isShine: false
    property string explorer
    property int shineLevel: 0
    property string itemId
    property var look
    width: size
    height: size
    Accessible.ignored: true

    ExplorerPortrait {
        visible: swatch.isShine
        anchors.centerIn: parent
        explorer: swatch.explorer
        size: swatch.size * 0.8
        shineLevel: swatch.shineLevel
        isStill: true
        showsBadge: false
        shadowRadius: 0
    }
    ShopSwatch {
        visible: !swatch.isShine
        anchors.centerIn: parent
        itemId: swatch.itemId
        look: swatch.look
        size: swatch.size
    }
}
