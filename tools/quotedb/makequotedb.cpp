// Builds the quote archive that ships beside the program from fortune files:
//   makequotedb <Quote.db> <fortune file>...
// Each fortune becomes one quote line of the archive's "Quote.txt".

#include "tools/quotedb/FortuneQuotes.h"
#include "tools/quotedb/QuoteArchive.h"

#include <QFile>
#include <QStringList>

#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: makequotedb <Quote.db> <fortune file>...\n");
        return 2;
    }
    QStringList quotes;
    for (int i = 2; i < argc; ++i) {
        QFile file(QFile::decodeName(argv[i]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "makequotedb: cannot read %s: %s\n", argv[i], qPrintable(file.errorString()));
            return 1;
        }
        quotes << quotedb::fortuneQuotes(QString::fromUtf8(file.readAll()));
    }
    if (quotes.isEmpty()) {
        std::fprintf(stderr, "makequotedb: the fortune files hold no quote\n");
        return 1;
    }
    try {
        quotedb::writeQuoteArchive(QFile::decodeName(argv[1]), (quotes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "makequotedb: %s\n", e.what());
        return 1;
    }
    return 0;
}
