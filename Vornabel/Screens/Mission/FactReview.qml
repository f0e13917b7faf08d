import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Vornabel

// What the game knows about one fact of one explorer, for grown-ups.
Item {
    id: page
    required property QtObject viewModel
    property bool isCompact: AppTheme.isCompactLayout
    // The compact sizes also in windows too narrow for the regular ones.
    readonly property bool compact: isCompact || width < 720
    readonly property string navigationTitle: "Fact Review"

    LookBackdrop {
        anchors.fill: parent
        look: page.viewModel.look
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height + 2 * column.y
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: column
            x: page.compact ? 16 : 28
            y: x
            width: scroller.width - 2 * x
            spacing: page.compact ? 20 : 28

            ReviewCard {
                width: column.width
                height: header.height + 36
                shadowOpacity: 0.20
                shadowRadius: 12
                shadowOffset: 8
                Column {
                    id: header
                    width: parent.width
                    spacing: page.compact ? 12 : 16
                    RowLayout {
                        width: parent.width
                        spacing: 10
                        AvatarRing {
                            look: page.viewModel.look
                            size: page.compact ? 40 : 56
                        }
                        Text {
                            Layout.fillWidth: true
                            text: page.viewModel.name
                            textFormat: Text.PlainText
                            color: VLPalette.foregroundDim
                            font.family: AppTheme.roundedFamily
                            font.pixelSize: page.compact ? 15 : 18
                            font.bold: true
                            elide: Text.ElideRight
                            Accessible.role: Accessible.Heading
                            Accessible.name: text
                        }
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: page.viewModel.equationText
                        textFormat: Text.PlainText
                        color: VLPalette.cream
                        font.family: AppTheme.roundedFamily
                        font.pixelSize: page.compact ? 40 : 56
                        font.weight: Font.Black
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: font.pixelSize * 0.6
                        elide: Text.ElideRight
                        style: Text.Outline
                        styleColor: VLPalette.withOpacity(VLPalette.orange, 0.35)
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    StarRow {
                        anchors.horizontalCenter: parent.horizontalCenter
                        count: page.viewModel.starCount
                        total: 3
                        size: page.compact ? 24 : 30
                    }
                    // One centred row; it wraps only when the chips are wider than the card.
                    ChipFlow {
                        width: parent.width
                        isCentered: true
                        spacing: 8
                        Repeater {
                            model: page.viewModel.chips
                            GlassChip { text: modelData; tint: VLPalette.foregroundDim; Accessible.role: Accessible.StaticText; Accessible.name: text }
                        }
                    }
                }
            }

            ReviewCard {
                width: column.width
                height: figures.height + 36
                Column {
                    id: figures
                    width: parent.width
                    spacing: 18
                    Text {
                        text: "For grown-ups"
                        textFormat: Text.PlainText
                        color: VLPalette.foreground
                        font.family: AppTheme.roundedFamily
                        font.pixelSize: 22
                        font.bold: true
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    Repeater {
                        model: page.viewModel.rows
                        StatRow { width: figures.width; label: modelData.label; value: modelData.value }
                    }
                }
            }

            ReviewCard {
                width: column.width
                height: notes.height + 36
                Column {
                    id: notes
                    width: parent.width
                    spacing: 18
                    Text {
                        text: "Notes"
                        textFormat: Text.PlainText
                        color: VLPalette.foreground
                        font.family: AppTheme.roundedFamily
                        font.pixelSize: 22
                        font.bold: true
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    Text {
                        width: parent.width
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        color: VLPalette.foregroundDim
                        font.family: AppTheme.roundedFamily
                        font.pixelSize: 15
                        text: "The mastery score is calculated based on a number of weights including how long the student takes to provide a correct answer relative to the average answer time for the student. The goal is for the student to be able to answer each problem from memory. Even if the correct answer is provided, if it takes significantly longer than the average answer time, the mastery score for that problem will reflect the need for additional review."
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }

            ReviewCard {
                width: page.compact ? closeButton.implicitWidth + 36 : column.width
                height: closeRow.height + 36
                RowLayout {
                    id: closeRow
                    width: parent.width
                    spacing: 12
                    BarSpacer { visible: !page.compact }
                    HeroButton {
                        id: closeButton
                        objectName: "factReview.close"
                        text: "Close"
                        onClicked: page.viewModel.close()
                    }
                    BarSpacer { visible: !page.compact }
                }
            }
        }
    }

    // Escape does what "Close" does.
    function handleEscape() { page.viewModel.close() }

    Component.onCompleted: viewModel.appeared()
    onVisibleChanged: if (visible) viewModel.appeared()
}
