/*
 * Reads a length and four class boxes, has buildPassword make a password from them and shows it in
 * a read-only field to be copied. The controls are read at each click, so the page stores no
 * options of its own. The random words come from the secure source of the platform services, not
 * from the shared generator in the context. Copying takes what the field holds and draws nothing
 * new.
 */
#include "generators/PasswordPage.h"

#include "pageparts/PageUi.h"
#include "generators/PasswordLogic.h"
#include "platform/vcl/Application.h"

#include <QBoxLayout>
#include <QGridLayout>

namespace alearo {

namespace {

// A ticked class box. A check box reads "&" as a mnemonic, so the caption's
// own "&" is doubled to show as it is.
vcl::TCheckBox *classBox(const char *name, QString caption)
{
    // The caption comes in by value because replace() edits it in place; "%^&*" turns into
    // "%^&&*".
    auto *box = ui::named(new vcl::TCheckBox(caption.replace(u'&', QStringLiteral("&&"))), name);
    box->setFont(ui::tahoma(13));
    box->setChecked(true);
    return box;
}

} // namespace

PasswordPage::PasswordPage(PageContext context, vcl::TTabSheet *shtPWD)
    : QObject(shtPWD)
    , m_context(context)
{
    // The items keep the table's order, so an item's position equals the character's index: item
    // 36 is the first upper-case letter.
    for (const QChar c : passwordTable())
        lstPWD << QString(c);

    Label44 = ui::label("Label44", QStringLiteral("Password Length : "), 13);
    // The same limits that buildPassword brings a length into, so the length chosen here is used
    // as it stands.
    pwdLength = ui::named(new vcl::TSpinEdit(PasswordMinLength, PasswordMaxLength, 8), "pwdLength");
    pwdLength->setFont(ui::tahoma(13));
    pwdLength->setFixedWidth(80);
    pwdNum = classBox("pwdNum", QStringLiteral("Number ( 0..9 )"));
    pwdLower = classBox("pwdLower", QStringLiteral("Lower Case ( a..z )"));
    pwdUpper = classBox("pwdUpper", QStringLiteral("Upper Case ( A..Z )"));
    pwdSPC = classBox("pwdSPC", QStringLiteral("Special Characters ( ~!@#$%^&*() ... )"));
    Label45 = ui::label("Label45", QStringLiteral("Generated Password :"), 13, true);
    Label45->setAlignment(Qt::AlignCenter);
    gPass = ui::named(new vcl::TEdit, "gPass");
    gPass->setReadOnly(true);
    // A font that tells l, I and 1, and O and 0, apart, at the given height.
    QFont passwordFont(QStringLiteral("DejaVu Sans Mono"));
    // Where the named family is not installed, the hint steers Qt to another typewriter face.
    passwordFont.setStyleHint(QFont::TypeWriter);
    passwordFont.setPixelSize(16);
    gPass->setFont(passwordFont);
    gPass->setAlignment(Qt::AlignCenter);
    gPass->setMinimumHeight(34);
    // Fixed, so the field keeps its size whatever the length. A password near 100 characters is
    // wider than this and shows only in part, though the field holds all of it.
    gPass->setFixedWidth(520);
    BitBtn6 = ui::plainButton("BitBtn6", QStringLiteral("Copy to Clipboard"));
    BitBtn6->setMinimumWidth(160);
    rndPassword = ui::randomizeButton("rndPassword", "header");

    auto *length = new QHBoxLayout;
    length->addWidget(Label44);
    length->addWidget(pwdLength);
    length->addStretch(1);
    auto *classes = new QGridLayout;
    classes->setHorizontalSpacing(28);
    classes->setVerticalSpacing(10);
    classes->addWidget(pwdNum, 0, 0);
    classes->addWidget(pwdLower, 0, 1);
    classes->addWidget(pwdUpper, 1, 0);
    classes->addWidget(pwdSPC, 1, 1);
    classes->setColumnStretch(2, 1);

    auto *options = ui::bevelPanel("pnlPassword");
    auto *optionRows = new QVBoxLayout(options);
    optionRows->setContentsMargins(20, 16, 20, 16);
    optionRows->setSpacing(14);
    optionRows->addLayout(length);
    optionRows->addLayout(classes);

    auto *results = ui::bevelPanel("pnlGenerated");
    auto *result = new QVBoxLayout(results);
    result->setContentsMargins(20, 16, 20, 16);
    result->setSpacing(10);
    result->addStretch(1);
    result->addWidget(Label45);
    result->addWidget(gPass, 0, Qt::AlignHCenter);
    result->addSpacing(4);
    result->addWidget(BitBtn6, 0, Qt::AlignHCenter);
    result->addStretch(1);

    auto *page = new QVBoxLayout(shtPWD);
    page->setContentsMargins(24, 20, 24, 24);
    page->setSpacing(16);
    page->addWidget(options);
    page->addWidget(results, 1);
    page->addWidget(rndPassword, 0, Qt::AlignHCenter);

    connect(rndPassword, &QAbstractButton::clicked, this, vcl::guarded([this] { rndPasswordClick(); }));
    connect(BitBtn6, &QAbstractButton::clicked, this, vcl::guarded([this] { BitBtn6Click(); }));
}

void PasswordPage::rndPasswordClick()
{
    // Filled by position, so the order must follow the members of PasswordClasses: number, lower,
    // upper, special. Two boxes swapped here would still compile.
    const PasswordClasses classes{pwdNum->isChecked(), pwdLower->isChecked(), pwdUpper->isChecked(), pwdSPC->isChecked()};
    // Tested here so that the user learns the reason; buildPassword would merely return nothing.
    if (!classes.number && !classes.lower && !classes.upper && !classes.special) {
        m_context.services.dialogs().information(QStringLiteral("Please tick at least one character class."));
        return;
    }
    // A function is passed rather than a block of words because the number needed is not known
    // beforehand: an unbiased draw may throw words away and ask for more.
    const std::optional<QString> password =
        buildPassword(pwdLength->Value(), classes, [this] { return m_context.services.secureRandom().next32(); });
    // Without a result the field keeps its earlier text.
    if (password)
        gPass->setText(*password);
}

void PasswordPage::BitBtn6Click()
{
    // copy() takes only the selected text, so everything is selected first, including any part
    // scrolled out of view.
    gPass->selectAll();
    gPass->copy();
}

} // namespace alearo
