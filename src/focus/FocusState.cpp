#include "focus/FocusState.h"

#include "infra/WholeNumber.h"

namespace rv {

namespace {

std::optional<bool> boolean(const QJsonObject &object, QLatin1String key)
{
    const QJsonValue value = object.value(key);
    return value.isBool() ? std::optional<bool>(value.toBool()) : std::nullopt;
}

std::optional<FocusConfig> configFromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const auto focus = wholeNumber(object.value(QLatin1String("focusMinutes")));
    const auto shortBreak = wholeNumber(object.value(QLatin1String("shortBreakMinutes")));
    const auto longBreak = wholeNumber(object.value(QLatin1String("longBreakMinutes")));
    const auto cycles = wholeNumber(object.value(QLatin1String("cyclesUntilLong")));
    if (!focus || !shortBreak || !longBreak || !cycles)
        return std::nullopt;
    return FocusConfig{*focus, *shortBreak, *longBreak, *cycles};
}

std::optional<FocusDay> dayFromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const auto sessions = wholeNumber(object.value(QLatin1String("sessions")));
    const auto seconds = wholeNumber(object.value(QLatin1String("focusedSeconds")));
    if (!sessions || !seconds)
        return std::nullopt;
    return FocusDay{*sessions, *seconds};
}

} // namespace

QJsonObject toJson(const FocusState &state)
{
    QJsonObject days;
    for (auto it = state.days.cbegin(); it != state.days.cend(); ++it)
        days.insert(it.key(), QJsonObject{{QStringLiteral("sessions"), it->sessions},
                                          {QStringLiteral("focusedSeconds"), it->focusedSeconds}});
    return QJsonObject{
        {QStringLiteral("config"), QJsonObject{{QStringLiteral("focusMinutes"), state.config.focusMinutes},
                                               {QStringLiteral("shortBreakMinutes"), state.config.shortBreakMinutes},
                                               {QStringLiteral("longBreakMinutes"), state.config.longBreakMinutes},
                                               {QStringLiteral("cyclesUntilLong"), state.config.cyclesUntilLong}}},
        {QStringLiteral("days"), days},
        {QStringLiteral("quietDuringFocus"), state.quietDuringFocus},
        {QStringLiteral("soundOn"), state.soundOn},
    };
}

std::optional<FocusState> focusStateFromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    FocusState state;
    const auto config = configFromJson(object.value(QLatin1String("config")));
    const auto quiet = boolean(object, QLatin1String("quietDuringFocus"));
    const auto sound = boolean(object, QLatin1String("soundOn"));
    const QJsonValue days = object.value(QLatin1String("days"));
    if (!config || !quiet || !sound || !days.isObject())
        return std::nullopt;
    const QJsonObject dayObject = days.toObject();
    for (auto it = dayObject.begin(); it != dayObject.end(); ++it) {
        const auto day = dayFromJson(it.value());
        if (!day)
            return std::nullopt;
        state.days.insert(it.key(), *day);
    }
    state.config = *config;
    state.quietDuringFocus = *quiet;
    state.soundOn = *sound;
    return state;
}

QMap<QString, FocusDay> latestDays(const QMap<QString, FocusDay> &days, qsizetype count)
{
    if (days.size() <= count)
        return days;
    // Zero-padded year-month-day keys sort in date order.
    QMap<QString, FocusDay> latest;
    auto it = days.cend();
    while (latest.size() < count && it != days.cbegin()) {
        --it;
        latest.insert(it.key(), it.value());
    }
    return latest;
}

} // namespace rv
