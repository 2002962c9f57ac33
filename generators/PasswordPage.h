#pragma once

#include "pageparts/PageContext.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/TPageControl.h"
#include "platform/vcl/TSpinEdit.h"

#include <QObject>
#include <QStringList>

namespace alearo {

// The Password page: a password of the chosen length from the ticked
// character classes, every ticked class present, drawn from the system's
// cryptographic source.
class PasswordPage : public QObject
{
    Q_OBJECT
public:
    PasswordPage(PageContext context, vcl::TTabSheet *shtPWD);

    void rndPasswordClick();
    void BitBtn6Click();

    vcl::TLabel *Label44;
    vcl::TSpinEdit *pwdLength;
    vcl::TCheckBox *pwdNum, *pwdLower, *pwdUpper, *pwdSPC;
    vcl::TLabel *Label45;
    vcl::TEdit *gPass;
    vcl::TBitBtn *BitBtn6;
    vcl::TBitBtn *rndPassword;
    QStringList lstPWD;   // the character table, one character an item

private:
    PageContext m_context;
};

} // namespace alearo
