import QtQuick
import Vornabel

// The grown-ups' question as an alert with an answer field, and the alert
// that follows a wrong answer. The caller owns the model and its three outcomes.
Item {
    id: gate
    required property ParentGateModel model
    property string confirmTitle: "OK"
    property bool confirmIsDestructive: false
    property string message
    property string failureMessage

    AlertBox {
        id: question
        anchors.fill: parent
        open: gate.model.isPresented
        title: "Grown-ups Only"
        message: gate.message
        hasField: true
        fieldPlaceholder: "Answer"
        onFieldTextChanged: if (gate.model.input !== fieldText) gate.model.input = fieldText
        buttons: [
            { text: gate.confirmTitle, role: gate.confirmIsDestructive ? "destructive" : "default" },
            { text: "Cancel", role: "cancel" }
        ]
        onButtonClicked: (index) => index === 0 ? gate.model.confirm() : gate.model.cancel()
    }

    Binding { target: question; property: "fieldText"; value: gate.model.input }

    AlertBox {
        anchors.fill: parent
        open: gate.model.isShowingFailure
        title: "That\u2019s Not Right"
        message: gate.failureMessage
        buttons: [ { text: "OK", role: "cancel" } ]
        onButtonClicked: gate.model.acknowledgeFailure()
    }
}
