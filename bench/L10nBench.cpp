/*
 * Times text lookups through L10n::t, once for a plain key and once with a number and a string to
 * fill in.
 */
#include "infra/UserDefaults.h"
#include "l10n/L10n.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Every view asks for its texts on every redraw: a lookup must stay a hash probe.
static void lookupInEnglish(benchmark::State &state)
{
    rv::UserDefaults::standard().setValue(QStringLiteral("rodudovirer.language"), QStringLiteral("en"));
    const QString key = QStringLiteral("Configurações");
    for (auto _ : state)
        benchmark::DoNotOptimize(rv::L10n::t(key));
}
BENCHMARK(lookupInEnglish);

static void formatWithArguments(benchmark::State &state)
{
    // Sets no language itself: run after lookupInEnglish, it uses the one stored there.
    const QString key = QStringLiteral("%d itens · %@");
    for (auto _ : state)
        benchmark::DoNotOptimize(rv::L10n::t(key, 12, QStringLiteral("3.4 MB")));
}
BENCHMARK(formatWithArguments);

int main(int argc, char **argv)
{
    QTemporaryDir config;
    // Set before any preference is touched, so the language written above goes to a temporary
    // folder.
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
