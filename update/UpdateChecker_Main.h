#pragma once

#include "platform/Services.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/TsPanel.h"

#include <QDialog>

#include <cstdint>

namespace alearo {

// The update checker: shows the running version, asks the chosen server for
// the latest one and offers its download link. Lives for one modal showing.
class TfrmUCheck : public QDialog, public vcl::Props
{
    Q_OBJECT
public:
    // The servers' base addresses, without a trailing "/".
    struct Servers
    {
        QString srv1, srv2, srv4;
    };
    static Servers settingsServers();

    explicit TfrmUCheck(platform::Services &services, QWidget *parent = nullptr,
                        const Servers &servers = settingsServers());

    void FormCreate();
    void ServerSelect(vcl::TBitBtn *Sender);
    void FormKeyPress(QObject *Sender, char &Key);
    void lblResClick(vcl::TLabel *Sender);
    void BitBtn1Click();
    QString GetTempDirWithBackslash();
    bool DownloadFile(const QString &URL, const QString &FileName);

    const QString &updateUrl() const { return UpdateURL; }

    vcl::TPanel *Panel1, *Panel2;
    vcl::TsPanel *Shape1, *Shape2;
    vcl::TLabel *Label1, *Label2;
    vcl::TShape *Shape3, *Shape4;
    vcl::TLabel *lblCurrent, *lblLatest;
    vcl::TGroupBox *GroupBox1;
    vcl::TShape *Shape6;
    vcl::TBitBtn *srv1, *srv2, *srv4;
    vcl::TBitBtn *BitBtn1;
    vcl::TShape *Shape5;
    vcl::TLabel *lblRes;

    // Closing the form, by any way, ends a download under way, and with it the check.
    void done(int result) override;

protected:
    // Key preview: the form sees every key before its controls do.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *versionBox(vcl::TPanel *panel, vcl::TsPanel *header, vcl::TLabel *title, vcl::TShape *ground,
                        vcl::TLabel *value);
    QWidget *buildServers(const Servers &servers);
    QWidget *buildResult();
    void showFailure();

    platform::Services &m_services;
    // The form's own values, in their declared order.
    std::uint8_t ProductNumber = 0;
    QString UpdateURL;

    bool m_downloading = false;
    bool m_closedWhileDownloading = false;
};

} // namespace alearo
