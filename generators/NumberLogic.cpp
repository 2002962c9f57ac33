#include "generators/NumberLogic.h"

#include <algorithm>

namespace alearo {

QVector<int> drawNumbers(int lowBound, int highBound, int count, Random &random)
{
    const int low = std::min(lowBound, highBound);
    const int high = std::max(lowBound, highBound) + 1;
    random.randomize();
    QVector<int> numbers;
    numbers.reserve(count);
    for (int i = 0; i < count; ++i)
        numbers << random.range(low, high);
    return numbers;
}

} // namespace alearo
