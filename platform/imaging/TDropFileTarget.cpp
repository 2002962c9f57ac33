/*
 * Turns file drags over a registered widget into a list of local paths and one callback. Register
 * hooks the widget with an event filter, which answers drag and drop events itself, using
 * localFiles to pick the usable links, and passes other events on. An accepted drop queues a call
 * that first stores the list and then runs OnDrop, so the handler finds the new paths in Files().
 */
#include "platform/imaging/TDropFileTarget.h"

#include "platform/imaging/PictureFormats.h"

#include <QAbstractScrollArea>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace platform::imaging {

TDropFileTarget::TDropFileTarget(QObject *parent)
    : QObject(parent)
{
}

void TDropFileTarget::Register(QWidget *target)
{
    m_target = target;
    target->setAcceptDrops(true);
    target->installEventFilter(this);
    // A scroll area's viewport covers its middle and receives the drag events there, so it needs
    // the same flag and filter.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(target)) {
        area->viewport()->setAcceptDrops(true);
        area->viewport()->installEventFilter(this);
    }
}

QStringList TDropFileTarget::localFiles(const QMimeData *data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl &url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        // A file link naming another machine is not a local file.
        const QString host = url.host();
        if (!host.isEmpty() && host.compare(u"localhost", Qt::CaseInsensitive) != 0)
            continue;
        // For a link to /tmp/a.png that names localhost, toLocalFile() would return
        // //localhost/tmp/a.png; path() leaves the host out.
        const QString path = host.isEmpty() ? url.toLocalFile() : url.path();
        if (!path.isEmpty())
            files.append(path);
    }
    return files;
}

QStringList TDropFileTarget::PictureExtensions()
{
    QStringList extensions = {
        QStringLiteral(".bmp"),  QStringLiteral(".cur"), QStringLiteral(".dcx"), QStringLiteral(".gif"),
        QStringLiteral(".hdp"),  QStringLiteral(".ico"), QStringLiteral(".jpg"), QStringLiteral(".jpe"),
        QStringLiteral(".jpeg"), QStringLiteral(".j2k"), QStringLiteral(".pcx"), QStringLiteral(".png"),
        QStringLiteral(".psd"),  QStringLiteral(".raw"), QStringLiteral(".tga"), QStringLiteral(".tiff"),
        QStringLiteral(".wbmp"),
    };
    for (const QString &extension : readableExtensions()) {
        if (!extensions.contains(u'.' + extension))
            extensions << u'.' + extension;
    }
    return extensions;
}

bool TDropFileTarget::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Enter and move events both derive from QDropEvent, so one cast serves both.
        auto *drag = static_cast<QDropEvent *>(event);
        if ((!AcceptsDrops || AcceptsDrops()) && !localFiles(drag->mimeData()).isEmpty()
            && (drag->possibleActions() & Qt::CopyAction)) {
            // Set outright, so that a source proposing a move is told that its files were copied.
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        // True after a refusal too: the widget's own drag handling does not see the event.
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QStringList files = localFiles(drop->mimeData());
        if (files.isEmpty() || (AcceptsDrops && !AcceptsDrops())) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        // The handler runs once the drop has returned to the file manager,
        // so a long load never keeps the drag waiting.
        QMetaObject::invokeMethod(
            this,
            [this, files] {
                // Until this runs, Files() still holds the previous list. With this object as the
                // context, Qt discards the call if the object is destroyed first.
                m_files = files;
                if (OnDrop)
                    OnDrop();
            },
            Qt::QueuedConnection);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace platform::imaging
