/*
 * Draws one face per die in order; range excludes its upper end, hence 7.
 */
#include "generators/DiceLogic.h"

namespace alearo {

QVector<int> throwDice(int count, Random &random)
{
    random.randomize();
    QVector<int> faces;
    faces.reserve(count);
    for (int i = 0; i < count; ++i)
        faces << random.range(1, 7);
    return faces;
}

} // namespace alearo
