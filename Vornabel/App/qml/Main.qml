import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window
import Vornabel

// The one window: the splash in portrait, then the root view in a square.
ApplicationWindow {
    id: window
    required property QtObject app

    // The application object sizes and shows the window: it sets the size the game decided and
    // the limits that hold the window to it, in an order no old limit can clamp the new size.
    objectName: "main-window"
    color: "black"
    // Made at the splash's size, so its first frame has its content in place.
    width: app.firstWindowSize.width
    height: app.firstWindowSize.height
    // How much of the decided size fits the space the window really has (a desktop may give it
    // another size): the game shows whole, shrunk when it must, centred, never enlarged.
    readonly property real fitScale: Math.min(contentItem.width / app.windowSize.width,
                                              contentItem.height / app.windowSize.height, 1)
    // Menus, popups and dialogs take the game's colours and rounded font from the window.
    font.family: AppTheme.roundedFamily
    palette {
        window: VLPalette.dusk
        windowText: VLPalette.foreground
        base: VLPalette.night
        alternateBase: Qt.lighter(VLPalette.night, 1.4)
        text: VLPalette.foreground
        button: Qt.lighter(VLPalette.dusk, 1.5)
        buttonText: VLPalette.foreground
        brightText: VLPalette.cream
        highlight: VLPalette.violet
        highlightedText: "white"
        placeholderText: VLPalette.foregroundFaint
        light: Qt.lighter(VLPalette.dusk, 2.2)
        midlight: Qt.lighter(VLPalette.dusk, 1.8)
        mid: Qt.lighter(VLPalette.dusk, 1.3)
        dark: VLPalette.night
        shadow: "black"
        toolTipBase: VLPalette.dusk
        toolTipText: VLPalette.foreground
        link: VLPalette.mint
        linkVisited: VLPalette.lilac
    }
    title: app.isShowingSplash ? "" : (content.item && content.item.currentTitle ? content.item.currentTitle : "Vornabel")

    menuBar: MenuBar {
        visible: !window.app.isShowingSplash
        GameMenu {
            title: "Vornabel"
            Action {
                text: "Quit Vornabel"
                shortcut: StandardKey.Quit
                onTriggered: window.app.quit()
            }
        }
        GameMenu {
            title: "Window"
            Action {
                text: "Main Window"
                shortcut: "Ctrl+0"
                onTriggered: window.app.openMainWindow()
            }
        }
        GameMenu {
            title: "Help"
            Action {
                text: "Vornabel Help"
                onTriggered: window.app.openHelp()
            }
        }
    }

    // The root view is made while the splash plays, a little between the clip's frames, so the
    // chooser is ready the moment the splash ends; it shows once the splash has gone.
    Loader {
        id: content
        objectName: "window.content"
        anchors.centerIn: parent
        width: window.app.windowSize.width * window.fitScale
        height: window.app.windowSize.height * window.fitScale
        visible: !window.app.isShowingSplash
        asynchronous: window.app.isShowingSplash
        sourceComponent: rootComponent
    }

    Loader {
        anchors.fill: content
        active: window.app.isShowingSplash
        sourceComponent: splashComponent
    }

    Component {
        id: splashComponent
        SplashView { viewModel: window.app.splash }
    }

    Component {
        id: rootComponent
        RootView {
            router: window.app.router
            viewModel: window.app.rootView
            shown: window.visible && !window.app.isShowingSplash
        }
    }
}
