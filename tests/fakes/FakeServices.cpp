/*
 * Creates the temporary folder on request, before handing out its path.
 */
#include "tests/fakes/FakeServices.h"

#include <QDir>

namespace fakes {

QString FakePaths::tempDir()
{
    QDir().mkpath(temp());
    return temp();
}

} // namespace fakes
