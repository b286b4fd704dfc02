#pragma once
#include <QList>
#include <QString>
#include <QUrl>

namespace rv {

// Where a copy named `fileName` goes in `folder` without taking an existing name: the name itself
// when free, else "<base> <n>.<ext>" (or "<base> <n>") for n = 2, 3, … The extension is the part
// after the last dot; a name whose only dot leads it has none.
QUrl uniqueURL(const QString &folder, const QString &fileName);

// Copying a stack's kept files into a folder of the user's.
namespace StackExport {

struct Source
{
    QString path;
    QString fileName;
};

struct Outcome
{
    int copied = 0;
    int failed = 0;
    bool operator==(const Outcome &) const = default;
};

// Copies each source, in order, under a free name. Nothing in the folder is ever overwritten: a
// name taken between the check and the copy counts as a failed copy, and so does a missing source.
// The copies are the user's files like any other there, not private as the shelf's are.
Outcome copyInto(const QString &folder, const QList<Source> &sources);

} // namespace StackExport

} // namespace rv
