/*
 * Edits an integer as free text, with the text as the only store of the value: Value parses it at
 * each call and setValue writes it. The limits are applied when stepping and when the focus
 * leaves, not while typing.
 */
#include "platform/vcl/TSpinEdit.h"

#include <QLineEdit>

#include <algorithm>

namespace vcl {

TSpinEdit::TSpinEdit(int minValue, int maxValue, int value, QWidget *parent)
    : QAbstractSpinBox(parent)
    , m_min(minValue)
    , m_max(maxValue)
{
    setValue(value);
    setAccelerated(true);
    // Connected after the first setValue, so the starting text emits no OnChange.
    connect(lineEdit(), &QLineEdit::textChanged, this, &TSpinEdit::OnChange);
}

int TSpinEdit::Value() const
{
    bool ok = false;
    const int value = text().trimmed().toInt(&ok, 10);
    return ok ? value : m_min;
}

void TSpinEdit::setValue(int value)
{
    lineEdit()->setText(QString::number(value));
}

void TSpinEdit::setText(const QString &text)
{
    lineEdit()->setText(text);
}

void TSpinEdit::stepBy(int steps)
{
    // Added in 64 bits, as a value near the top of int would overflow. With limits 1 to 10, ten
    // steps up from 9 give 10.
    const qint64 next = std::clamp<qint64>(qint64(Value()) + steps, m_min, m_max);
    setValue(int(next));
}

QValidator::State TSpinEdit::validate(QString &, int &) const
{
    return QValidator::Acceptable;
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const
{
    StepEnabled flags = StepNone;
    if (Value() < m_max)
        flags |= StepUpEnabled;
    if (Value() > m_min)
        flags |= StepDownEnabled;
    return flags;
}

void TSpinEdit::focusOutEvent(QFocusEvent *event)
{
    // Runs first because the base class emits editingFinished, whose receivers then read the
    // clamped value.
    clampToLimits();
    QAbstractSpinBox::focusOutEvent(event);
}

void TSpinEdit::clampToLimits()
{
    bool ok = false;
    const int value = text().trimmed().toInt(&ok, 10);
    if (ok && (value < m_min || value > m_max))
        setValue(std::clamp(value, m_min, m_max));
}

} // namespace vcl
