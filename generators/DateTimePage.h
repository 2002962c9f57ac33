#pragma once

#include "pageparts/PageContext.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/TPageControl.h"
#include "platform/vcl/TTimer.h"

#include <QDateEdit>
#include <QObject>
#include <QTimeEdit>

namespace alearo {

// The Date Time page: a day between two dates and a second between two times,
// drawn together with a roll. The bounds may be given in either order.
class DateTimePage : public QObject
{
    Q_OBJECT
public:
    DateTimePage(PageContext context, vcl::TTabSheet *shtDT);

    // The window's creation empties both results.
    void clearResults();

    void sBitBtn8Click();
    void tmrDTTimer();

    vcl::TGroupBox *GroupBox9;
    vcl::TLabel *Label40, *Label41;
    QDateEdit *date1, *date2;
    vcl::TGroupBox *GroupBox10;
    vcl::TLabel *Label42, *Label43;
    QTimeEdit *time1, *time2;
    vcl::TPanel *Panel9;
    vcl::TLabel *lblDate, *lblTime;
    vcl::TTimer *tmrDT;
    vcl::TBitBtn *sBitBtn8;

private:
    void buildBounds();
    void buildResults();

    PageContext m_context;
};

} // namespace alearo
