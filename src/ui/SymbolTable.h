#pragma once
#include <QString>
#include <QStringList>

// The views name their symbols by what they show ("heart.fill", "doc.on.doc"); each name maps to
// one vendored SVG icon under resources/icons. Every view draws symbols through this table, so a
// name missing here is caught by the tests rather than drawn blank.
namespace rv::SymbolTable {

// The icon's file name ("favorite-fill.svg"), or empty for a name the table does not know.
QString iconFile(const QString &name);
// The icon as a resource of the QML module (":/RodudoVirer/resources/icons/..."), or empty.
QString resourcePath(const QString &name);
// Every known symbol name, sorted.
QStringList names();

} // namespace rv::SymbolTable
