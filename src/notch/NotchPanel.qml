import QtQuick

Window {
    id: panel
    width: 220
    height: 32
    color: "black"
    title: "RodudoVirer"
}
