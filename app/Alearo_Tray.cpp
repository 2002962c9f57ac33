// The main window behind its notification-area icon.

#include "app/Alearo_Main.h"

#include "app/TrayIcon.h"

namespace alearo {

void TfrmAlearo::buildTrayIcon()
{
    TrayIcon1 = new TTrayIcon(this, m_services.notifyArea());
    TrayIcon1->setObjectName(QStringLiteral("TrayIcon1"));
    TrayIcon1->setTip(QStringLiteral("Alearo"));
    TrayIcon1->OnDblClick = [this](QObject *Sender) { TrayIcon1DblClick(Sender); };
}

void TfrmAlearo::BitBtn14Click()
{
    // Without a notification area the window could not come back.
    const QString noArea = QStringLiteral("This desktop has no notification area, so Alearo stays in its window.");
    if (!m_services.notifyArea().available()) {
        m_services.dialogs().information(noArea);
        return;
    }
    hide();
    TrayIcon1->setIcon(windowIcon());
    if (!TrayIcon1->ShowIcon()) {
        show();
        m_services.dialogs().information(noArea);
    }
}

void TfrmAlearo::TrayIcon1DblClick(QObject *)
{
    show();
    raise();
    activateWindow();
    TrayIcon1->HideIcon();
}

} // namespace alearo
