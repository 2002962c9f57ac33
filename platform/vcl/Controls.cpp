#include "platform/vcl/Controls.h"

#include "platform/vcl/Application.h"

#include <QKeyEvent>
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
    if (m_minPixels > 0)
        fit();
    else
        setText(labelText(caption));
}

void TLabel::setFitToWidth(int minPixels)
{
    m_fullFont = font();
    m_minPixels = minPixels;
    // The label takes the width its layout gives it and never asks for more.
    setSizePolicy(QSizePolicy::Ignored, sizePolicy().verticalPolicy());
    fit();
}

void TLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    if (m_minPixels > 0)
        fit();
}

void TLabel::fit()
{
    const QString whole = labelText(m_caption);
    const int room = contentsRect().width() - 2 * margin();
    QFont fitted = m_fullFont;
    int pixels = m_fullFont.pixelSize();
    while (pixels > m_minPixels && QFontMetrics(fitted).horizontalAdvance(whole) > room)
        fitted.setPixelSize(--pixels);
    if (fitted != font())
        setFont(fitted);
    const QFontMetrics metrics(fitted);
    const bool elided = metrics.horizontalAdvance(whole) > room;
    setText(elided ? metrics.elidedText(whole, Qt::ElideMiddle, room) : whole);
    setToolTip(elided ? whole : QString());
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
    setIconSize(glyph.deviceIndependentSize().toSize());
}

namespace {
bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

QKeyEvent asSpace(const QKeyEvent *event)
{
    return QKeyEvent(event->type(), Qt::Key_Space, event->modifiers(), QStringLiteral(" "), event->isAutoRepeat());
}
} // namespace

void TBitBtn::keyPressEvent(QKeyEvent *event)
{
    if (!isEnter(event))
        return QToolButton::keyPressEvent(event);
    QKeyEvent space = asSpace(event);
    QToolButton::keyPressEvent(&space);
    event->setAccepted(space.isAccepted());
}

void TBitBtn::keyReleaseEvent(QKeyEvent *event)
{
    if (!isEnter(event))
        return QToolButton::keyReleaseEvent(event);
    QKeyEvent space = asSpace(event);
    QToolButton::keyReleaseEvent(&space);
    event->setAccepted(space.isAccepted());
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
    // Tab moves on to the next control; a list holds no tab characters.
    setTabChangesFocus(true);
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
    // The outline as four filled edges rather than a stroked rectangle: a
    // stroke on the widget's edge loses its top and left at fractional scales.
    QPainter p(this);
    const QRect r = rect();
    if (m_filled)
        p.fillRect(r.adjusted(1, 1, -1, -1), m_brush);
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), m_pen);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), m_pen);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), m_pen);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), m_pen);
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
