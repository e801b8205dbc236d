#pragma once

// One point a minute from `openMinute` for `count` minutes: a seeded walk with its running average. The chart's
// picture test and its frame benchmark draw the same days from it.
#include "features/chart/core/KlineItemFS.h"

#include <algorithm>
#include <cstdint>

namespace kq::test {

inline KlineItemFS::Points minuteWalk(int32_t date, int32_t openMinute, int count, uint32_t seed) {
    KlineItemFS::Points points;
    points.reserve(static_cast<size_t>(std::max(count, 0)));
    float price = 20;
    double sum = 0;
    for (int m = 0; m < count; ++m) {
        seed = seed * 1664525u + 1013904223u;
        price = std::max(1.0f, price * (1 + (static_cast<float>(seed >> 8) / 16777216.0f - 0.5f) * 0.004f));
        sum += price;
        const int32_t total = openMinute + m;
        VQMinutesData point;
        point.setDate(date);
        point.setTime((total / 60) * 10000 + (total % 60) * 100);
        point.setPrice(price);
        point.setAvg(static_cast<float>(sum / (m + 1)));
        point.setVolume(static_cast<float>(1000 + seed % 100000));
        points.push_back(point);
    }
    return points;
}

}  // namespace kq::test
