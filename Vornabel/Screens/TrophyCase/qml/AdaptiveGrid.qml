import QtQuick

// A grid of as many columns as fit, each at least minimumColumnWidth (and at
// most maximumColumnWidth) wide; delegates take cellWidth.
Grid {
    id: grid
    property real availableWidth: 0
    property real minimumColumnWidth: 100
    property real maximumColumnWidth: Number.POSITIVE_INFINITY
    readonly property int columnCount: Math.max(1, Math.floor((availableWidth + columnSpacing) /
                                                             (minimumColumnWidth + columnSpacing)))
    readonly property real cellWidth: Math.min(maximumColumnWidth,
                                               (availableWidth - (columnCount - 1) * columnSpacing) / columnCount)
    columns: columnCount
}
