/*
 * Tosses a coin and names its face; a value other than Head reads as TAIL.
 */
#include "generators/CoinLogic.h"

namespace alearo {

int tossCoin(Random &random)
{
    random.randomize();
    return random.range(1, 3);
}

QString coinWord(int face)
{
    return face == Head ? QStringLiteral("HEAD") : QStringLiteral("TAIL");
}

} // namespace alearo
