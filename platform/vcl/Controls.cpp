#include "platform/vcl/Controls.h"

#include "platform/vcl/Application.h"

#include <QMouseEvent>
#include <QPainter>
#include <QIcon>
#include <QPixmap>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>

namespace vcl {

TLabel::TLabel(const QString &caption, QWidget *parent)
    : QLabel(parent)
{
    // Captions are text, never markup.
    setTextFormat(Qt::PlainText);
    setCaption(caption);
}

void TLabel::setCaption(const QString &caption)
{
    m_caption = caption;
    setText(labelText(caption));
}

void TLabel::setFontColor(const QColor &colour)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
}

void TLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

TBitBtn::TBitBtn(const QString &caption, QWidget *parent)
    : QToolButton(parent)
{
    setText(caption);
    setFocusPolicy(Qt::StrongFocus);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setCursor(Qt::PointingHandCursor);
}

void TBitBtn::setGlyph(const QImage &glyph)
{
    setIcon(QIcon(QPixmap::fromImage(glyph)));
    setIconSize(glyph.size());
}

void TBitBtn::setHint(const QString &hint)
{
    m_hint = hint;
    setToolTip(shownLineBreaks(hint));
}

void TBitBtn::setTone(const char *tone)
{
    setProperty("tone", QString::fromLatin1(tone));
    style()->unpolish(this);
    style()->polish(this);
}

TComboBox::TComboBox(const QStringList &items, QWidget *parent)
    : QComboBox(parent)
{
    addItems(items);
}

TCheckBox::TCheckBox(const QString &caption, QWidget *parent)
    : QCheckBox(caption, parent)
{
}

TEdit::TEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

TMemo::TMemo(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

QStringList TMemo::Lines() const
{
    // Block by block: the plain text would turn every no-break space into a
    // space and split a line at a U+2028 inside it, which the document keeps
    // as one block and LineCount() as one line.
    const QTextDocument *doc = document();
    QStringList lines;
    lines.reserve(doc->blockCount());
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        lines.append(block.text());
    // A memo whose text ends in a line break holds no empty line after it.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

int TMemo::LineCount() const
{
    const QTextDocument *doc = document();
    int count = doc->blockCount();
    if (count == 1 && doc->firstBlock().text().isEmpty())
        return 0;
    if (count > 1 && doc->lastBlock().text().isEmpty())
        --count;
    return count;
}

void TMemo::setLines(const QStringList &lines)
{
    // A break at the very end reads as no line, so an empty last line needs
    // a break of its own to survive the round trip.
    QString text = lines.join(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        text += u'\n';
    setPlainText(text);
}

TShape::TShape(QWidget *parent)
    : QWidget(parent)
{
}

void TShape::setBrushColor(const QColor &colour)
{
    m_brush = colour;
    update();
}

void TShape::setPenColor(const QColor &colour)
{
    m_pen = colour;
    update();
}

void TShape::setFilled(bool filled)
{
    m_filled = filled;
    update();
}

void TShape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(QPen(m_pen, 1));
    p.setBrush(m_filled ? QBrush(m_brush) : Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

TPanel::TPanel(QWidget *parent)
    : QFrame(parent)
{
}

TGroupBox::TGroupBox(const QString &caption, QWidget *parent)
    : QGroupBox(caption, parent)
{
}

void TGroupBox::mouseReleaseEvent(QMouseEvent *event)
{
    QGroupBox::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

} // namespace vcl
