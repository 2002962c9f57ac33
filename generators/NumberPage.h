#pragma once

#include "pageparts/PageContext.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/TPageControl.h"
#include "platform/vcl/TSpinEdit.h"
#include "platform/vcl/TTimer.h"

#include <QObject>
#include <QVector>

namespace alearo {

// The Number page: one to four whole numbers between two bounds, with a roll.
class NumberPage : public QObject
{
    Q_OBJECT
public:
    NumberPage(PageContext context, vcl::TTabSheet *shtNumber);

    // The result labels of the sub-page for `count` numbers, in drawing order.
    const QVector<vcl::TLabel *> &results(int count) const { return m_results[count - 1]; }

    // The window's creation hides the count tabs and opens on one number.
    void hideCountTabs();

    void cmbNumberChange();
    void BitBtn2Click();
    void tmrNumberTimer();

    vcl::TLabel *Label3;
    vcl::TComboBox *cmbNumber;
    vcl::TLabel *Label4;
    vcl::TSpinEdit *NMin;
    vcl::TLabel *Label5;
    vcl::TSpinEdit *NMax;
    vcl::TPanel *Panel4;
    vcl::TPageControl *pcNumber;
    QVector<vcl::TTabSheet *> shtN;   // shtN1 .. shtN4
    vcl::TTimer *tmrNumber;
    vcl::TBitBtn *BitBtn2;

private:
    void buildResults();

    PageContext m_context;
    QVector<vcl::TLabel *> m_results[4];
};

} // namespace alearo
