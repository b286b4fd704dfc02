/*
 * Times the inline markdown renderer on generated lines that repeat one delimiter pattern each.
 * The builders make a line from a target length, the macro registers a benchmark per pattern, and
 * the render helper runs the conversion in the timed loop. Each pattern runs at 5000 and 50000, so
 * linear cost shows as roughly ten times the time.
 */
#include "notes/MarkdownInline.h"

#include <benchmark/benchmark.h>
#include <cstring>

// The notes views render a line's inline markdown on the interface thread as the user types:
// every shape of line must cost in proportion to its length.
namespace {

// Appends whole units, so the result can pass the length by part of one; the unit must not be
// empty or the loop never ends.
QString repeated(const char *unit, qsizetype length)
{
    const QString piece = QString::fromLatin1(unit);
    QString line;
    while (line.size() < length)
        line += piece;
    return line;
}

// "`a``a```a" and on: a code span opener of every length up to the line's.
QString risingBackticks(qsizetype length)
{
    QString line;
    // Run k adds k + 1 characters, so 5000 is reached after 99 runs, at 5049 characters.
    for (int run = 1; line.size() < length; ++run)
        line += QString(run, QLatin1Char('`')) + QLatin1Char('a');
    return line;
}

// Both sides get the same unit count, so delimiters balance: "*" and "*" at 5000 give 1250 of
// each.
QString nested(const char *open, const char *middle, const char *close, qsizetype length)
{
    const qsizetype half = length / qsizetype(std::strlen(open) + std::strlen(close)) / 2;
    return repeated(open, half * qsizetype(std::strlen(open))) + QString::fromLatin1(middle)
        + repeated(close, half * qsizetype(std::strlen(close)));
}

void render(benchmark::State &state, const QString &line)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(rv::MarkdownInline::toRichText(line));
    state.SetComplexityN(line.size());
}

} // namespace

// The line argument is evaluated inside the generated function, where its state.range(0) resolves,
// and before the timed loop starts.
#define RV_LINE_BENCHMARK(name, line)                                                                        \
    static void name(benchmark::State &state) { render(state, line); }                                      \
    BENCHMARK(name)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)

RV_LINE_BENCHMARK(alternatingStars, repeated("*a", state.range(0)));
RV_LINE_BENCHMARK(closersWithoutOpeners, repeated("a_ ", state.range(0)));
RV_LINE_BENCHMARK(openersWithoutClosers, repeated("_a ", state.range(0)));
RV_LINE_BENCHMARK(runsOfThree, repeated("a**b c* ", state.range(0)));
RV_LINE_BENCHMARK(mixedDelimiters, repeated("*a _b ~c ", state.range(0)));
RV_LINE_BENCHMARK(nestedStrong, nested("*", "a", "*", state.range(0)));
RV_LINE_BENCHMARK(linkOpeners, repeated("[", state.range(0)));
RV_LINE_BENCHMARK(linkClosers, repeated("]", state.range(0)));
RV_LINE_BENCHMARK(openDestinations, repeated("[](", state.range(0)));
RV_LINE_BENCHMARK(openTitles, repeated("[a](b (", state.range(0)));
RV_LINE_BENCHMARK(linksAfterOpeners, repeated("[", state.range(0) / 2) + repeated("[a](b)", state.range(0) / 2));
RV_LINE_BENCHMARK(nestedImages, nested("![", "a", "](b)", state.range(0)));
RV_LINE_BENCHMARK(backticks, risingBackticks(state.range(0)));
RV_LINE_BENCHMARK(autolinkOpeners, repeated("<a:", state.range(0)));

BENCHMARK_MAIN();
