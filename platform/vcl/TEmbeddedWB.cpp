#include "platform/vcl/TEmbeddedWB.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>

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
    m_baseTopMargin = document()->rootFrame()->frameFormat().topMargin();
}

void TEmbeddedWB::setHTMLCode(const QString &code)
{
    m_code = code;
    setHtml(code);
    // A browser makes a row as high as it declares and centres its cells in
    // it; Qt's rich text ignores a row's height. For a page that opens with
    // such a row, the page is moved down by half of what the row lacks.
    static const QRegularExpression leadingRow(
        QStringLiteral(R"(^\s*<table\b[^>]*>\s*<tr\b[^>]*\bheight\s*=\s*["']?(\d+))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = leadingRow.match(code);
    m_rowHeight = match.hasMatch() ? match.captured(1).toInt() : 0;
    centreLeadingRow();
}

void TEmbeddedWB::resizeEvent(QResizeEvent *event)
{
    QTextBrowser::resizeEvent(event);
    centreLeadingRow();
}

void TEmbeddedWB::centreLeadingRow()
{
    QTextFrame *root = document()->rootFrame();
    const QList<QTextFrame *> frames = root->childFrames();
    qreal lack = 0;
    if (m_rowHeight > 0 && !frames.isEmpty() && qobject_cast<QTextTable *>(frames.first()))
        lack = m_rowHeight - document()->documentLayout()->frameBoundingRect(frames.first()).height();
    QTextFrameFormat format = root->frameFormat();
    format.setTopMargin(m_baseTopMargin + std::max<qreal>(lack, 0) / 2);
    root->setFrameFormat(format);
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
