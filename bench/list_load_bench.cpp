#include "pageparts/Random.h"
#include "generators/ShuffleLogic.h"
#include "generators/TextListUi.h"
#include "platform/Services.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/Controls.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

namespace {

// Answers the open dialog with one file; nothing else is asked.
class OneFileDialogs : public platform::Dialogs
{
public:
    explicit OneFileDialogs(QString path)
        : m_path(std::move(path))
    {
    }
    void information(const QString &) override {}
    void error(const QString &) override {}
    bool confirm(const QString &) override { return false; }
    void plain(const QString &) override {}
    QString inputBox(const QString &, const QString &, const QString &value) override { return value; }
    QString openFileName(const QString &, const QString &, const QString &) override { return m_path; }
    QStringList openFileNames(const QString &, const QString &, bool) override { return {}; }
    int showModal(QDialog &) override { return 0; }

private:
    QString m_path;
};

double peakResidentMiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The largest list a file load takes: a million lines (the line limit) that
// fill 64 MiB (the size limit) as nearly as a million equal lines can, or a
// million empty lines. The time runs from the click's load to the memo drawn
// on screen, which is how long the window stands still.
void BM_LoadLargestList(benchmark::State &state)
{
    const int lineBytes = int(state.range(0)); // with its LF
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        const QByteArray line = QByteArray(lineBytes - 1, 'w') + '\n';
        for (int i = 0; i < 1000000; ++i)
            file.write(line);
    }
    OneFileDialogs dialogs(path);
    alearo::TextOpenDialog txtOD;
    for (auto _ : state) {
        auto memo = std::make_unique<vcl::TMemo>();
        memo->resize(600, 400);
        memo->show();
        QApplication::processEvents();
        alearo::loadListFromFile(dialogs, txtOD, *memo, state.range(1) != 0);
        memo->repaint();
        QApplication::processEvents();
        benchmark::DoNotOptimize(memo->LineCount());
    }
    state.counters["peak_RSS_MiB"] = peakResidentMiB();
    state.counters["file_MiB"] = double(qint64(lineBytes) * 1000000) / (1024.0 * 1024.0);
}

// A list past a limit is refused before the memo is touched: five million
// short lines (under the size limit, so read and counted), and 200 MB of
// empty lines (refused by its size alone).
void BM_RefuseList(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        if (state.range(0) == 0) {
            const QByteArray lines = QByteArray("word\n").repeated(1000000);
            for (int i = 0; i < 5; ++i)
                file.write(lines);
        } else {
            const QByteArray lines(1 << 20, '\n');
            for (int i = 0; i < 200; ++i)
                file.write(lines);
        }
    }
    OneFileDialogs dialogs(path);
    alearo::TextOpenDialog txtOD;
    vcl::TMemo memo;
    memo.setPlainText(QStringLiteral("kept"));
    for (auto _ : state) {
        try {
            alearo::loadListFromFile(dialogs, txtOD, memo, false);
            state.SkipWithError("the list was taken");
        } catch (const vcl::Exception &) {
        }
    }
    state.counters["peak_RSS_MiB"] = peakResidentMiB();
}

// The List page's click on the largest list: read the memo's lines, shuffle
// them, write them back and draw the memo.
void BM_ShuffleLargestMemo(benchmark::State &state)
{
    QStringList lines;
    for (int i = 0; i < 1000000; ++i)
        lines << QString(65, u'w') + QString::number(i % 10);
    vcl::TMemo memo;
    memo.resize(600, 400);
    memo.show();
    memo.setLines(lines);
    QApplication::processEvents();
    std::uint32_t counter = 0;
    alearo::Random rng([&counter] { return counter += 20000017u; });
    for (auto _ : state) {
        QStringList now = memo.Lines();
        alearo::shuffleLines(now, rng);
        memo.setLines(now);
        memo.repaint();
        QApplication::processEvents();
    }
    state.counters["peak_RSS_MiB"] = peakResidentMiB();
}

} // namespace

BENCHMARK(BM_RefuseList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ShuffleLargestMemo)->Unit(benchmark::kMillisecond)->Iterations(1);

// Arguments: bytes a line with its LF, whether blank lines are removed.
BENCHMARK(BM_LoadLargestList)
    ->Args({67, 0})
    ->Args({67, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
