import QtQuick
import Vornabel

// The mission's progress: a start marker, a dashed track with the teal trail
// and the rocket, and the explorer's planet at the end.
Row {
    id: path
    property real progress: 0
    property bool isCompact: false
    property string planetItemId
    readonly property real barHeight: isCompact ? 22 : 28
    readonly property real shownProgress: isNaN(progress) ? 0 : Math.max(0, Math.min(1, progress))

    height: barHeight
    spacing: 6
    Accessible.role: Accessible.ProgressBar
    Accessible.name: "Mission progress"
    Accessible.description: Math.round(shownProgress * 100) + "%"

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 8
        height: 8
        radius: 2
        color: VLPalette.foregroundFaint
    }

    Item {
        id: track
        width: path.width - 8 - planet.width - 2 * path.spacing
        height: path.barHeight
        FlightTrack {
            x: -path.barHeight / 2
            width: track.width + path.barHeight
            height: track.height
            barHeight: path.barHeight
            progress: path.shownProgress
            Behavior on progress {
                NumberAnimation { duration: Spring.duration(0.5, 0.7); easing: Spring.curve(0.5, 0.7) }
            }
        }
    }

    PlanetArt {
        id: planet
        anchors.verticalCenter: parent.verticalCenter
        size: 0.72 * path.barHeight
        glows: true
        itemId: path.planetItemId
    }
}
