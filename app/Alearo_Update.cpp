// The header's update button.

#include "app/Alearo_Main.h"

#include "update/UpdateChecker_Main.h"
#include "update/UpdateLogic.h"
#include "platform/vcl/SysUtils.h"

#include <memory>

namespace alearo {

namespace {
constexpr int kProductNumber = 56;
} // namespace

void TfrmAlearo::btnUpdateClick()
{
    // Freed when this ends, also when a step raises an error.
    const auto frmUCheck = std::make_unique<TfrmUCheck>(m_services, this);
    frmUCheck->Tag = kProductNumber;
    for (vcl::TsPanel *header : {frmUCheck->Shape1, frmUCheck->Shape2}) {
        header->SkinData.CustomColor = true;
        header->setColor(back->brushColor());
    }
    frmUCheck->lblCurrent->setCaption(vcl::Trim(lu->Caption()));
    m_services.dialogs().showModal(*frmUCheck);
}

} // namespace alearo
