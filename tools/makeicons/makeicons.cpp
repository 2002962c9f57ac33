// Writes the program's picture as the PNG files of a freedesktop icon theme:
//
//   makeicons <folder> <name> <size>...
//
// makes <folder>/<size>x<size>/apps/<name>.png for each size, drawn afresh at
// that size rather than scaled from one large picture, so small icons stay sharp.

#include "resources/art/Artwork.h"

#include <QDir>
#include <QCoreApplication>
#include <QImageWriter>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Drawing into an image needs no display, so no GUI application is made.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: makeicons <folder> <name> <size>...\n");
        return 2;
    }
    for (qsizetype i = 3; i < args.size(); ++i) {
        bool ok = false;
        const int size = args.at(i).toInt(&ok);
        if (!ok || size < 16 || size > 1024) {
            std::fprintf(stderr, "makeicons: %s is no icon size (16 to 1024)\n", qPrintable(args.at(i)));
            return 2;
        }
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(args.at(1)).arg(size);
        const QString file = folder + u'/' + args.at(2) + QStringLiteral(".png");
        QImageWriter writer(file, "png");
        if (!QDir().mkpath(folder) || !writer.write(art::programIcon(size))) {
            std::fprintf(stderr, "makeicons: cannot write %s: %s\n", qPrintable(file),
                         qPrintable(writer.errorString()));
            return 1;
        }
    }
    return 0;
}
