#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <optional>

namespace rv {

// The three features the welcome playground lets a new user try on its mini island: keeping
// files, searching and focusing, in the order of their chips.
enum class WelcomeFeature { Pelda, Search, Focus };

namespace welcomeFeature {

QList<WelcomeFeature> allCases();

// The raw value that names a feature ("pelda", "search", "focus") and its way back: exact text
// only, anything else is no feature.
QString id(WelcomeFeature feature);
std::optional<WelcomeFeature> fromId(const QString &id);

// Lilac, mint and a warm peach: the feature's colour wherever the playground shows it.
QColor accent(WelcomeFeature feature);

// The texts in the interface language.
QString chipTitle(WelcomeFeature feature);
QString chipSymbol(WelcomeFeature feature);
QString captionTitle(WelcomeFeature feature);
QString captionDetail(WelcomeFeature feature);
// What the hint capsule says while the feature's miniature shows: its shortcut or its promise.
QString hint(WelcomeFeature feature);

} // namespace welcomeFeature
} // namespace rv
