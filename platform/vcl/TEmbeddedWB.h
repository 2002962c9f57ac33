#pragma once

#include "platform/vcl/Controls.h"

#include <QTextBrowser>

namespace vcl {

// An HTML view that shows the text it is handed and nothing more: it loads no
// resource of any kind (pictures, style sheets, local or remote) and follows
// no link, so markup in that text can change how it looks but can never make
// the program read a file, reach the network or open anything.
class TEmbeddedWB : public QTextBrowser, public Props
{
    Q_OBJECT
public:
    explicit TEmbeddedWB(QWidget *parent = nullptr);

    // The page's text, as last handed over.
    const QString &HTMLCode() const { return m_code; }
    // Replaces the page with `code`, read as an HTML document.
    void setHTMLCode(const QString &code);

    // Every resource the page asks for is refused; a picture shows as nothing.
    QVariant loadResource(int type, const QUrl &name) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void centreLeadingRow();

    QString m_code;
    int m_rowHeight = 0;          // declared height of the page's leading row
    qreal m_baseTopMargin = 0;
};

} // namespace vcl
