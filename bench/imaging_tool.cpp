// Helper for compare_thumbnails.sh: makes the benchmark pictures and the
// hostile JPEGs, and decodes files one by one, saying how long each took.
//   alearo_imaging_tool photos DIR COUNT
//   alearo_imaging_tool hostile DIR
//   alearo_imaging_tool largest DIR
//   alearo_imaging_tool decode FILE...    (full pictures)
//   alearo_imaging_tool thumb FILE...     (128-pixel thumbnails)

#include "BenchPictures.h"

#include "platform/imaging/Picture.h"
#include "platform/vcl/Exception.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString command = args.value(0);
    if (command == QLatin1String("photos") && args.size() == 3) {
        for (const QString &path : bench::makePhotos(args[1], args[2].toInt()))
            std::printf("%s\n", qPrintable(path));
        return 0;
    }
    if (command == QLatin1String("hostile") && args.size() == 2) {
        for (const QString &path : bench::makeHostileJpegs(args[1]))
            std::printf("%s\n", qPrintable(path));
        return 0;
    }
    if (command == QLatin1String("largest") && args.size() == 2) {
        std::printf("%s\n", qPrintable(bench::makeLargestJpeg(args[1])));
        return 0;
    }
    if ((command == QLatin1String("decode") || command == QLatin1String("thumb")) && args.size() > 1) {
        for (const QString &path : args.mid(1)) {
            QElapsedTimer clock;
            clock.start();
            try {
                const QImage image = command == QLatin1String("thumb") ? platform::imaging::readThumbnail(path, {128, 128})
                                                                       : platform::imaging::readPicture(path);
                std::printf("%s: %d x %d in %.3f ms\n", qPrintable(path), image.width(), image.height(), clock.nsecsElapsed() / 1e6);
            } catch (const vcl::Exception &e) {
                std::printf("%s: refused in %.3f ms: %s\n", qPrintable(path), clock.nsecsElapsed() / 1e6, qPrintable(e.message()));
            }
        }
        return 0;
    }
    std::fprintf(stderr, "usage: alearo_imaging_tool photos DIR COUNT | hostile DIR | largest DIR | decode FILE... | thumb FILE...\n");
    return 2;
}
