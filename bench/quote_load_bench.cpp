#include "generators/QuoteLogic.h"
#include "platform/TZipForge.h"
#include "tools/quotedb/QuoteArchive.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

constexpr int kQuotes = 100000;

// An archive of kQuotes quotes of about 100 bytes each, words drawn by a
// counter so that the text packs about as well as real text does.
const QString &archive()
{
    static std::unique_ptr<QTemporaryDir> dir;
    static QString path;
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        static const char *const words[] = {"the", "of", "wisdom", "is", "a", "never", "man", "who", "time",
                                            "always", "knows", "truth", "little", "great", "and", "must",
                                            "nothing", "heart", "laughs", "before", "world", "fool", "in", "love"};
        QByteArray text;
        std::uint32_t x = 1;
        for (int q = 0; q < kQuotes; ++q) {
            for (int w = 0; w < 17; ++w) {
                x = x * 1103515245u + 12345u;
                text += words[(x >> 16) % std::size(words)];
                text += w == 16 ? "." : " ";
            }
            text += "\t-- Author " + QByteArray::number((x >> 8) % 5000) + "\r\n";
        }
        path = dir->filePath(QStringLiteral("Quote.db"));
        quotedb::writeQuoteArchive(path, text);
        std::fprintf(stderr, "quote archive: %lld bytes of text, %lld packed\n", static_cast<long long>(text.size()),
                     static_cast<long long>(QFileInfo(path).size()));
    }
    return path;
}

// What the Quote page's first use does with the archive: open, extract, decode, split.
void BM_QuoteLoad(benchmark::State &state)
{
    const QString &path = archive();
    for (auto _ : state) {
        platform::TZipForge zip;
        zip.FileName = path;
        zip.OpenArchive();
        const QStringList quotes = alearo::quoteFileLines(zip.ExtractToBytes(QStringLiteral("Quote.txt")));
        if (quotes.size() != kQuotes)
            state.SkipWithError("wrong number of quotes");
        benchmark::DoNotOptimize(quotes.constData());
    }
}

// The archive the build ships, as the first "MORE " reads it.
void BM_ShippedQuoteLoad(benchmark::State &state)
{
    const QString path = QStringLiteral(ALEARO_SHIPPED_QUOTE_DB);
    for (auto _ : state) {
        platform::TZipForge zip;
        zip.FileName = path;
        zip.OpenArchive();
        const QStringList quotes = alearo::quoteFileLines(zip.ExtractToBytes(QStringLiteral("Quote.txt")));
        benchmark::DoNotOptimize(quotes.constData());
    }
}

// The yardstick: the stock tools pull the same entry out and count its lines.
void BM_UnzipPipeWcL(benchmark::State &state)
{
    const QByteArray command = "unzip -p '" + QFile::encodeName(archive()) + "' Quote.txt | wc -l";
    for (auto _ : state) {
        FILE *pipe = ::popen(command.constData(), "r");
        long lines = 0;
        if (!pipe || std::fscanf(pipe, "%ld", &lines) != 1) {
            state.SkipWithError("unzip -p | wc -l did not run");
            if (pipe)
                ::pclose(pipe);
            break;
        }
        ::pclose(pipe);
        if (lines != kQuotes)
            state.SkipWithError("unzip -p | wc -l counted other lines");
    }
}

} // namespace

BENCHMARK(BM_QuoteLoad)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShippedQuoteLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnzipPipeWcL)->Unit(benchmark::kMillisecond)->UseRealTime();
