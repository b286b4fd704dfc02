import QtQuick

// The welcome step of the introduction.
Item {
    property bool wide: false

    implicitHeight: 400
}
