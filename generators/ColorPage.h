#pragma once

#include "pageparts/PageContext.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/TPageControl.h"
#include "platform/vcl/TSpinEdit.h"

#include <QObject>

namespace alearo {

// The Color page: one click draws a colour with each channel inside its own
// range, and shows it as a swatch, in decimal and in four code notations.
class ColorPage : public QObject
{
    Q_OBJECT
public:
    ColorPage(PageContext context, vcl::TTabSheet *shtColor);

    void sBitBtn7Click();
    // The glyph button beside a notation: puts that field's text on the clipboard.
    void copyNotation(vcl::TEdit *field);

    vcl::TGroupBox *grpRed, *grpGreen, *grpBlue;
    vcl::TSpinEdit *RMin, *RMax, *GMin, *GMax, *BMin, *BMax;
    vcl::TPanel *pnlColor;
    vcl::TShape *pc;
    vcl::TEdit *rgbR, *rgbG, *rgbB;
    vcl::TEdit *Edit1, *Edit2, *Edit3, *Edit4;
    vcl::TBitBtn *Button13, *Button14, *Button15, *Button17;
    vcl::TBitBtn *sBitBtn7;

private:
    void buildRanges();
    void buildResults();

    PageContext m_context;
};

} // namespace alearo
