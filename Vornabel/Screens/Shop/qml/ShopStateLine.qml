import QtQuick
import Vornabel

// The state of an offer: its price with sparkles, the coins missing, the level
// that opens it, or Full, Wearing, Wear.
Item {
    id: line
    property int kind: 1       // 0 wearing, 1 owned, 2 price, 3 needMore, 4 locked, 5 full
    property int value: 0
    property int price: 0
    property bool isCompact: false
    readonly property var state: ShopCards.stateLine(kind, value, price)
    readonly property real fontSize: isCompact ? 12 : 14
    readonly property color tint: state.look === "price" ? VLPalette.gold
                                : state.look === "soft" ? VLPalette.foregroundDim
                                : state.look === "mint" ? VLPalette.mint : VLPalette.foreground
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    Accessible.ignored: true

    Row {
        id: row
        spacing: 4
        CoinGlyph {
            visible: line.state.look === "price"
            anchors.verticalCenter: parent.verticalCenter
            width: 12; height: 12
        }
        SymbolIcon {
            visible: line.state.symbol.length > 0
            anchors.verticalCenter: parent.verticalCenter
            width: line.fontSize; height: line.fontSize
            name: line.state.symbol
            color: line.tint
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: line.state.text
            textFormat: Text.PlainText
            color: line.tint
            font.family: AppTheme.roundedFamily
            font.pixelSize: line.fontSize
            font.bold: true
            maximumLineCount: 1
        }
        PriceSparkles {
            visible: line.state.look === "price"
            anchors.verticalCenter: parent.verticalCenter
            count: line.state.sparkles
            size: 8
        }
    }
}
