#pragma once

#include "platform/Services.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/TImage.h"
#include "platform/vcl/TPageControl.h"

#include <QDialog>
#include <QPushButton>

namespace maker {

// The about box: the program's logo, name and last update, the maker's
// links as link labels that open their own text, the Bitcoin donation
// address, and the quote sites on a "Credits" tab. One box serves one modal
// showing and opens on "About Us".
class TfrmAlearoAbout : public QDialog
{
    Q_OBJECT
public:
    TfrmAlearoAbout(platform::Services &services, QWidget *parent = nullptr);

    void Label5Click22(vcl::TLabel *Sender);
    void Image2Click22();
    void Button1Click22();

    vcl::TShape *Shape2, *Shape1;
    vcl::TImage *Image1, *Image2, *FB28, *Image3, *Image4;
    vcl::TLabel *Label1, *Label2, *Label4;
    vcl::TPageControl *PageControl1;
    vcl::TTabSheet *TabSheet1, *TabSheet2;
    vcl::TGroupBox *GroupBox1, *GroupBox2;
    vcl::TLabel *Label6, *Label7, *Label9, *Label10, *Label8, *Label5;
    vcl::TLabel *Label3, *Label11, *Label12, *Label13;
    QPushButton *Button1;

private:
    QWidget *buildGround();
    QWidget *buildBar();
    void buildAboutTab();
    void buildCreditsTab();
    // The five link labels, in order.
    QList<vcl::TLabel *> linkLabels() const { return {Label7, Label10, Label5, Label11, Label13}; }

    platform::Services &m_services;
};

} // namespace maker
