#pragma once
// The program-wide random generator. One draw R(n): the seed becomes
// seed * 134775813 + 1 (mod 2^32), and the draw is the high 32 bits of the
// 64-bit product of the new seed and n, a number from 0 to n - 1.
#include <cstdint>
#include <functional>

// Milliseconds since midnight, the reading that reseeding starts from.
using GameClock = std::function<std::uint32_t()>;

int Random(int n);
std::uint32_t randseed();
void setrandseed(std::uint32_t seed);

// Sets the seed from the clock. Successive reseeds in one run always give
// different seeds, even within one millisecond: the value fed to the seed is
// at least one above the previous one, then spread over all 32 bits.
void randomize();

// Replaces the clock (tests and the simulator fix it); an empty clock restores
// the system time of day. Also restarts the reseed sequence.
void setgameclock(GameClock clock);
std::uint32_t systemclockms();
