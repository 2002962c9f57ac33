#pragma once

#include "pageparts/PageContext.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/TImage.h"
#include "platform/vcl/TPageControl.h"
#include "platform/vcl/TTimer.h"

#include <QObject>

namespace alearo {

// The Coin page: a toss with a roll, and the heads and tails counted so far.
class CoinPage : public QObject
{
    Q_OBJECT
public:
    CoinPage(PageContext context, vcl::TTabSheet *shtCoin);

    // The first activation shows the head.
    void showHead();

    void BitBtn1Click();
    void tmrCoinTimer();
    void Button1Click();

    vcl::TPanel *Panel2;
    vcl::TImage *imgCoin;
    vcl::TLabel *lblCoin;
    vcl::TShape *Shape1, *Shape2, *Shape3, *Shape4;
    vcl::TLabel *Label59, *ctHead, *Label63, *ctTail;
    vcl::TBitBtn *BitBtn1;
    vcl::TBitBtn *Button1;
    vcl::TTimer *tmrCoin;
    vcl::TImageList ilCoin;

private:
    QWidget *counterBox(vcl::TShape *titleBox, vcl::TLabel *title, vcl::TShape *countBox, vcl::TLabel *count);

    PageContext m_context;
};

} // namespace alearo
