// Catalogue lookups against the same texts built from literals in place.
// One iteration is 100,000 lookups.
#include "l10n/AppLocalizations.h"

#include <QString>
#include <QStringBuilder>

#include <benchmark/benchmark.h>

#include <array>

namespace {

using norvana::AppLocalizations;

constexpr int kLookups = 100000;

const std::array<QString, 4>& werte()
{
    static const std::array<QString, 4> w = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("12"),
                                             QStringLiteral("7")};
    return w;
}

void katalogBereit()
{
    if (!AppLocalizations::of())
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
}

void BM_Text_Katalog(benchmark::State& state)
{
    katalogBereit();
    for (auto _ : state)
        for (int i = 0; i < kLookups; ++i) {
            QString s = AppLocalizations::of()->welcomeLoading();
            benchmark::DoNotOptimize(s);
        }
    state.SetItemsProcessed(state.iterations() * kLookups);
}

void BM_Text_Literal(benchmark::State& state)
{
    for (auto _ : state)
        for (int i = 0; i < kLookups; ++i) {
            QString s = QStringLiteral("Wird geladen...");
            benchmark::DoNotOptimize(s);
        }
    state.SetItemsProcessed(state.iterations() * kLookups);
}

void BM_Parameter_Katalog(benchmark::State& state)
{
    katalogBereit();
    const auto& w = werte();
    for (auto _ : state)
        for (int i = 0; i < kLookups; ++i) {
            QString s = AppLocalizations::of()->aufgSchrittVon(w[i & 3], w[(i + 1) & 3]);
            benchmark::DoNotOptimize(s);
        }
    state.SetItemsProcessed(state.iterations() * kLookups);
}

// The quickest way to build it by hand: one allocation.
void BM_Parameter_Literal(benchmark::State& state)
{
    const auto& w = werte();
    for (auto _ : state)
        for (int i = 0; i < kLookups; ++i) {
            QString s = QStringLiteral("Schritt ") % w[i & 3] % QStringLiteral(" von ") % w[(i + 1) & 3];
            benchmark::DoNotOptimize(s);
        }
    state.SetItemsProcessed(state.iterations() * kLookups);
}

// The usual way to build it by hand.
void BM_Parameter_LiteralArg(benchmark::State& state)
{
    const auto& w = werte();
    for (auto _ : state)
        for (int i = 0; i < kLookups; ++i) {
            QString s = QStringLiteral("Schritt %1 von %2").arg(w[i & 3], w[(i + 1) & 3]);
            benchmark::DoNotOptimize(s);
        }
    state.SetItemsProcessed(state.iterations() * kLookups);
}

void BM_Plural_Katalog(benchmark::State& state)
{
    katalogBereit();
    for (auto _ : state)
        for (int i = 0; i < kLookups; ++i) {
            QString s = AppLocalizations::of()->befrSeiten(i % 100);
            benchmark::DoNotOptimize(s);
        }
    state.SetItemsProcessed(state.iterations() * kLookups);
}

void BM_Plural_Literal(benchmark::State& state)
{
    for (auto _ : state)
        for (int i = 0; i < kLookups; ++i) {
            const int n = i % 100;
            QString s = QString::number(n) % (n == 1 ? QStringLiteral(" Seite") : QStringLiteral(" Seiten"));
            benchmark::DoNotOptimize(s);
        }
    state.SetItemsProcessed(state.iterations() * kLookups);
}

} // namespace

BENCHMARK(BM_Text_Katalog)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Text_Literal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Parameter_Katalog)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Parameter_Literal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Parameter_LiteralArg)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Plural_Katalog)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Plural_Literal)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
