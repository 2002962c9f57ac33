#include "maker/NumEdit2.h"

#include "platform/vcl/MessageBeep.h"
#include "platform/vcl/SysUtils.h"

#include <QKeyEvent>

namespace maker {

TIntEdit::TIntEdit(QWidget *parent)
    : vcl::TEdit(parent)
{
    // Composed input would reach the text without passing the key filter.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

std::int64_t TIntEdit::Value() const
{
    return vcl::tryStrToInt(text()).value_or(0);
}

void TIntEdit::setValue(std::int64_t value)
{
    setText(QString::number(value));
}

bool TIntEdit::acceptsKey(QChar key)
{
    const char16_t c = key.unicode();
    return c == 8 || c == 13 || c == u'+' || c == u'-' || (c >= u'0' && c <= u'9');
}

void TIntEdit::keyPressEvent(QKeyEvent *event)
{
    // Keys that type no character (arrows, Home, Delete, Shift) are not
    // characters and pass; every typed one is judged.
    const QString typed = event->text();
    const bool types = !typed.isEmpty() && event->key() != Qt::Key_Delete;
    if (types && !(typed.size() == 1 && acceptsKey(typed.front()))) {
        event->accept();
        vcl::MessageBeep(vcl::MB_ICONEXCLAMATION);
        return;
    }
    vcl::TEdit::keyPressEvent(event);
}

} // namespace maker
