#pragma once

#include "features/chart/core/KQKlineBaseJSZB.h"

#include <vector>

namespace kq {

// One record per visible bar; 0 where a value cannot be had (no pair of bars, no movement, no range).
struct DMIObject {
    float DI_More = 0;
    float DI_Less = 0;
    float ADX = 0;

    // A record that keeps 0 in place of a value that is not a finite number.
    static DMIObject DMIObjectWithDI_More(float more, float less, float adx);
};

// Directional movement over the last 14 bar-to-bar steps, each bar from plain means over its own window
// (no running smoothing from bar to bar). The line labelled ADX is that bar's directional index
// |+DI − −DI| ÷ (+DI + −DI) × 100, not averaged further. The means of the two movements are brought to six
// decimals before they are divided, as this chart always has. Computed for the visible bars only.
class KQKlineDMI : public KQKlineBaseJSZB {
public:
    static constexpr int kPeriod = 14;

    void draw(ChartCanvas& canvas) override;
    void mouseMoveAtIndex(ChartCanvas& canvas, int64_t index) override;

    bool calculateDMI();
    // The means of +DM and −DM over the window of bar `i`, each at six decimals.
    struct Movement {
        float more = 0;
        float less = 0;
    };
    Movement getMore_DMWithIndex(int64_t i, int n) const;
    // The mean true range of the same window; 0 without a pair.
    float getTRWithIndex(int64_t i, int n) const;
    float getDMICoordianteOfYWithValue(float value) const;

    const std::vector<DMIObject>& DMI_Data() const { return m_DMI_Data; }
    float highestDMI() const { return m_highestDMI; }
    float lowestDMI() const { return m_lowestDMI; }

private:
    std::vector<DMIObject> m_DMI_Data;
    float m_highestDMI = 0;
    float m_lowestDMI = 0;
};

}  // namespace kq
