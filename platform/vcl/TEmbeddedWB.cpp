#include "platform/vcl/TEmbeddedWB.h"

#include <QImage>
#include <QTextDocument>

namespace vcl {

namespace {

// A document reads a local file itself when its view gives it nothing; this
// one asks the view alone and takes its answer.
class SealedDocument : public QTextDocument
{
public:
    explicit SealedDocument(TEmbeddedWB *view)
        : QTextDocument(view)
        , m_view(view)
    {
    }

protected:
    QVariant loadResource(int type, const QUrl &name) override { return m_view->loadResource(type, name); }

private:
    TEmbeddedWB *m_view;
};

} // namespace

TEmbeddedWB::TEmbeddedWB(QWidget *parent)
    : QTextBrowser(parent)
{
    setDocument(new SealedDocument(this));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
}

void TEmbeddedWB::setHTMLCode(const QString &code)
{
    m_code = code;
    setHtml(code);
}

QVariant TEmbeddedWB::loadResource(int type, const QUrl &)
{
    // A picture the view is given nothing for is read from disk by its name,
    // relative to the working folder; a transparent dot stands in for each.
    if (type == QTextDocument::ImageResource) {
        static const QImage dot = [] {
            QImage image(1, 1, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            return image;
        }();
        return dot;
    }
    return {};
}

} // namespace vcl
