#pragma once

// The Wallpaper tab on a sheet of its own, with its category folder inside the
// fake data folder and small pictures made by the test.

#include "tests/support/Fixtures.h"
#include "tests/support/PageHarness.h"
#include "wallpaper/WallpaperPage.h"

#include <QDir>
#include <QFile>
#include <QApplication>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QUrl>

struct WallpaperHarness : PageHarness<alearo::WallpaperPage>
{
    QString folder() const { return page->categoryFolder(); }
    QString file(const QString &name) const { return page->categoryFile(name); }
    QString pictures() const { return services.pathsFake.root.path() + QStringLiteral("/pics/"); }

    // A category file holding exactly these bytes.
    void category(const QString &name, const QByteArray &bytes = {}) { fixtures::writeFile(file(name), bytes); }
    // A small PNG picture in the pictures folder; its full path.
    QString picture(const QString &name, QColor colour = Qt::darkCyan)
    {
        QDir().mkpath(pictures());
        QImage image(48, 32, QImage::Format_RGB32);
        image.fill(colour);
        image.save(pictures() + name, "PNG");
        return pictures() + name;
    }
    QString bytesFile(const QString &name, const QByteArray &bytes)
    {
        return fixtures::writeFile(pictures() + name, bytes);
    }
    QByteArray contents(const QString &name) const { return fixtures::readFile(file(name)); }
    // The window's creation and first activation steps, under the guard
    // the window runs them in.
    void start()
    {
        page->registerWallDrop();
        vcl::Application::run([this] { page->loadCategories(); });
    }
    // A handler as a click runs it.
    template <typename F>
    void run(F handler)
    {
        vcl::Application::run([&] { handler(*page); });
    }
    // Files dropped on the view from a file manager; the handler runs from
    // the event loop.
    void sendDrop(const QStringList &paths)
    {
        QList<QUrl> urls;
        for (const QString &path : paths)
            urls << QUrl::fromLocalFile(path);
        QMimeData data;
        data.setUrls(urls);
        QDropEvent event(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, {});
        // A drop always follows the drag's entering, as from a file manager.
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(page->WPList->viewport(), &enter);
        QApplication::sendEvent(page->WPList->viewport(), &event);
    }
    void drop(const QStringList &paths)
    {
        sendDrop(paths);
        QCoreApplication::processEvents();
    }
    QStringList names() const
    {
        QStringList out;
        for (int i = 0; i < page->cmbCat->count(); ++i)
            out << page->cmbCat->itemText(i);
        return out;
    }
    QStringList shown() const
    {
        QStringList out;
        for (int i = 0; i < page->WPList->ImageCount(); ++i)
            out << page->WPList->ImageFileName(i);
        return out;
    }
    bool controlsEnabled() const
    {
        const alearo::WallpaperPage &p = *page;
        for (QWidget *w : std::initializer_list<QWidget *>{p.cmbCat, p.ctAdd, p.ctRemove, p.ctRename, p.sBitBtn12,
                                                            p.sBitBtn13})
            if (!w->isEnabled())
                return false;
        return true;
    }
};
