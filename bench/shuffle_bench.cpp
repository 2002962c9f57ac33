#include "pageparts/Random.h"
#include "generators/ShuffleLogic.h"

#include <benchmark/benchmark.h>

#include <QStringList>

#include <cstdint>

namespace {

// A list of 100 000 lines must shuffle well within a second, reseeding before
// every draw as the page does.
void BM_ShuffleLines(benchmark::State &state)
{
    const auto count = static_cast<int>(state.range(0));
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines.append(QStringLiteral("line number %1 of the list").arg(i));
    std::uint32_t counter = 0;
    alearo::Random rng([&counter] { return counter++; });
    for (auto _ : state) {
        alearo::shuffleLines(lines, rng);
        benchmark::DoNotOptimize(lines.constData());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(BM_ShuffleLines)->Arg(100000)->Unit(benchmark::kMillisecond);
