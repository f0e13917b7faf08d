import QtQuick
import Vornabel

// A mastered fact in the worn star-map style, cellWidth × cellHeight.
Item {
    id: root
    property string itemId
    property int row: 1
    property int col: 1
    property string number
    property real cellWidth: 24
    property real cellHeight: 24
    property real fontSize: 12
    property int fontWeight: MasteredStarCellPainter.Bold
    property bool glows: false

    implicitWidth: cellWidth
    implicitHeight: cellHeight

    MasteredStarCellPainter {
        anchors.centerIn: parent
        artWidth: root.cellWidth
        artHeight: root.cellHeight
        width: root.cellWidth + 2 * overhang
        height: root.cellHeight + 2 * overhang
        itemId: root.itemId
        row: root.row
        col: root.col
        number: root.number
        fontSize: root.fontSize
        fontWeight: root.fontWeight
        glows: root.glows
    }
}
