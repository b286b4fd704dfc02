#pragma once
#include "focus/FocusModel.h"
#include "infra/PrefsStore.h"
#include "infra/UserDefaults.h"
#include "platform/SystemSounds.h"
#include "support/ManualScheduler.h"
#include "support/TempFolder.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <memory>

namespace rv::test {

class RecordingSounds final : public SystemSounds
{
public:
    void play(const QString &eventId) override { played << eventId; }
    QStringList played;
};

// A focus model over a temporary program folder, fake sounds and a manual clock that starts on
// 7 March 2026 at 09:00 UTC (also 09:00 in Lisbon).
class FocusModelTest : public ::testing::Test
{
protected:
    FocusModel &makeModel(const QTimeZone &zone = QTimeZone("Europe/Lisbon"))
    {
        model = std::make_unique<FocusModel>(programFolder(), sounds, hapticsPrefs, scheduler, zone);
        return *model;
    }

    QString programFolder() const { return folder.file(QStringLiteral("RodudoVirer")); }
    void writeFile(const QByteArray &bytes) const { folder.write(QStringLiteral("RodudoVirer/focus.json"), bytes); }
    QByteArray fileBytes(const char *name = "focus.json") const
    {
        return folder.read(QStringLiteral("RodudoVirer/") + QLatin1String(name));
    }
    QJsonObject fileJson() const { return QJsonDocument::fromJson(fileBytes()).object(); }
    // The member of the written file at a path of keys: fileValue({"payload", "soundOn"}).
    QJsonValue fileValue(std::initializer_list<const char *> path) const
    {
        QJsonValue value = fileJson();
        for (const char *key : path)
            value = value.toObject().value(QLatin1String(key));
        return value;
    }

    // Runs the current phase to its end.
    void runOut()
    {
        model->start();
        scheduler.advance(double(model->remaining()));
    }

    TempFolder folder;
    UserDefaults defaults{folder.file(QStringLiteral("prefs.json"))};
    PrefsStore hapticsPrefs{QStringLiteral("rodudovirer"), defaults};
    RecordingSounds sounds;
    ManualScheduler scheduler{QDateTime(QDate(2026, 3, 7), QTime(9, 0), Qt::UTC)};
    std::unique_ptr<FocusModel> model;
};

} // namespace rv::test
