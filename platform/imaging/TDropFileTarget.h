#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QMimeData;
class QWidget;

namespace platform::imaging {

// Takes files dropped on a widget from a file manager (text/uri-list), local
// files only, offered as a copy. After a drop, Files() holds their full paths
// in the order the drag gave them and OnDrop runs, from the event loop once
// the drop event has been answered.
class TDropFileTarget : public QObject
{
    Q_OBJECT
public:
    explicit TDropFileTarget(QObject *parent = nullptr);

    // Makes `target` (and the viewport of a scroll area) take drops.
    void Register(QWidget *target);
    QWidget *Target() const { return m_target; }
    const QStringList &Files() const { return m_files; }

    std::function<void()> OnDrop;
    // Asked at every drag; a false answer refuses the drag.
    std::function<bool()> AcceptsDrops;

    // The local files a drag carries, in its order; other links are left out.
    static QStringList localFiles(const QMimeData *data);

    // The extensions, each with its dot and in lower case, of the picture
    // files a drop takes: the seventeen the component always took, and
    // every one the imaging layer and Qt's installed readers read.
    static QStringList PictureExtensions();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_target = nullptr;
    QStringList m_files;
};

} // namespace platform::imaging
