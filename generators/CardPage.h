#pragma once

#include "pageparts/PageContext.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/TImage.h"
#include "platform/vcl/TPageControl.h"
#include "platform/vcl/TTimer.h"

#include <QObject>
#include <QStringList>
#include <QVector>

namespace alearo {

// The Card page: one to five cards dealt with a roll; the last deal has no repeats.
class CardPage : public QObject
{
    Q_OBJECT
public:
    CardPage(PageContext context, vcl::TTabSheet *shtCard);

    // The card pictures of the sub-page for `count` cards, left to right.
    const QVector<vcl::TImage *> &pictures(int count) const { return m_pictures[count - 1]; }
    // All fifteen pictures, in the order the first activation paints them.
    QVector<vcl::TImage *> allPictures() const;

    // The window's creation hides the count tabs and opens on five cards.
    void hideCountTabs();
    // The first activation paints every card picture from its Tag.
    void showStartPictures();

    void TagToCard(vcl::TImage *picture);
    void cmbCardChange();
    void BitBtn4Click();
    void tmrCardTimer();

    vcl::TLabel *Label1;
    vcl::TComboBox *cmbCard;
    vcl::TPanel *Panel1;
    vcl::TPageControl *pcCard;
    QVector<vcl::TTabSheet *> shtC;   // shtC1 .. shtC5
    vcl::TTimer *tmrCard;
    vcl::TBitBtn *BitBtn4;
    vcl::TImageList ilCard;
    QStringList lstCard;              // the cards not yet dealt

private:
    void buildCards();

    PageContext m_context;
    QVector<vcl::TImage *> m_pictures[5];
};

} // namespace alearo
