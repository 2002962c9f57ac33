// Thumbnails of a category of forty 4000 x 3000 JPEGs: libjpeg-turbo's own
// 1/8 scaled decode as the yardstick, our one-thread decode, and the ordered
// loader with no cache, an empty cache (cold) and a full one (cached), on one
// thread and on every core. compare_thumbnails.sh runs it beside other tools.

#include "BenchPictures.h"

#include "platform/imaging/Picture.h"
#include "platform/imaging/ThumbnailCache.h"
#include "platform/imaging/ThumbnailLoader.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace {

using namespace platform::imaging;

constexpr int kPictures = 40;

// The list is built once, on the first call, and may then have to write the pictures. Benchmarks
// call this before their timed loop so that this work is not measured. An unset or empty variable
// selects the default folder.
const QStringList &photos()
{
    static const QStringList paths = [] {
        QString folder = qEnvironmentVariable("ALEARO_BENCH_PICTURES");
        if (folder.isEmpty())
            folder = QStringLiteral(ALEARO_BENCH_DEFAULT_PICTURES);
        return bench::makePhotos(folder, kPictures);
    }();
    return paths;
}

// Call it after the timed loop, when the iteration count is complete. A rate that is inverted
// gives seconds per picture: 5 iterations make 200 pictures, and 4 seconds for them show as 0.02.
void perPicture(benchmark::State &state)
{
    state.SetItemsProcessed(state.iterations() * kPictures);
    state.counters["per_picture"] =
        benchmark::Counter(double(state.iterations() * kPictures), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// What libjpeg-turbo itself does for a 1/8 thumbnail: read the file, decode
// at 1/8 scale into RGB rows.
void BM_LibjpegTurboEighth(benchmark::State &state)
{
    const QStringList &paths = photos();
    // Both buffers live outside the loop, so later pictures can reuse their memory.
    std::vector<unsigned char> file, pixels;
    for (auto _ : state) {
        for (const QString &path : paths) {
            FILE *in = std::fopen(QFile::encodeName(path).constData(), "rb");
            std::fseek(in, 0, SEEK_END);
            file.resize(std::size_t(std::ftell(in)));
            std::fseek(in, 0, SEEK_SET);
            if (std::fread(file.data(), 1, file.size(), in) != file.size())
                state.SkipWithError("short read");
            std::fclose(in);
            jpeg_decompress_struct cinfo{};
            jpeg_error_mgr errors{};
            cinfo.err = jpeg_std_error(&errors);
            jpeg_create_decompress(&cinfo);
            jpeg_mem_src(&cinfo, file.data(), file.size());
            jpeg_read_header(&cinfo, TRUE);
            // The scale must be set between reading the header and starting the decode, which
            // works out the output size from it: 4000 x 3000 becomes 500 x 375, with rows of 1500
            // bytes.
            cinfo.scale_num = 1;
            cinfo.scale_denom = 8;
            jpeg_start_decompress(&cinfo);
            const std::size_t stride = std::size_t(cinfo.output_width) * cinfo.output_components;
            pixels.resize(stride * cinfo.output_height);
            while (cinfo.output_scanline < cinfo.output_height) {
                // jpeg_read_scanlines advances output_scanline, so the next pass writes one row
                // further on.
                JSAMPROW row = pixels.data() + stride * cinfo.output_scanline;
                jpeg_read_scanlines(&cinfo, &row, 1);
            }
            jpeg_finish_decompress(&cinfo);
            jpeg_destroy_decompress(&cinfo);
            benchmark::DoNotOptimize(pixels.data());
        }
    }
    perPicture(state);
}
BENCHMARK(BM_LibjpegTurboEighth)->Unit(benchmark::kMillisecond)->Iterations(5);

// Unlike the yardstick, which stops at 500 x 375, this asks for a thumbnail in a 128 x 128 box.
void BM_ReadThumbnail(benchmark::State &state)
{
    const QStringList &paths = photos();
    for (auto _ : state)
        for (const QString &path : paths)
            benchmark::DoNotOptimize(readThumbnail(path, {128, 128}));
    perPicture(state);
}
BENCHMARK(BM_ReadThumbnail)->Unit(benchmark::kMillisecond)->Iterations(5);

enum class Cache { None, Cold, Cached };

void runLoader(benchmark::State &state, Cache mode)
{
    const QStringList &paths = photos();
    const int threads = int(state.range(0));
    QTemporaryDir dir;
    auto cache = std::make_unique<ThumbnailCache>(dir.filePath(QStringLiteral("thumbnails")));
    // Asks for every thumbnail once before timing starts, so that the timed passes find the cache
    // filled.
    if (mode == Cache::Cached)
        for (const QString &path : paths)
            cache->thumbnail(path);
    for (auto _ : state) {
        if (mode == Cache::Cold) {
            // Deleting the old folder and making a new one is kept out of the time. The cache is
            // rebuilt too, since its path lay in the deleted folder.
            state.PauseTiming();
            dir.remove();
            dir = QTemporaryDir();
            cache = std::make_unique<ThumbnailCache>(dir.filePath(QStringLiteral("thumbnails")));
            state.ResumeTiming();
        }
        // The loader gets a bare pointer, so the cache has to outlive it; it does, as the loader
        // ends with each pass and the cache is replaced only at the start of the next.
        ThumbnailLoader loader(paths, mode == Cache::None ? nullptr : cache.get(), {128, 128}, threads);
        for (int i = 0; i < loader.count(); ++i)
            benchmark::DoNotOptimize(loader.take(i));
    }
    perPicture(state);
}

void BM_LoaderNoCache(benchmark::State &state) { runLoader(state, Cache::None); }
void BM_LoaderCold(benchmark::State &state) { runLoader(state, Cache::Cold); }
void BM_LoaderCached(benchmark::State &state) { runLoader(state, Cache::Cached); }

void threadCounts(benchmark::internal::Benchmark *b)
{
    // Real time is needed because the default CPU time covers only the benchmark's own thread, not
    // the loader's workers. The argument is the thread count that runLoader reads with range(0).
    b->Arg(1)->Arg(QThread::idealThreadCount())->ArgName("threads")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
}
BENCHMARK(BM_LoaderNoCache)->Apply(threadCounts);
BENCHMARK(BM_LoaderCold)->Apply(threadCounts);
BENCHMARK(BM_LoaderCached)->Apply(threadCounts);

} // namespace

BENCHMARK_MAIN();
