#include "generators/DiceLogic.h"

namespace alearo {

QVector<int> throwDice(int count, Random &random)
{
    const int secondReseed = count <= 2 ? 1 : 2;
    QVector<int> faces;
    faces.reserve(count);
    for (int i = 0; i < count; ++i) {
        if (i == 0 || i == secondReseed)
            random.randomize();
        faces << random.range(1, 7);
    }
    return faces;
}

} // namespace alearo
