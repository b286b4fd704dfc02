#pragma once
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace rv {

// The release notes of one version, shown once after an update and again on request. They are
// JSON files among the program's resources: "whatsnew/<version>.json", with an optional English
// "whatsnew/<version>.en.json".
struct WhatsNewNotes
{
    // One change shown as a card; `symbol` names a symbol of the program's symbol table.
    struct Highlight
    {
        QString title;
        QString body;
        QString symbol;

        bool operator==(const Highlight &) const = default;
    };

    QString title;
    QStringList bullets;
    std::optional<QList<Highlight>> highlights;
    // What the mascot says in the window.
    std::optional<QString> mascotLine;

    bool operator==(const WhatsNewNotes &) const = default;

    // The highlights when there are some; otherwise one card per bullet, with no title and the
    // symbol "sparkle".
    QList<Highlight> cards() const;

    // The notes of `version` under `resourceRoot` (the program's is ":/RodudoVirer/resources"),
    // looked for in "<root>/Resources/whatsnew" and then "<root>/whatsnew", the English file first
    // when the interface is in English. A file that is there but does not decode ends the search
    // with nothing: a later candidate is not a stand-in for a broken one.
    static std::optional<WhatsNewNotes> load(const QString &version, const QString &resourceRoot);
};

// {"title", "bullets", "highlights": [{"title", "body", "symbol"}], "mascotLine"}; absent
// optionals are left out.
QJsonObject toJson(const WhatsNewNotes &notes);
// None when a required key is missing or any key has the wrong type; null counts as absent for
// the optional keys, and keys not named here are ignored.
std::optional<WhatsNewNotes> whatsNewNotesFromJson(const QJsonValue &value);

} // namespace rv
