#pragma once

#include "platform/vcl/Controls.h"

#include <QAbstractSpinBox>

namespace vcl {

// A spin edit that takes any typed text: its value is the text read as a
// decimal integer, or MinValue while the text is no number. A value outside
// the limits is brought to the nearer one when the edit loses the focus; the
// arrows step by 1 within the limits.
class TSpinEdit : public QAbstractSpinBox, public Props
{
    Q_OBJECT
public:
    TSpinEdit(int minValue, int maxValue, int value, QWidget *parent = nullptr);

    int Value() const;
    void setValue(int value);
    // The text as the user typed it, number or not.
    void setText(const QString &text);
    int MinValue() const { return m_min; }
    int MaxValue() const { return m_max; }

    void stepBy(int steps) override;
    QValidator::State validate(QString &input, int &pos) const override;

Q_SIGNALS:
    // Every change of the text, typing included.
    void OnChange();

protected:
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void clampToLimits();

    int m_min;
    int m_max;
};

} // namespace vcl
