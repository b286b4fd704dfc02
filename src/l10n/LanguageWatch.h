#pragma once
#include <QObject>

namespace rv {

// Tells the views when the interface language resolves differently after a change of the
// preferences, so that what they show follows at once.
class LanguageWatch : public QObject
{
    Q_OBJECT
public:
    static LanguageWatch &shared();

Q_SIGNALS:
    void languageChanged();

private:
    using QObject::QObject;
};

} // namespace rv
