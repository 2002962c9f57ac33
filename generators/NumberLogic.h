#pragma once

#include "pageparts/Random.h"

#include <QVector>

namespace alearo {

// `count` numbers from the smaller bound to the larger, both included, after
// one reseed. Bounds may come in either order: 10 and 5 give 5 to 10. Any
// two ints serve, the integer limits included.
QVector<int> drawNumbers(int lowBound, int highBound, int count, Random &random);

} // namespace alearo
