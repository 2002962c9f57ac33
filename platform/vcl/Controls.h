#pragma once

// Thin Qt widgets that carry the properties the program keeps state in.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QComboBox>
#include <QFrame>
#include <QPlainTextEdit>

namespace vcl {

// Tag, HelpContext and HelpKeyword: the integers and link a control holds.
struct Props
{
    int Tag = 0;
    int HelpContext = 0;
    QString HelpKeyword;
};

class TLabel : public QLabel, public Props
{
    Q_OBJECT
public:
    explicit TLabel(const QString &caption = {}, QWidget *parent = nullptr);
    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    void setFontColor(const QColor &colour);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_caption;
};

// Button with a caption and a glyph. A tool button, so a glyph can stand
// above its caption; it takes the focus on a click, as a button does. A
// button that stays down (the side menu's) is a checkable one: its `Down` is
// Qt's checked state, read and set through isChecked()/setChecked().
class TBitBtn : public QToolButton, public Props
{
    Q_OBJECT
public:
    explicit TBitBtn(const QString &caption = {}, QWidget *parent = nullptr);
    // The hint shows as a tool tip; a carriage return breaks its line.
    QString Hint() const { return m_hint; }
    void setHint(const QString &hint);
    // Style tone of a RANDOMIZE button ("header" or "dark").
    void setTone(const char *tone);
    void setGlyph(const QImage &glyph);

private:
    QString m_hint;
};

class TComboBox : public QComboBox, public Props
{
    Q_OBJECT
public:
    explicit TComboBox(const QStringList &items = {}, QWidget *parent = nullptr);
};

class TCheckBox : public QCheckBox, public Props
{
    Q_OBJECT
public:
    explicit TCheckBox(const QString &caption = {}, QWidget *parent = nullptr);
};

class TEdit : public QLineEdit, public Props
{
    Q_OBJECT
public:
    explicit TEdit(QWidget *parent = nullptr);
};

class TMemo : public QPlainTextEdit, public Props
{
    Q_OBJECT
public:
    explicit TMemo(QWidget *parent = nullptr);
    QStringList Lines() const;
    // The number of Lines() without building them.
    int LineCount() const;
    // Replaces the whole text at once, so a long list is laid out once.
    void setLines(const QStringList &lines);
};

// A filled or outlined rectangle.
class TShape : public QWidget, public Props
{
    Q_OBJECT
public:
    explicit TShape(QWidget *parent = nullptr);
    QColor brushColor() const { return m_brush; }
    void setBrushColor(const QColor &colour);
    void setPenColor(const QColor &colour);
    void setFilled(bool filled);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_brush = Qt::white;
    QColor m_pen = Qt::black;
    bool m_filled = true;
};

class TPanel : public QFrame, public Props
{
    Q_OBJECT
public:
    explicit TPanel(QWidget *parent = nullptr);
};

class TGroupBox : public QGroupBox, public Props
{
    Q_OBJECT
public:
    explicit TGroupBox(const QString &caption = {}, QWidget *parent = nullptr);

Q_SIGNALS:
    // A click on the free area of the group.
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace vcl
