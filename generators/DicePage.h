#pragma once

#include "pageparts/PageContext.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/TImage.h"
#include "platform/vcl/TPageControl.h"
#include "platform/vcl/TTimer.h"

#include <QObject>
#include <QVector>

namespace alearo {

// The Dice page: one to four dice thrown with a roll.
class DicePage : public QObject
{
    Q_OBJECT
public:
    DicePage(PageContext context, vcl::TTabSheet *shtDice);

    const QVector<vcl::TImage *> &pictures(int count) const { return m_pictures[count - 1]; }
    // All ten pictures, in the order the first activation paints them.
    QVector<vcl::TImage *> allPictures() const;

    // The window's creation hides the count tabs and opens on two dice.
    void hideCountTabs();
    // The first activation paints every die picture from its Tag.
    void showStartPictures();

    void TagToDice(vcl::TImage *picture);
    void cmbDiceChange();
    void BitBtn3Click();
    void tmrDiceTimer();

    vcl::TLabel *Label10;
    vcl::TComboBox *cmbDice;
    vcl::TPanel *Panel3;
    vcl::TPageControl *pcDice;
    QVector<vcl::TTabSheet *> shtD;   // shtD1 .. shtD4
    vcl::TTimer *tmrDice;
    vcl::TBitBtn *BitBtn3;
    vcl::TImageList ilDice;

private:
    void buildDice();

    PageContext m_context;
    QVector<vcl::TImage *> m_pictures[4];
};

} // namespace alearo
