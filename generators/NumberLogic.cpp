#include "generators/NumberLogic.h"

#include <algorithm>

namespace alearo {

QVector<int> drawNumbers(int lowBound, int highBound, int count, Random &random)
{
    // In 64 bits: bounds typed near the integer limits would overflow the
    // upper end + 1 and the span.
    const std::int64_t low = std::min(lowBound, highBound);
    const std::int64_t high = std::int64_t(std::max(lowBound, highBound)) + 1;
    random.randomize();
    QVector<int> numbers;
    numbers.reserve(count);
    for (int i = 0; i < count; ++i)
        numbers << int(random.range64(low, high));
    return numbers;
}

} // namespace alearo
