#pragma once

#include <QLabel>
#include <QStatusBar>
#include <QVector>

namespace vcl {

// A status bar of fixed panels, each with its text centred.
class TStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    TStatusBar(const QVector<int> &panelWidths, QWidget *parent = nullptr);
    int panelCount() const { return m_panels.size(); }
    QString panelText(int index) const { return m_panels.at(index)->text(); }
    void setPanelText(int index, const QString &text);

private:
    QVector<QLabel *> m_panels;
};

} // namespace vcl
