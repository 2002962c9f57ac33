#pragma once

#include "platform/vcl/Controls.h"

#include <cstdint>

namespace maker {

// A one-line edit for whole numbers. Typed characters other than digits,
// "+", "-", backspace and Enter are refused with the warning beep; text that
// arrives otherwise (pasted from the context menu, set by code) is kept as it
// is. Value reads the text as a 32-bit integer (0 when it is none) and writes
// the decimal text of a 64-bit one.
class TIntEdit : public vcl::TEdit
{
    Q_OBJECT
public:
    explicit TIntEdit(QWidget *parent = nullptr);

    std::int64_t Value() const;
    void setValue(std::int64_t value);

    // Whether a typed character reaches the edit.
    static bool acceptsKey(QChar key);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace maker
