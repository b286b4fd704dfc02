#pragma once
#include <QString>
#include <QUuid>

namespace rv {

// What one drop or stash did: the files stored and the files whose copy failed.
struct PeldaDropResult
{
    QUuid id = QUuid::createUuid();
    int stored = 0;
    int failed = 0;

    // The collapsed island's toast text.
    QString toastText() const;
    // The receipt sentence of the Pelda section.
    QString message() const;

    bool operator==(const PeldaDropResult &) const = default;
};

} // namespace rv
