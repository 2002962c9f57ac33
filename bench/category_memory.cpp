// The memory a wallpaper category load leaves behind: a fresh process loads a
// category of 4000 x 3000 photos on the Wallpaper tab and prints its resident
// memory once the load has ended. "cold" empties the desktop's thumbnail
// cache first, so every picture is decoded; "cached" keeps the cache that a
// cold run filled, so none is.
//
// category_memory <cold|cached> <count> <work folder>
// prints: rss_kb=<int>
// The work folder keeps the photos and the cache from one run to the next.

#include "BenchPictures.h"

#include "pageparts/PageContext.h"
#include "pageparts/TextOpenDialog.h"
#include "platform/PictureClasses.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/TPageControl.h"
#include "wallpaper/CategoryStore.h"
#include "wallpaper/WallpaperPage.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4 || (qstrcmp(argv[1], "cold") != 0 && qstrcmp(argv[1], "cached") != 0)) {
        std::fprintf(stderr, "usage: category_memory <cold|cached> <count> <work folder>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool cold = qstrcmp(argv[1], "cold") == 0;
    const int count = QByteArray(argv[2]).toInt();
    const QString work = QDir(QFile::decodeName(argv[3])).absolutePath();
    qputenv("XDG_DATA_HOME", QFile::encodeName(work + QStringLiteral("/data")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(work + QStringLiteral("/cache")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(work + QStringLiteral("/config")));
    vcl::Application app(argc, argv);
    const QStringList photos = bench::makePhotos(work + QStringLiteral("/photos"), count);

    auto services = platform::makeLinuxServices();
    if (cold)
        QDir(services->paths().thumbnailCacheDir()).removeRecursively();
    alearo::Random random;
    alearo::WindowValues values;
    alearo::TextOpenDialog txtOD;
    platform::PictureClasses pictureClasses;
    alearo::PageContext context{*services, random, [&] { return services->paths().tempDir(); },
                                values,    txtOD,  pictureClasses};
    vcl::TPageControl pages;
    auto *page = new alearo::WallpaperPage(context, pages.addSheet(QStringLiteral("shtWall"), QStringLiteral("Wallpaper")));
    pages.resize(635, 490);
    pages.show();
    QDir().mkpath(page->categoryFolder());
    alearo::wallpaper::writeCategoryFile(page->categoryFile(QStringLiteral("Photos")), photos);
    page->ReadCategory();
    page->cmbCat->setCurrentIndex(0);
    page->SelectCategory();
    if (page->WPList->ImageCount() != count) {
        std::fprintf(stderr, "the category did not load\n");
        return 1;
    }
    std::printf("rss_kb=%ld\n", residentKilobytes());
    return 0;
}
