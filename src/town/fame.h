#pragma once
// The fame window's gauges: each fame as a bar from 0 to 5000.
#include <array>

constexpr int famegaugemax = 5000;

// Adventure, politics and covert fame, each held within 0..5000.
std::array<int, 3> famegauges();
// The percentage a gauge shows, rounded down.
int gaugepercent(int value);
