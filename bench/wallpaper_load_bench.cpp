// Loading a wallpaper category of forty 4000 x 3000 JPEGs on the Wallpaper
// tab, as the user sees it: the list read, every thumbnail appended and
// painted with the messages handled after each. Cold: the desktop's thumbnail
// cache is empty; cached: a second load of the same category.

#include "BenchPictures.h"

#include "pageparts/PageContext.h"
#include "pageparts/TextOpenDialog.h"
#include "platform/PictureClasses.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/TPageControl.h"
#include "wallpaper/CategoryStore.h"
#include "wallpaper/WallpaperPage.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace {

// One count for the pictures written to the category, the check after the cold run and the divisor
// of the per-picture time, so the three cannot drift apart.
constexpr int kPictures = 40;

// The page under test with what it needs, built once and shared by both benchmarks. Members are
// destroyed from the bottom up, so the pages go before the context, the services after that, and
// the temporary folder last.
struct Tab
{
    QTemporaryDir home;
    std::unique_ptr<platform::Services> services;
    alearo::Random random;
    alearo::WindowValues values;
    alearo::TextOpenDialog txtOD;
    platform::PictureClasses pictureClasses;
    std::unique_ptr<alearo::PageContext> context;
    vcl::TPageControl pages;
    alearo::WallpaperPage *page = nullptr;

    Tab()
    {
        // The real services, with the user's folders inside a folder of our own.
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/data")));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(home.path() + QStringLiteral("/cache")));
        // Both folder variables are set before the services are made, so the services cannot pick
        // up the user's own folders at their creation.
        services = platform::makeLinuxServices();
        // The lambda keeps this Tab's address and asks the services anew at each call, so a Tab
        // must stay where it was built.
        context = std::make_unique<alearo::PageContext>(alearo::PageContext{
            *services, random, [this] { return services->paths().tempDir(); }, values, txtOD, pictureClasses});
        vcl::TTabSheet *sheet = pages.addSheet(QStringLiteral("shtWall"), QStringLiteral("Wallpaper"));
        page = new alearo::WallpaperPage(*context, sheet);
        pages.resize(635, 490);
        pages.show();

        // An unset variable and an empty one both fall back to the folder compiled in.
        QString folder = qEnvironmentVariable("ALEARO_BENCH_PICTURES");
        if (folder.isEmpty())
            folder = QStringLiteral(ALEARO_BENCH_DEFAULT_PICTURES);
        QDir().mkpath(page->categoryFolder());
        alearo::wallpaper::writeCategoryFile(page->categoryFile(QStringLiteral("Photos")),
                                             bench::makePhotos(folder, kPictures));
        // The list is read after the category file is written; index 0 then picks the category
        // just made.
        page->ReadCategory();
        page->cmbCat->setCurrentIndex(0);
    }
    // Removes the cache directory itself, not just the files in it.
    void clearCache() { QDir(services->paths().thumbnailCacheDir()).removeRecursively(); }
};

Tab &tab()
{
    // Never destroyed: its widgets would outlive the application object,
    // which main() ends first.
    static Tab *const instance = new Tab;
    return *instance;
}

void perPicture(benchmark::State &state)
{
    // A rate turned upside down gives seconds per picture: 3 iterations of 40 pictures are 120,
    // and if they take 6 s the counter shows 6 / 120 = 0.05 s.
    state.counters["per_picture"] = benchmark::Counter(double(state.iterations() * kPictures),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SelectCategoryCold(benchmark::State &state)
{
    Tab &t = tab();
    for (auto _ : state) {
        // Emptying the cache is left out of the measured time.
        state.PauseTiming();
        t.clearCache();
        state.ResumeTiming();
        t.page->SelectCategory();
    }
    // Checked once after the timed loop: a wrong count, or a first picture that is still a
    // placeholder, marks the run as an error.
    if (t.page->WPList->ImageCount() != kPictures || t.page->WPList->isPlaceholder(0))
        state.SkipWithError("the category did not load");
    perPicture(state);
}
BENCHMARK(BM_SelectCategoryCold)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_SelectCategoryCached(benchmark::State &state)
{
    Tab &t = tab();
    // This untimed load fills the cache, so the benchmark also holds when a filter leaves the cold
    // one out.
    t.page->SelectCategory();
    for (auto _ : state)
        t.page->SelectCategory();
    perPicture(state);
}
BENCHMARK(BM_SelectCategoryCached)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    // Qt chooses its platform plugin when the application is built, so the default is set before
    // that; a value from the caller wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    vcl::Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The longest category the store takes: a million lines naming pictures that
// are gone, read, sorted once and hidden line by line.
void BM_SelectCategoryMillionLines(benchmark::State &state)
{
    Tab &t = tab();
    const QString name = QStringLiteral("Million");
    QStringList lines;
    lines.reserve(alearo::wallpaper::kMaxCategoryLines);
    for (qsizetype i = 0; i < alearo::wallpaper::kMaxCategoryLines; ++i)
        lines.append(QStringLiteral("/home/user/Pictures/Gone/%1.jpg").arg((i * 7919) % 1000003, 7, 10, QChar(u'0')));
    alearo::wallpaper::writeCategoryFile(t.page->categoryFile(name), lines);
    t.page->ReadCategory();
    t.page->cmbCat->setCurrentIndex(t.page->cmbCat->findText(name));
    for (auto _ : state)
        t.page->SelectCategory();
    if (t.page->WList.Count() != 0)
        state.SkipWithError("the missing pictures were not hidden");
    t.page->cmbCat->setCurrentIndex(t.page->cmbCat->findText(QStringLiteral("Photos")));
}
BENCHMARK(BM_SelectCategoryMillionLines)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
