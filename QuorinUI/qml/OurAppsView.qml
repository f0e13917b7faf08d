import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Vornabel

// The maker's apps as a grid of cards, with loading placeholders, the
// unavailable and empty panels, and the code sheet.
Item {
    id: view
    required property QtObject viewModel
    readonly property string state_: viewModel.state

    Component.onCompleted: viewModel.refresh()

    Shortcut {
        sequences: [StandardKey.Refresh]
        enabled: view.state_ === "list" || view.state_ === "loading"
        onActivated: view.viewModel.refresh()
    }

    Flickable {
        id: scroller
        objectName: "scroller"
        anchors.fill: parent
        visible: view.state_ === "list" || view.state_ === "loading"
        contentWidth: width
        contentHeight: grid.implicitHeight + 32
        boundsBehavior: Flickable.DragOverBounds
        // Scrolled cards pass under the title row, not over it.
        clip: true
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        // Pull to refresh.
        onDragEnded: if (contentY < -64) view.viewModel.refresh()

        GridLayout {
            id: grid
            x: 20
            y: 16
            width: scroller.width - 40
            columns: view.viewModel.columnCount(scroller.width)
            columnSpacing: 16
            rowSpacing: 16

            Repeater {
                model: view.state_ === "list" ? view.viewModel.cards : []
                delegate: OurAppRow {
                    required property var model
                    required property int index
                    objectName: "card" + index
                    // The row's roles, each following its own changes.
                    app: model
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 300
                    Layout.alignment: Qt.AlignTop
                    onPerformed: (action) => view.viewModel.perform(index, action)
                }
            }
            Repeater {
                model: view.state_ === "loading" ? view.viewModel.placeholderCards : []
                delegate: OurAppRow {
                    id: placeholder
                    required property var modelData
                    app: modelData
                    redacted: true
                    enabled: false
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 300
                    Layout.alignment: Qt.AlignTop
                    opacity: AppEnvironment.reduceMotion ? 0.7 : pulse.value
                }
            }
        }
        Accessible.name: view.state_ === "loading" ? "Loading Our Apps" : ""
    }

    // The placeholders' pulse: 1.0 and 0.45 in turn, 0.9 s each way.
    QtObject {
        id: pulse
        property real value: 1
        property SequentialAnimation animation: SequentialAnimation {
            running: view.state_ === "loading" && !AppEnvironment.reduceMotion
            loops: Animation.Infinite
            onRunningChanged: if (!running) pulse.value = 1
            NumberAnimation { target: pulse; property: "value"; to: 0.45; duration: 900; easing.type: Easing.InOutQuad }
            NumberAnimation { target: pulse; property: "value"; to: 1; duration: 900; easing.type: Easing.InOutQuad }
        }
    }

    ColumnLayout {
        id: panel
        objectName: "panel"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        visible: view.state_ === "unavailable" || view.state_ === "empty"
        spacing: 10
        readonly property bool failed: view.state_ === "unavailable"

        SymbolIcon {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 48
            Layout.preferredHeight: 48
            name: panel.failed ? "wifi.exclamationmark" : "square.grid.2x2"
            color: VLPalette.foregroundDim
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: panel.failed ? "Our Apps Unavailable" : "No Apps to Show"
            Accessible.role: Accessible.Heading
            Accessible.name: text
            textFormat: Text.PlainText
            color: VLPalette.foreground
            font.family: AppTheme.roundedFamily
            font.pixelSize: 22
            font.bold: true
            wrapMode: Text.Wrap
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: panel.failed ? "The list could not be loaded. Check your connection and try again."
                               : "Check back soon."
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            textFormat: Text.PlainText
            color: VLPalette.foregroundDim
            font.family: AppTheme.roundedFamily
            font.pixelSize: 15
            wrapMode: Text.Wrap
        }
        SecondaryButton {
            objectName: "tryAgain"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 6
            visible: panel.failed
            text: "Try Again"
            onClicked: view.viewModel.refresh()
        }
    }

    // The code sheet over the whole window: a name and target, the code to scan
    // on its white card, the link as text and "Done". It scrolls where the window is short.
    // It takes the keys while it shows and gives them back when it goes; Escape is "Done".
    Item {
        id: codeSheet
        objectName: "codeSheet"
        parent: view.Window.contentItem
        anchors.fill: parent
        z: 1000
        visible: view.viewModel.isShowingCode
        FocusRoad.layer: true
        Keys.onEscapePressed: view.viewModel.dismissCode()
        readonly property real padding: width < 520 ? 24 : 48
        readonly property real side: 240

        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.55)
            MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; onWheel: (wheel) => wheel.accepted = true }
        }
        Rectangle {
            id: sheetCard
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 480)
            height: Math.min(parent.height - 32, sheet.implicitHeight + 2 * codeSheet.padding)
            radius: 24
            color: VLPalette.night
            border.color: Qt.rgba(1, 1, 1, 0.14)
            clip: true
            Flickable {
                id: sheetScroller
                anchors.fill: parent
                contentWidth: width
                contentHeight: sheet.implicitHeight + 2 * codeSheet.padding
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                ColumnLayout {
                    id: sheet
                    x: codeSheet.padding
                    y: codeSheet.padding
                    width: sheetCard.width - 2 * codeSheet.padding
                    spacing: 28
                    Text {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: view.viewModel.shownCode.title || ""
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                        textFormat: Text.PlainText
                        color: VLPalette.foreground
                        font.family: AppTheme.roundedFamily
                        font.pixelSize: 22
                        font.weight: Font.DemiBold
                        wrapMode: Text.Wrap
                    }
                    // White in every appearance, a fourteenth of the code's side around it.
                    Rectangle {
                        id: backing
                        objectName: "qrBacking"
                        readonly property real codeSide: Math.min(codeSheet.side, sheet.width * 14 / 16)
                        Layout.alignment: Qt.AlignHCenter
                        Layout.preferredWidth: codeSide + 2 * codeSide / 14
                        Layout.preferredHeight: Layout.preferredWidth
                        visible: code.hasImage
                        radius: 20
                        color: "white"
                        QRCodeItem {
                            id: code
                            objectName: "qrCode"
                            anchors.centerIn: parent
                            width: backing.codeSide
                            height: backing.codeSide
                            text: view.viewModel.shownCode.code || ""
                            Accessible.role: Accessible.Graphic
                            Accessible.name: "QR code for " + (view.viewModel.shownCode.url || "")
                        }
                    }
                    Text {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: "Scan with the camera on your iPhone or iPad, or go to:"
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        textFormat: Text.PlainText
                        color: VLPalette.foregroundDim
                        font.family: AppTheme.roundedFamily
                        font.pixelSize: 15
                        wrapMode: Text.Wrap
                    }
                    Text {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: view.viewModel.shownCode.url || ""
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        textFormat: Text.PlainText
                        color: VLPalette.foreground
                        font.family: "monospace"
                        font.pixelSize: 14
                        wrapMode: Text.WrapAnywhere
                        maximumLineCount: 3
                        elide: Text.ElideRight
                    }
                    SecondaryButton {
                        objectName: "codeDone"
                        Layout.alignment: Qt.AlignHCenter
                        text: "Done"
                        onClicked: view.viewModel.dismissCode()
                    }
                }
            }
        }
        onVisibleChanged: {
            sheetScroller.contentY = 0
            visible ? FocusRoad.enter(codeSheet) : FocusRoad.leave(codeSheet)
        }
    }
}
