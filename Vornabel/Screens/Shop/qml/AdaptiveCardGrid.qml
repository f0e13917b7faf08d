import QtQuick
import Vornabel

// Cards in as many equal columns of at least `minimum` width as fit, 10 apart.
Grid {
    id: grid
    property real minimum: 128
    property real availableWidth: 300
    readonly property int columnCount: Math.max(1, Math.floor((availableWidth + spacing) / (minimum + spacing)))
    readonly property real cellWidth: (availableWidth - (columnCount - 1) * spacing) / columnCount
    width: availableWidth
    columns: columnCount
    spacing: 10
}
