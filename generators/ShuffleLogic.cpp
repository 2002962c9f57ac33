#include "generators/ShuffleLogic.h"

#include "pageparts/Random.h"

#include <cstdint>
#include <limits>

namespace alearo {

void shuffleLines(QStringList &lines, Random &rng)
{
    // The generator's range draw is 32-bit; a list past that is beyond any
    // memo anyway.
    if (lines.size() < 2 || lines.size() > std::numeric_limits<std::int32_t>::max())
        return;
    // One reseed for the whole shuffle: reseeds from a clock read in a tight
    // loop give neighbouring seeds, whose first draws are strongly linked,
    // while the steps of one seed's sequence are not.
    rng.randomize();
    for (auto i = static_cast<std::int32_t>(lines.size() - 1); i >= 1; --i) {
        const std::int32_t j = rng.range(0, i + 1);
        if (j != i)
            lines.swapItemsAt(i, j);
    }
}

} // namespace alearo
