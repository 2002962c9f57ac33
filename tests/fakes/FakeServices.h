#pragma once

#include "platform/Services.h"
#include "platform/vcl/Exception.h"
#include "tests/fakes/FakeDesktop.h"
#include "tests/fakes/FakeNotifyArea.h"

#include <QDialog>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <map>
#include <utility>

namespace fakes {

// Records every dialog and answers from a script.
class FakeDialogs : public platform::Dialogs
{
public:
    QStringList informations, errors, confirmations, plains, inputs, opens;
    std::deque<bool> confirmAnswers;
    std::deque<QString> inputAnswers;   // an empty deque cancels
    std::deque<QString> openAnswers;    // an empty deque cancels
    QStringList pictureOpens;           // "title|filter|several" of each picture dialog
    std::deque<QStringList> pictureAnswers;   // an empty deque cancels
    // The step a test takes inside a modal form of the program's own: the
    // form is shown (not modal), the step runs, and the form's result is
    // returned. Without a step the form is closed at once, rejected.
    std::function<void(QDialog &)> onModal;
    QStringList modals;   // the object name of each form shown
    // Runs while a message box (information, error, plain) is up, once it is
    // recorded: a test that handles events here keeps the box open meanwhile.
    std::function<void(const QString &)> whileShown;

    void information(const QString &text) override { shown(informations, text); }
    void error(const QString &text) override { shown(errors, text); }
    bool confirm(const QString &text) override
    {
        confirmations << text;
        return pop(confirmAnswers, false);
    }
    void plain(const QString &text) override { shown(plains, text); }
    QString inputBox(const QString &caption, const QString &prompt, const QString &value) override
    {
        inputs << caption + u'|' + prompt + u'|' + value;
        return pop(inputAnswers, value);
    }
    QString openFileName(const QString &title, const QString &filter, const QString &) override
    {
        opens << title + u'|' + filter;
        return pop(openAnswers, QString());
    }
    QStringList openFileNames(const QString &title, const QString &filter, bool several) override
    {
        pictureOpens << title + u'|' + filter + u'|' + (several ? u'1' : u'0');
        return pop(pictureAnswers, QStringList());
    }
    int showModal(QDialog &dialog) override
    {
        modals << dialog.objectName();
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        if (onModal)
            onModal(dialog);
        dialog.hide();
        return dialog.result();
    }

private:
    void shown(QStringList &record, const QString &text)
    {
        record << text;
        if (whileShown)
            whileShown(text);
    }
    template <typename T>
    static T pop(std::deque<T> &answers, T fallback)
    {
        if (answers.empty())
            return fallback;
        T answer = std::move(answers.front());
        answers.pop_front();
        return answer;
    }
};

class FakeRegistry : public platform::Registry
{
public:
    std::map<std::pair<QString, QString>, QString> values;
    bool refuse = false;

    void writeString(const QString &key, const QString &name, const QString &value) override
    {
        if (refuse)
            throw vcl::Exception(QStringLiteral("Error creating system registry entry"));
        values[{key, name}] = value;
    }
};

class FakeSystemInfo : public platform::SystemInfo
{
public:
    std::uint32_t load = 43;
    std::uint8_t battery = 255;
    std::uint32_t ticks = 0;
    std::uint64_t counter = 1;
    std::uint64_t counterStep = 7919; // each read moves the counter, as time does

    std::uint32_t memoryLoad() override { return load; }
    std::uint8_t batteryLifePercent() override { return battery; }
    std::uint32_t tickCount() override { return ticks; }
    std::optional<std::uint64_t> highResolutionCounter() override
    {
        counter += counterStep;
        return counter;
    }
};

// Paths inside a temporary folder of the test's own.
class FakePaths : public platform::Paths
{
public:
    QTemporaryDir root;
    QString temp() const { return root.path() + QStringLiteral("/tmp/"); }

    QString tempDir() override;
    QString executablePath() override { return root.path() + QStringLiteral("/bin/alearo"); }
    QString programDir() override { return root.path() + QStringLiteral("/bin/"); }
    QString dataDir() override { return root.path() + QStringLiteral("/data/"); }
    QString thumbnailCacheDir() override { return root.path() + QStringLiteral("/cache/thumbnails"); }
};

class FakeShell : public platform::Shell
{
public:
    QStringList opened;
    void openUrl(const QString &link, int showCommand) override
    {
        // One pass, so a "%2" inside the link (an encoded "/") stays as it is.
        opened << QStringLiteral("%1|%2").arg(link, QString::number(showCommand));
    }
};

// A counter, so tests can replay what the cryptographic source gave.
class FakeSecureRandom : public platform::SecureRandom
{
public:
    std::uint32_t state = 12345;
    std::uint32_t next32() override
    {
        state = state * 1664525u + 1013904223u;
        return state;
    }
};

// Online by default; a download runs `fetch` (none: it fails), so no test
// reaches the network unless it points `fetch` at a server of its own.
class FakeInternet : public platform::Internet
{
public:
    bool online = true;
    QStringList downloads;   // "url|file"
    std::function<bool(const QString &url, const QString &fileName)> fetch;

    bool connected() override { return online; }
    bool download(const QString &url, const QString &fileName) override
    {
        downloads << url + u'|' + fileName;
        return fetch ? fetch(url, fileName) : false;
    }
    std::function<void()> onAbort;
    void abort() override
    {
        if (onAbort)
            onAbort();
    }
};

class FakeServices : public platform::Services
{
public:
    FakeDialogs dialogsFake;
    FakeRegistry registryFake;
    FakeSystemInfo systemInfoFake;
    FakePaths pathsFake;
    FakeShell shellFake;
    FakeSecureRandom secureRandomFake;
    FakeDesktop desktopFake;
    FakeNotifyArea notifyAreaFake;
    FakeInternet internetFake;

    platform::Dialogs &dialogs() override { return dialogsFake; }
    platform::Registry &registry() override { return registryFake; }
    platform::SystemInfo &systemInfo() override { return systemInfoFake; }
    platform::Paths &paths() override { return pathsFake; }
    platform::Shell &shell() override { return shellFake; }
    platform::SecureRandom &secureRandom() override { return secureRandomFake; }
    platform::Desktop &desktop() override { return desktopFake; }
    platform::NotifyArea &notifyArea() override { return notifyAreaFake; }
    platform::Internet &internet() override { return internetFake; }
};

} // namespace fakes
