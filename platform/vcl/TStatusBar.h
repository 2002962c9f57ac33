#pragma once

#include <QLabel>
#include <QStatusBar>
#include <QStringList>
#include <QVector>

namespace vcl {

// A status bar of fixed panels, each with its text centred. Each panel is as
// wide as the longest text it will show, so no divider moves while the texts
// change; the last panel takes the rest of the bar.
class TStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    TStatusBar(const QStringList &longestTexts, QWidget *parent = nullptr);
    int panelCount() const { return m_panels.size(); }
    QString panelText(int index) const { return m_panels.at(index)->text(); }
    void setPanelText(int index, const QString &text);

protected:
    void changeEvent(QEvent *event) override;

private:
    void fitPanels();

    QStringList m_longest;
    QVector<QLabel *> m_panels;
};

} // namespace vcl
