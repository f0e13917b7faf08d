import QtQuick
import QtQuick.Controls.Basic
import Vornabel

// The navigation stack over the router's path: the explorer chooser at the
// bottom, one page per route above it.
Item {
    id: root
    required property QtObject router
    required property QtObject viewModel
    property bool shown: true
    property bool animates: false
    // The top page's title, which the window shows in its title bar.
    readonly property string currentTitle: stack.currentItem && typeof stack.currentItem.navigationTitle === "string"
                                           ? stack.currentItem.navigationTitle : ""

    // A new screen takes the keys on its first control; going back gives them to the
    // control that had them there. What the screen that goes announced goes with it.
    function applyPlan(keep, pages) {
        Announcements.screenGone()
        if (stack.depth > keep + 1)
            FocusRoad.leave(stack.get(keep + 1))
        while (stack.depth > keep + 1)
            stack.pop(StackView.Immediate)
        for (let i = 0; i < pages.length; ++i)
            stack.push(pages[i].page, { viewModel: pages[i].viewModel }, root.animates && i === pages.length - 1 ? StackView.PushTransition : StackView.Immediate)
        if (pages.length > 0)
            FocusRoad.enter(stack.currentItem)
    }

    StackView {
        id: stack
        anchors.fill: parent
        Component.onCompleted: {
            const rootPage = root.router.rootPage()
            stack.push(rootPage.page, { viewModel: rootPage.viewModel }, StackView.Immediate)
            root.router.syncStack()
            root.animates = true
            if (root.shown) FocusRoad.enter(stack.currentItem)
        }
    }

    Connections {
        target: root.router
        function onStackPlan(keep, pages) { root.applyPlan(keep, pages) }
        function onPathChanged() { root.router.syncStack() }
    }

    // Escape goes back: a page with its own way out says what Escape does
    // through a handleEscape() function; otherwise it does what the back control does.
    focus: true
    Keys.onEscapePressed: (event) => {
        const page = stack.currentItem
        if (page && typeof page.handleEscape === "function") page.handleEscape()
        else if (backControl.visible) root.router.goBack()
        else event.accepted = false
    }

    // Keys no control took scroll the page around the focus, as on every desktop page.
    Keys.onPressed: (event) => {
        if ((event.modifiers & ~Qt.KeypadModifier) === Qt.NoModifier && FocusRoad.scrollFor(root.Window.activeFocusItem, event.key))
            event.accepted = true
    }

    // The stack's own back control.
    QuietCircleButton {
        id: backControl
        objectName: "root.back"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 12
        // Screens with their own way out say so through their view model.
        visible: stack.depth > 1 && !(stack.currentItem && stack.currentItem.viewModel
                                      && stack.currentItem.viewModel.hidesBackButton === true)
        symbol: "chevron.left"
        Accessible.name: "Back"
        onClicked: root.router.goBack()
    }

    // What the game announces to screen readers (a coin total, a saved postcard, the
    // shield): an alert whose name is the latest announcement. Nothing to see.
    Item {
        id: announcementRegion
        objectName: "announcement"
        width: 1
        height: 1
        Accessible.role: Accessible.AlertMessage
        Accessible.name: Announcements.currentText
        Accessible.ignored: Announcements.currentText.length === 0
        Component.onCompleted: Announcements.region = announcementRegion
        Component.onDestruction: if (Announcements.region === announcementRegion) Announcements.region = null
    }

    AlertBox {
        anchors.fill: parent
        open: root.viewModel.showUpdateAlert
        title: "Update Available"
        buttons: [
            { text: "Update", role: "default" },
            { text: "Cancel", role: "cancel" }
        ]
        onButtonClicked: (index) => index === 0 ? root.viewModel.update() : root.viewModel.cancelUpdate()
    }

    onShownChanged: {
        if (shown) FocusRoad.enter(stack.currentItem)
        shown ? viewModel.appeared() : viewModel.disappeared()
    }
    Component.onCompleted: if (shown) viewModel.appeared()
    Component.onDestruction: viewModel.disappeared()
}
