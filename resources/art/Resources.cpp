#include "resources/art/Artwork.h"

#include <QFile>
#include <QtGlobal>

// Q_INIT_RESOURCE declares a function of the global namespace, so it cannot be
// used inside namespace art.
static void initAlearoResources()
{
    Q_INIT_RESOURCE(alearo);
}

void art::initResources()
{
    initAlearoResources();
}

QString art::styleSheet()
{
    QFile style(QStringLiteral(":/style/alearo.qss"));
    return style.open(QIODevice::ReadOnly) ? QString::fromUtf8(style.readAll()) : QString();
}
