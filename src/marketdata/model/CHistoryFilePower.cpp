// Ex-rights adjustment of bars: forward rewrites the bars before each event in the prices after it, backward
// the bars after each event in the prices before it. Prices are computed in single precision, as the
// ex-rights records are; a result that is not a finite number leaves the price as it was, so a bad record
// can never put NaN or infinity on a chart.
#include "marketdata/model/CHistoryFile.h"

#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/THongKongPowerClass.h"
#include "marketdata/model/records/VQPowerDataClass.h"

#include <cmath>

namespace kq {

namespace {

// Applies `rule` to open, high, low and close; `floor` then lifts a negative price to the floor. The four
// prices go through one loop the compiler can vectorise, read without virtual dispatch: adjusted series hold
// bars, never ticks.
template <typename Rule>
void adjustPrices(DayBarDiao& bar, bool floor, Rule rule) {
    const float prices[4] = {bar.DayBarDiao::open(), bar.DayBarDiao::high(), bar.DayBarDiao::low(),
                             bar.DayBarDiao::close()};
    float adjusted[4];
    for (size_t i = 0; i < 4; ++i) {
        const float value = rule(prices[i]);
        adjusted[i] = std::isfinite(value) ? value : prices[i];
        if (floor && adjusted[i] < 0) {
            adjusted[i] = CHistoryFile::kPriceFloor;
        }
    }
    bar.setOpen(adjusted[0]);
    bar.setHigh(adjusted[1]);
    bar.setLow(adjusted[2]);
    bar.setClose(adjusted[3]);
}

// Multiplies the share volume by a factor computed in single precision.
void scaleVolume(DayBarDiao& bar, float factor) {
    const double adjusted = bar.share() * static_cast<double>(factor);
    if (std::isfinite(factor) && std::isfinite(adjusted)) {
        bar.setShare(adjusted);
    }
}

void divideVolume(DayBarDiao& bar, float divisor) {
    if (divisor == 0) {
        return;
    }
    const double adjusted = bar.share() / static_cast<double>(divisor);
    if (std::isfinite(adjusted)) {
        bar.setShare(adjusted);
    }
}

bool adjustsPrices(const THongKongPowerClass& power) {
    return power.prcety == 1 || power.prcety == 3;
}

bool adjustsVolume(const THongKongPowerClass& power) {
    return power.prcety == 2 || power.prcety == 3;
}

}  // namespace

namespace {

// Calls `apply(rule, floor)` with the price rule of a mainland record, chosen once for all the bars it is
// applied to; nothing when the record changes no price.
template <typename Apply>
void withMainlandForward(const VQPowerDataClass& power, Apply apply) {
    const float give = power.m_fGive;
    const float pei = power.m_fPei;
    const float peiPrice = power.m_fPeiPrice;
    const float profit = power.m_fProfit;
    if (give > 0) {
        if (profit > 0) {
            apply([=](float p) { return (p - profit) / (1 + give); }, true);
        } else {
            apply([=](float p) { return p / (1 + give); }, true);
        }
    } else if (pei > 0 && peiPrice > 0) {
        apply([=](float p) { return (p + peiPrice * pei) / (1 + pei); }, true);
    } else if (profit > 0) {
        apply([=](float p) { return p - profit; }, true);
    }
}

template <typename Apply>
void withMainlandBackward(const VQPowerDataClass& power, Apply apply) {
    const float give = power.m_fGive;
    const float pei = power.m_fPei;
    const float peiPrice = power.m_fPeiPrice;
    const float profit = power.m_fProfit;
    // Bonus shares and dividends only raise prices: no floor.
    if (give > 0) {
        if (profit > 0) {
            apply([=](float p) { return p * (1 + give) + profit; }, false);
        } else {
            apply([=](float p) { return p * (1 + give); }, false);
        }
    } else if (pei > 0 && peiPrice > 0) {
        apply([=](float p) { return p * (1 + pei) - peiPrice * pei; }, true);
    } else if (profit > 0) {
        apply([=](float p) { return p + profit; }, false);
    }
}

// Applies a rule to every bar of `bars` that `applies` selects.
template <typename Applies>
auto overBars(CHistoryFile::Bars& bars, Applies applies) {
    return [&bars, applies](auto rule, bool floor) {
        for (DayBarDiao& bar : bars) {
            if (applies(bar)) {
                adjustPrices(bar, floor, rule);
            }
        }
    };
}

}  // namespace

void CHistoryFile::CheckKTHHistoryPowerRecord(DayBarDiao& bar, const VQPowerDataClass& power) {
    withMainlandForward(power, [&bar](auto rule, bool floor) { adjustPrices(bar, floor, rule); });
}

void CHistoryFile::CheckKTHHistoryPowerRecordBackward(DayBarDiao& bar, const VQPowerDataClass& power) {
    withMainlandBackward(power, [&bar](auto rule, bool floor) { adjustPrices(bar, floor, rule); });
}

void CHistoryFile::checkHistoryPowerRecord(DayBarDiao& bar, const THongKongPowerClass& power) {
    const float p1 = power.parm1;
    const float p2 = power.parm2;
    const float p3 = power.parm3;
    if (power.sign < 1 || power.sign > 7) {
        return;
    }
    if (adjustsPrices(power)) {
        switch (power.sign) {
            case 1:
                adjustPrices(bar, true, [&](float p) { return p - p1; });
                break;
            case 2:
                if (p1 + p2 != 0) {
                    adjustPrices(bar, true, [&](float p) { return p * p2 / (p1 + p2); });
                }
                break;
            case 3:
                adjustPrices(bar, true,
                             [&](float p) { return p3 + p2 != 0 ? (p - p1) * p3 / (p3 + p2) : p - p1; });
                break;
            case 4:
                if (p1 + p2 != 0) {
                    adjustPrices(bar, true, [&](float p) { return (p * p2 + p3 * p1) / (p1 + p2); });
                }
                break;
            case 5:
                // A rate of -100 % is not a rights issue; the guard keeps the division defined.
                if (p1 + 100 != 0) {
                    adjustPrices(bar, true, [&](float p) { return (p * 100 + p2 * p1) / (p1 + 100); });
                }
                break;
            case 6:
                adjustPrices(bar, true, [&](float p) { return p * p1; });
                break;
            case 7:
                if (p1 != 0) {
                    adjustPrices(bar, true, [&](float p) { return p / p1; });
                }
                break;
        }
    }
    if (adjustsVolume(power)) {
        switch (power.sign) {
            case 2:
            case 4:
                if (p2 != 0) {
                    scaleVolume(bar, (p1 + p2) / p2);
                }
                break;
            case 3:
                if (p3 != 0) {
                    scaleVolume(bar, (p3 + p2) / p3);
                }
                break;
            case 5:
                scaleVolume(bar, (p1 + 100) / 100);
                break;
            case 6:
                if (power.prcety == 2) {
                    scaleVolume(bar, p1);
                } else {
                    divideVolume(bar, p1);
                }
                break;
            case 7:
                if (power.prcety == 3) {
                    scaleVolume(bar, p1);
                } else {
                    divideVolume(bar, p1);
                }
                break;
            default:
                break;
        }
    }
}

void CHistoryFile::checkHistoryPowerRecordBackward(DayBarDiao& bar, const THongKongPowerClass& power) {
    const float p1 = power.parm1;
    const float p2 = power.parm2;
    const float p3 = power.parm3;
    if (adjustsPrices(power)) {
        switch (power.sign) {
            case 1:
                adjustPrices(bar, true, [&](float p) { return p + p1; });
                break;
            case 2:
                if (p2 > 0) {
                    adjustPrices(bar, true, [&](float p) { return p * (p1 + p2) / p2; });
                }
                break;
            case 3:
                adjustPrices(bar, true, [&](float p) { return (p3 > 0 ? p * (p3 + p2) / p3 : p) + p1; });
                break;
            case 4:
                if (p2 > 0) {
                    adjustPrices(bar, true, [&](float p) { return (p * (p1 + p2) - p3 * p1) / p2; });
                }
                break;
            case 5:
                adjustPrices(bar, true, [&](float p) { return (p * (p1 + 100) - p2 * p1) / 100; });
                break;
            case 6:
                if (p1 > 0) {
                    adjustPrices(bar, true, [&](float p) { return p / p1; });
                }
                break;
            case 7:
                if (p1 > 0) {
                    adjustPrices(bar, true, [&](float p) { return p * p1; });
                }
                break;
            default:
                break;
        }
    }
    if (adjustsVolume(power)) {
        switch (power.sign) {
            case 2:
            case 4:
                if (p1 + p2 != 0) {
                    scaleVolume(bar, p2 / (p1 + p2));
                }
                break;
            case 3:
                if (p3 + p2 != 0) {
                    scaleVolume(bar, p3 / (p3 + p2));
                }
                break;
            case 5:
                if (p1 > 0) {
                    scaleVolume(bar, 100 / (p1 + 100));
                }
                break;
            case 6:
                if (power.prcety == 3) {
                    scaleVolume(bar, p1);
                } else {
                    divideVolume(bar, p1);
                }
                break;
            case 7:
                if (power.prcety == 2) {
                    scaleVolume(bar, p1);
                } else {
                    divideVolume(bar, p1);
                }
                break;
            default:
                break;
        }
    }
}

// Every bar takes the records that concern it in list order, and bars do not depend on each other: so the
// record loop can be the outer one. Each bar sees the same operations in the same order as with the bar loop
// outside, and the inner loop runs one rule over many bars.

void CHistoryFile::CheckKTHHistoryPowerWithMinutesData(Bars& bars, int16_t flag, const PowerList& powerData) {
    if (flag <= 0 || powerData.empty() || bars.empty()) {
        return;
    }
    const int32_t last = bars.back().date();
    if (flag == kFlagBackward) {
        // Each backward rule undoes its event, so the events are undone from the newest back: a dividend and
        // a split, undone oldest first, would leave the series a step at the later of them.
        for (auto it = powerData.rbegin(); it != powerData.rend(); ++it) {
            if (!*it) {
                continue;
            }
            const int32_t exDate = (*it)->m_time;
            withMainlandBackward(
                **it, overBars(bars, [exDate](const DayBarDiao& bar) { return bar.date() >= exDate; }));
        }
        return;
    }
    for (const auto& power : powerData) {
        if (!power) {
            continue;
        }
        const int32_t exDate = power->m_time;
        if (flag == kFlagForward) {
            // An event after the last bar has not happened yet for this series.
            if (last > 0 && last < exDate) {
                continue;
            }
            withMainlandForward(
                *power, overBars(bars, [exDate](const DayBarDiao& bar) { return bar.date() < exDate; }));
        }
    }
}

void CHistoryFile::CheckHistoryPowerWithMinutesData(Bars& bars, int16_t flag,
                                                    const HKPowerList& hkPowerData) {
    if (flag <= 0 || hkPowerData.empty() || bars.empty()) {
        return;
    }
    const int32_t last = bars.back().date();
    if (flag == kFlagBackward) {
        // Undone from the newest event back, as the mainland records are.
        for (auto it = hkPowerData.rbegin(); it != hkPowerData.rend(); ++it) {
            if (!*it) {
                continue;
            }
            for (DayBarDiao& bar : bars) {
                if ((*it)->todt < bar.date()) {
                    checkHistoryPowerRecordBackward(bar, **it);
                }
            }
        }
        return;
    }
    for (const auto& power : hkPowerData) {
        if (!power) {
            continue;
        }
        if (flag == kFlagForward) {
            if (last > 0 && power->todt >= last) {
                continue;
            }
            for (DayBarDiao& bar : bars) {
                if (power->fmdt < bar.date() && bar.date() <= power->todt) {
                    checkHistoryPowerRecord(bar, *power);
                }
            }
        }
    }
}

namespace {

// Per record, the position of the first bar that `after` says follows the event; 0 when none does.
template <typename Records, typename After>
std::vector<size_t> firstPositionsAfter(const CHistoryFile::Bars& bars, const Records& records, After after) {
    std::vector<size_t> indices;
    indices.reserve(records.size());
    for (const auto& record : records) {
        size_t index = 0;
        bool found = false;
        for (size_t i = bars.size(); i-- > 0;) {
            if (record && after(bars[i], *record)) {
                index = i;
                found = true;
            } else if (found) {
                break;
            }
        }
        indices.push_back(index);
    }
    return indices;
}

}  // namespace

std::optional<std::vector<size_t>> CHistoryFile::getKTHMinutesPowerIndexWithMinutesData(
    const Bars& bars, const PowerList& powerData) {
    if (bars.empty() || powerData.empty()) {
        return std::nullopt;
    }
    return firstPositionsAfter(bars, powerData, [](const DayBarDiao& bar, const VQPowerDataClass& power) {
        return bar.date() >= power.m_time;
    });
}

std::optional<std::vector<size_t>> CHistoryFile::getMinutesPowerIndexWithMinutesData(
    const Bars& bars, const HKPowerList& hkPowerData) {
    if (bars.empty()) {
        return std::nullopt;
    }
    return firstPositionsAfter(
        bars, hkPowerData,
        [](const DayBarDiao& bar, const THongKongPowerClass& power) { return bar.date() > power.todt; });
}

void CHistoryFile::checkKTHMinutesPowerWithMinutesData(Bars& bars, int16_t flag, const PowerList& powerData) {
    if (flag <= 0 || powerData.empty()) {
        return;
    }
    const auto indices = getKTHMinutesPowerIndexWithMinutesData(bars, powerData);
    if (!indices || indices->size() != powerData.size()) {
        return;
    }
    const bool backward = flag == kFlagBackward;
    for (size_t n = 0; n < powerData.size(); ++n) {
        // Backward from the newest event back, as the day series.
        const size_t r = backward ? powerData.size() - 1 - n : n;
        const size_t first = (*indices)[r];
        if (first == 0 || !powerData[r]) {
            continue;
        }
        const auto adjustFrom = [&bars, first](auto rule, bool floor) {
            for (size_t i = first; i < bars.size(); ++i) {
                adjustPrices(bars[i], floor, rule);
            }
        };
        const auto adjustBefore = [&bars, first](auto rule, bool floor) {
            for (size_t i = 0; i < first; ++i) {
                adjustPrices(bars[i], floor, rule);
            }
        };
        if (flag == kFlagBackward) {
            withMainlandBackward(*powerData[r], adjustFrom);
        } else if (flag == kFlagForward) {
            withMainlandForward(*powerData[r], adjustBefore);
        }
    }
}

void CHistoryFile::checkMinutesPowerWithMinutesData(Bars& bars, int16_t flag,
                                                    const HKPowerList& hkPowerData) {
    if (flag <= 0 || bars.empty() || hkPowerData.empty()) {
        return;
    }
    const auto indices = getMinutesPowerIndexWithMinutesData(bars, hkPowerData);
    if (!indices || indices->size() != hkPowerData.size()) {
        return;
    }
    const bool backward = flag == kFlagBackward;
    for (size_t n = 0; n < hkPowerData.size(); ++n) {
        // Backward from the newest event back, as the day series.
        const size_t r = backward ? hkPowerData.size() - 1 - n : n;
        const size_t first = (*indices)[r];
        const auto& power = hkPowerData[r];
        if (first == 0 || !power) {
            continue;
        }
        if (flag == kFlagBackward) {
            for (size_t i = first; i < bars.size(); ++i) {
                checkHistoryPowerRecordBackward(bars[i], *power);
            }
        } else if (flag == kFlagForward) {
            for (size_t i = 0; i < first; ++i) {
                if (power->fmdt < bars[i].date() && bars[i].date() <= power->todt) {
                    checkHistoryPowerRecord(bars[i], *power);
                }
            }
        }
    }
}

void CHistoryFile::CheckKTHHistoryPowerWithMinutesData(Bars& bars, int16_t flag, const CStock& stock) {
    CheckKTHHistoryPowerWithMinutesData(bars, flag, stock.powerData());
}

void CHistoryFile::CheckHistoryPowerWithMinutesData(Bars& bars, int16_t flag, const CStock& stock) {
    CheckHistoryPowerWithMinutesData(bars, flag, stock.hkPowerData());
}

void CHistoryFile::checkKTHMinutesPowerWithMinutesData(Bars& bars, int16_t flag, const CStock& stock) {
    checkKTHMinutesPowerWithMinutesData(bars, flag, stock.powerData());
}

void CHistoryFile::checkMinutesPowerWithMinutesData(Bars& bars, int16_t flag, const CStock& stock) {
    checkMinutesPowerWithMinutesData(bars, flag, stock.hkPowerData());
}

}  // namespace kq
