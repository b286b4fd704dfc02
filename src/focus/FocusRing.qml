import QtQuick
import RodudoVirer

// The focus tab's ring: the track, the arc of the phase's progress, and in its centre the phase,
// the time left and the task, or, for a moment after a phase ran out, the giggling mascot.
Item {
    id: root

    required property FocusSectionModel section

    readonly property bool animated: Theme.transitions && !Theme.reduceMotion
    // 0 shows the time, 1 the mascot.
    property real celebrationLevel: 0

    width: 118
    height: 118
    Accessible.role: Accessible.StaticText
    Accessible.name: section.ringAccessibleText

    // The line comes with a spring and leaves with a short ease-out.
    function showCelebration(shown: bool) {
        comeIn.stop()
        goOut.stop()
        if (root.animated)
            (shown ? comeIn : goOut).start()
        else
            root.celebrationLevel = shown ? 1 : 0
    }

    Connections {
        target: root.section
        function onCelebrationChanged() { root.showCelebration(root.section.celebration !== "") }
    }
    SpringAnimation {
        id: comeIn
        target: root
        property: "celebrationLevel"
        to: 1
        spring: root.section.celebrationStiffness
        damping: root.section.celebrationDamping
    }
    NumberAnimation {
        id: goOut
        target: root
        property: "celebrationLevel"
        to: 0
        duration: 180
        easing.type: Easing.OutQuad
    }

    FocusRingArc {
        anchors.fill: parent
        trim: root.section.trim
        colors: root.section.ringColors
        glow: root.section.ringGlow
        Accessible.ignored: true
        // Sweeps on from one tick to the next.
        Behavior on trim {
            enabled: root.animated
            NumberAnimation { duration: 1000 }
        }
    }

    Column {
        anchors.centerIn: parent
        spacing: 1
        opacity: 1 - root.celebrationLevel
        visible: opacity > 0
        Accessible.ignored: true

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.section.phaseName
            font: Theme.spacedFont(8.5, Font.DemiBold, 1)
            color: Theme.withOpacity(root.section.ringGlow, 0.9)
        }
        MonospacedDigitsText {
            objectName: "time"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.section.time
            font: Theme.font(25, Font.Light)
            color: "white"
        }
        Text {
            objectName: "sessionLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.section.showsSessionLabel
            width: Math.min(implicitWidth, 96)
            horizontalAlignment: Text.AlignHCenter
            text: root.section.sessionLabel
            textFormat: Text.PlainText
            font: Theme.font(8.5, Font.Normal)
            color: Theme.withOpacity("white", 0.45)
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }

    // It plays only while it shows.
    CompanionCharacter {
        anchors.centerIn: parent
        width: 92
        height: 82
        visible: root.celebrationLevel > 0
        opacity: root.celebrationLevel
        tint: root.section.ringGlow
        performance: "giggle"
        trigger: root.section.endedToken
        active: true
    }
}
