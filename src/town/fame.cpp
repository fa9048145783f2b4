/*
 * Clamps fame entries 1 to 3 to the gauge range and rounds percentages down: 2549 gives 50.
 */
#include "town/fame.h"

#include <algorithm>

#include "world/world.h"

std::array<int, 3> famegauges()
{
    std::array<int, 3> values{};
    for (int k = 1; k <= 3; ++k)
        values[static_cast<size_t>(k - 1)] = std::clamp(fame[k], 0, famegaugemax);
    return values;
}

int gaugepercent(int value) { return std::clamp(value, 0, famegaugemax) * 100 / famegaugemax; }
