import QtQuick
import Vornabel

// The coins of each answer as floating texts: a gold "+N" that pops, rises and
// fades, and after a comeback a mint "Comeback! +20" 0.22 s later just below.
Item {
    id: pops
    // The whole pop at once: a new id always comes with its own coins and comeback flag.
    property coinPop pop
    property bool isCompact: false
    property bool reduceMotion: AppEnvironment.reduceMotion
    readonly property real fontSize: isCompact ? 22 : 28
    readonly property real rise: isCompact ? 64 : 90

    Accessible.ignored: true

    ListModel { id: floaters }
    property int nextKey: 0

    // Each new pop adds its lines; they are removed together 1.4 s later. An equal
    // pop changes nothing, and no pop leaves the lines on screen as they are.
    onPopChanged: {
        if (!pop.isPresent) return
        const key = nextKey++
        floaters.append({ key: key, text: pop.coinLine, comeback: false, delay: 0 })
        if (pop.isComeback) floaters.append({ key: key, text: "Comeback! +20", comeback: true, delay: 220 })
        removal.createObject(pops, { key: key })
    }

    Component {
        id: removal
        Timer {
            property int key
            interval: 1400
            running: true
            onTriggered: {
                for (let i = floaters.count - 1; i >= 0; --i) if (floaters.get(i).key === key) floaters.remove(i)
                destroy()
            }
        }
    }

    Repeater {
        model: floaters
        delegate: Item {
            id: floater
            required property string text
            required property bool comeback
            required property int delay
            property bool isRisen: false
            property bool isShown: false
            property bool isFaded: false
            readonly property real size: comeback ? 0.8 * pops.fontSize : pops.fontSize

            anchors.centerIn: parent
            width: row.width
            height: row.height
            transform: Translate {
                y: (floater.comeback ? 1.2 * pops.fontSize : 0) - (floater.isRisen ? pops.rise : 0)
                Behavior on y { NumberAnimation { duration: 1000; easing.type: Easing.OutCubic } }
            }
            scale: pops.reduceMotion || floater.isShown ? 1 : 0.7
            Behavior on scale { NumberAnimation { duration: Spring.duration(0.25, 0.6); easing: Spring.curve(0.25, 0.6) } }
            opacity: floater.isShown && !floater.isFaded ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: floater.isFaded ? 300 : 120; easing.type: Easing.InCubic } }

            SoftShadow {
                x: -4
                y: -3
                width: row.width + 8
                height: row.height + 8
                blur: 3
                cornerRadius: height / 2
                color: VLPalette.withOpacity(VLPalette.night, 0.8)
            }
            Row {
                id: row
                spacing: 6
                CoinGlyph {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 0.9 * pops.fontSize
                    height: width
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: floater.text
                    textFormat: Text.PlainText
                    color: floater.comeback ? VLPalette.mint : VLPalette.gold
                    font.family: AppTheme.roundedFamily
                    font.pixelSize: floater.size
                    font.weight: Font.Black
                }
            }

            Timer { interval: Math.max(floater.delay, 1); running: true; onTriggered: { floater.isShown = true; if (!pops.reduceMotion) floater.isRisen = true } }
            Timer { interval: floater.delay + 750; running: true; onTriggered: floater.isFaded = true }
        }
    }
}
