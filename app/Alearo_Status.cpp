// The status bar's readings, renewed every second.

#include "app/Alearo_Main.h"

#include "app/StatusLogic.h"

namespace alearo {

// Runs at each tick of Timer1 and leaves panel 3 as it is.
void TfrmAlearo::Timer1Timer()
{
    platform::SystemInfo &system = m_services.systemInfo();
    const std::uint8_t charge = system.batteryLifePercent();
    const std::uint32_t load = system.memoryLoad();
    SB->setPanelText(0, memoryUsageText(load));
    SB->setPanelText(1, powerText(charge));
    SB->setPanelText(2, uptimeText(GetUptime()));
}

// FormatUptime() takes 32 bits of milliseconds, so the days shown cannot go past 49.
QString TfrmAlearo::GetUptime()
{
    return FormatUptime(m_services.systemInfo().tickCount());
}

} // namespace alearo
