// Setting a 4000 x 3000 JPEG as the wallpaper bitmap, beside ImageMagick's
// `convert` of the same picture to BMP in the same run, with the growth of
// the process's peak memory during the call.

#include "bench/BenchPictures.h"
#include "tests/fakes/FakeServices.h"
#include "wallpaper/SetWallpaper.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// A photograph-like 4000 x 3000 JPEG of a few MB.
const QString &photo()
{
    static const QString path = bench::makePhotos(folder().path(), 1).value(0);
    return path;
}

// Peak resident memory in kB; writing 5 to clear_refs starts a new peak.
long peakKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return 0;
}

void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// One call in a fresh process, whose heap holds nothing from earlier runs:
// how far its peak resident memory rises during the call, in kB.
long growthOfOneCall(const QString &picture)
{
    fakes::FakeServices services;
    alearo::wallpaper::WallpaperSetter setter(services);
    resetPeak();
    const long before = peakKb();
    setter.SetWallpaper(picture, 2);
    return peakKb() - before;
}

void BM_SetWallpaperBitmap(benchmark::State &state)
{
    const QString picture = photo();
    QProcess fresh;
    fresh.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--growth-of-one-call"), picture});
    fresh.waitForFinished(60000);
    state.counters["peak_growth_MB"] = fresh.readAllStandardOutput().trimmed().toDouble() / 1024.0;

    fakes::FakeServices services;
    services.desktopFake.ignoresUnchanged = false;
    alearo::wallpaper::WallpaperSetter setter(services);
    for (auto _ : state)
        setter.SetWallpaper(picture, 2);
}

void BM_ImageMagickConvert(benchmark::State &state)
{
    const QString picture = photo();
    const QString convert = QStandardPaths::findExecutable(QStringLiteral("convert"));
    if (convert.isEmpty()) {
        state.SkipWithError("ImageMagick's convert is not installed");
        return;
    }
    const QString out = folder().filePath(QStringLiteral("convert.bmp"));
    for (auto _ : state) {
        QProcess process;
        process.start(convert, {picture, out});
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            state.SkipWithError("convert failed");
            return;
        }
    }
}

BENCHMARK(BM_SetWallpaperBitmap)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ImageMagickConvert)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && std::string(argv[1]) == "--growth-of-one-call") {
        std::printf("%ld\n", growthOfOneCall(QString::fromLocal8Bit(argv[2])));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
