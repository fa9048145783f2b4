#include "platform/random.h"

#include <ctime>

namespace {
std::uint32_t seed = 0;
GameClock clockfn;
bool reseeded = false;
std::uint32_t lastreading = 0;

// A bijection on 32 bits, so distinct readings give distinct seeds.
std::uint32_t spread(std::uint32_t x)
{
    x ^= x >> 16;
    x *= 0x85ebca6bu;
    x ^= x >> 13;
    x *= 0xc2b2ae35u;
    x ^= x >> 16;
    return x;
}
} // namespace

int Random(int n)
{
    seed = seed * 134775813u + 1u;
    if (n <= 0)
        return 0;
    std::uint32_t range = static_cast<std::uint32_t>(n);
    return static_cast<int>((static_cast<std::uint64_t>(seed) * range) >> 32);
}

std::uint32_t randseed() { return seed; }
void setrandseed(std::uint32_t s) { seed = s; }

std::uint32_t systemclockms()
{
    // <chrono> stays out of the rules layer: its C++20 part holds a literal
    // that the CP949 execution character set cannot encode.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    long ms = now.tv_nsec / 1000000;
    return static_cast<std::uint32_t>(((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1000 + ms);
}

void randomize()
{
    std::uint32_t reading = clockfn ? clockfn() : systemclockms();
    if (reseeded && reading <= lastreading)
        reading = lastreading + 1;
    lastreading = reading;
    reseeded = true;
    seed = spread(reading);
}

void setgameclock(GameClock clock)
{
    clockfn = std::move(clock);
    reseeded = false;
    lastreading = 0;
}
