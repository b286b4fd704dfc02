pragma ComponentBehavior: Bound

import QtQuick
import RodudoVirer

// The introduction's header: the wordmark (never translated) and the two step markers, read as
// one element that says which step shows.
Item {
    id: root

    required property OnboardingViewModel model

    implicitHeight: 30

    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        OnboardingSymbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "square.stack.3d.up.fill"
            color: OnboardingStyle.lilac
            size: 30
        }
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 5
            Text {
                text: "tesmar"
                textFormat: Text.PlainText
                font: Theme.font(17, Font.Bold)
                color: "white"
            }
            Text {
                text: "pelda"
                textFormat: Text.PlainText
                font: Theme.font(17, Font.Normal)
                color: OnboardingStyle.secondary
            }
        }
    }

    Row {
        id: steps
        objectName: "onboardingSteps"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        Accessible.role: Accessible.StaticText
        Accessible.name: root.model.stepsAccessibleName

        StepMarker {
            anchors.verticalCenter: parent.verticalCenter
            number: 1
            label: root.model.welcomeLabel
            selected: root.model.step === 0
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 1
            radius: 0.5
            color: Theme.withOpacity("white", 0.2)
        }
        StepMarker {
            anchors.verticalCenter: parent.verticalCenter
            number: 2
            label: root.model.trustLabel
            selected: root.model.step !== 0
        }
    }

    component StepMarker: Row {
        id: marker

        required property int number
        required property string label
        required property bool selected

        spacing: 6
        Accessible.ignored: true

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 21
            height: 21
            radius: 10.5
            color: marker.selected ? OnboardingStyle.lilac : Theme.withOpacity("white", 0.07)
            Text {
                anchors.centerIn: parent
                text: marker.number
                font: Theme.monospacedFont(10, Font.DemiBold)
                color: marker.selected ? OnboardingStyle.ink : OnboardingStyle.secondary
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: marker.label
            textFormat: Text.PlainText
            font: Theme.font(10, marker.selected ? Font.DemiBold : Font.Normal)
            color: marker.selected ? "white" : OnboardingStyle.secondary
        }
    }
}
