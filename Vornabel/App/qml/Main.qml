import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window
import Vornabel

// The one window: the splash in portrait, then the root view in a square.
ApplicationWindow {
    id: window
    required property QtObject app

    objectName: "main-window"
    visible: true
    color: "black"
    width: app.windowSize.width
    height: app.windowSize.height + (menuBar && menuBar.visible ? menuBar.height : 0)
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height
    title: app.isShowingSplash ? "" : (content.item && content.item.currentTitle ? content.item.currentTitle : "Vornabel")

    menuBar: MenuBar {
        visible: !window.app.isShowingSplash
        Menu {
            title: "Vornabel"
            Action {
                text: "Quit Vornabel"
                shortcut: StandardKey.Quit
                onTriggered: window.app.quit()
            }
        }
        Menu {
            title: "Window"
            Action {
                text: "Main Window"
                shortcut: "Ctrl+0"
                onTriggered: window.app.openMainWindow()
            }
        }
        Menu {
            title: "Help"
            Action {
                text: "Vornabel Help"
                onTriggered: window.app.openHelp()
            }
        }
    }

    Loader {
        id: content
        anchors.centerIn: parent
        width: window.app.windowSize.width
        height: window.app.windowSize.height
        sourceComponent: window.app.isShowingSplash ? splashComponent : rootComponent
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
            shown: window.visible
        }
    }
}
