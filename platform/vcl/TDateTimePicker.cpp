#include "platform/vcl/TDateTimePicker.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMouseEvent>

namespace vcl {

namespace {

class SectionOnClick : public QObject
{
public:
    SectionOnClick(QDateTimeEdit &picker, QObject *editor)
        : QObject(&picker)
        , m_picker(picker)
    {
        editor->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // By the release the editor has moved its cursor, and the picker its
        // current section, to where the user clicked; a drag keeps its own
        // selection.
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
            && !m_picker.findChild<QLineEdit *>()->hasSelectedText())
            m_picker.setSelectedSection(m_picker.currentSection());
        return false;
    }

private:
    QDateTimeEdit &m_picker;
};

} // namespace

void selectSectionOnClick(QDateTimeEdit &picker)
{
    // The picker's text field is the line edit inside it.
    if (auto *editor = picker.findChild<QLineEdit *>())
        new SectionOnClick(picker, editor);
}

} // namespace vcl
