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

// Applies `rule` to open, high, low and close; `floor` then lifts a negative price to the floor.
template <typename Rule>
void adjustPrices(DayBarDiao& bar, Rule rule, bool floor) {
    const auto apply = [&](float price) {
        float adjusted = rule(price);
        if (!std::isfinite(adjusted)) {
            adjusted = price;
        }
        if (floor && adjusted < 0) {
            adjusted = CHistoryFile::kPriceFloor;
        }
        return adjusted;
    };
    bar.setOpen(apply(bar.open()));
    bar.setHigh(apply(bar.high()));
    bar.setLow(apply(bar.low()));
    bar.setClose(apply(bar.close()));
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

void CHistoryFile::CheckKTHHistoryPowerRecord(DayBarDiao& bar, const VQPowerDataClass& power) {
    const float give = power.m_fGive;
    const float pei = power.m_fPei;
    const float peiPrice = power.m_fPeiPrice;
    const float profit = power.m_fProfit;
    if (give > 0) {
        adjustPrices(bar, [&](float p) { return (profit > 0 ? p - profit : p) / (1 + give); }, true);
    } else if (pei > 0 && peiPrice > 0) {
        adjustPrices(bar, [&](float p) { return (p + peiPrice * pei) / (1 + pei); }, true);
    } else if (profit > 0) {
        adjustPrices(bar, [&](float p) { return p - profit; }, true);
    }
}

void CHistoryFile::CheckKTHHistoryPowerRecordBackward(DayBarDiao& bar, const VQPowerDataClass& power) {
    const float give = power.m_fGive;
    const float pei = power.m_fPei;
    const float peiPrice = power.m_fPeiPrice;
    const float profit = power.m_fProfit;
    if (give > 0) {
        // Bonus shares and dividends only raise prices: no floor.
        adjustPrices(bar, [&](float p) { return profit > 0 ? p * (1 + give) + profit : p * (1 + give); }, false);
    } else if (pei > 0 && peiPrice > 0) {
        adjustPrices(bar, [&](float p) { return p * (1 + pei) - peiPrice * pei; }, true);
    } else if (profit > 0) {
        adjustPrices(bar, [&](float p) { return p + profit; }, false);
    }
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
                adjustPrices(bar, [&](float p) { return p - p1; }, true);
                break;
            case 2:
                if (p1 + p2 != 0) {
                    adjustPrices(bar, [&](float p) { return p * p2 / (p1 + p2); }, true);
                }
                break;
            case 3:
                adjustPrices(bar, [&](float p) { return p3 + p2 != 0 ? (p - p1) * p3 / (p3 + p2) : p - p1; }, true);
                break;
            case 4:
                if (p1 + p2 != 0) {
                    adjustPrices(bar, [&](float p) { return (p * p2 + p3 * p1) / (p1 + p2); }, true);
                }
                break;
            case 5:
                // A rate of -100 % is not a rights issue; the guard keeps the division defined.
                if (p1 + 100 != 0) {
                    adjustPrices(bar, [&](float p) { return (p * 100 + p2 * p1) / (p1 + 100); }, true);
                }
                break;
            case 6:
                adjustPrices(bar, [&](float p) { return p * p1; }, true);
                break;
            case 7:
                if (p1 != 0) {
                    adjustPrices(bar, [&](float p) { return p / p1; }, true);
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
                adjustPrices(bar, [&](float p) { return p + p1; }, true);
                break;
            case 2:
                if (p2 > 0) {
                    adjustPrices(bar, [&](float p) { return p * (p1 + p2) / p2; }, true);
                }
                break;
            case 3:
                adjustPrices(bar, [&](float p) { return (p3 > 0 ? p * (p3 + p2) / p3 : p) + p1; }, true);
                break;
            case 4:
                if (p2 > 0) {
                    adjustPrices(bar, [&](float p) { return (p * (p1 + p2) - p3 * p1) / p2; }, true);
                }
                break;
            case 5:
                adjustPrices(bar, [&](float p) { return (p * (p1 + 100) - p2 * p1) / 100; }, true);
                break;
            case 6:
                if (p1 > 0) {
                    adjustPrices(bar, [&](float p) { return p / p1; }, true);
                }
                break;
            case 7:
                if (p1 > 0) {
                    adjustPrices(bar, [&](float p) { return p * p1; }, true);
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

void CHistoryFile::CheckKTHHistoryPowerWithMinutesData(Bars& bars, int16_t flag, const PowerList& powerData) {
    if (flag <= 0 || powerData.empty() || bars.empty()) {
        return;
    }
    const int32_t last = bars.back().date();
    if (flag == kFlagBackward) {
        for (DayBarDiao& bar : bars) {
            for (const auto& power : powerData) {
                if (power && bar.date() >= power->m_time) {
                    CheckKTHHistoryPowerRecordBackward(bar, *power);
                }
            }
        }
    } else if (flag == kFlagForward) {
        for (auto bar = bars.rbegin(); bar != bars.rend(); ++bar) {
            for (const auto& power : powerData) {
                // An event after the last bar has not happened yet for this series.
                if (!power || (last > 0 && last < power->m_time)) {
                    continue;
                }
                if (bar->date() < power->m_time) {
                    CheckKTHHistoryPowerRecord(*bar, *power);
                }
            }
        }
    }
}

void CHistoryFile::CheckHistoryPowerWithMinutesData(Bars& bars, int16_t flag, const HKPowerList& hkPowerData) {
    if (flag <= 0 || hkPowerData.empty() || bars.empty()) {
        return;
    }
    const int32_t last = bars.back().date();
    if (flag == kFlagBackward) {
        for (DayBarDiao& bar : bars) {
            for (const auto& power : hkPowerData) {
                if (power && power->todt < bar.date()) {
                    checkHistoryPowerRecordBackward(bar, *power);
                }
            }
        }
    } else if (flag == kFlagForward) {
        for (auto bar = bars.rbegin(); bar != bars.rend(); ++bar) {
            for (const auto& power : hkPowerData) {
                if (!power || (last > 0 && power->todt >= last)) {
                    continue;
                }
                if (power->fmdt < bar->date() && bar->date() <= power->todt) {
                    checkHistoryPowerRecord(*bar, *power);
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
    return firstPositionsAfter(bars, hkPowerData, [](const DayBarDiao& bar, const THongKongPowerClass& power) {
        return bar.date() > power.todt;
    });
}

void CHistoryFile::checkKTHMinutesPowerWithMinutesData(Bars& bars, int16_t flag, const PowerList& powerData) {
    if (flag <= 0 || powerData.empty()) {
        return;
    }
    const auto indices = getKTHMinutesPowerIndexWithMinutesData(bars, powerData);
    if (!indices || indices->size() != powerData.size()) {
        return;
    }
    if (flag == kFlagBackward) {
        for (size_t i = 0; i < bars.size(); ++i) {
            for (size_t r = 0; r < powerData.size(); ++r) {
                const size_t first = (*indices)[r];
                if (first > 0 && i >= first && powerData[r]) {
                    CheckKTHHistoryPowerRecordBackward(bars[i], *powerData[r]);
                }
            }
        }
    } else if (flag == kFlagForward) {
        for (size_t i = bars.size(); i-- > 0;) {
            for (size_t r = 0; r < powerData.size(); ++r) {
                const size_t first = (*indices)[r];
                if (first > 0 && i < first && powerData[r]) {
                    CheckKTHHistoryPowerRecord(bars[i], *powerData[r]);
                }
            }
        }
    }
}

void CHistoryFile::checkMinutesPowerWithMinutesData(Bars& bars, int16_t flag, const HKPowerList& hkPowerData) {
    if (flag <= 0 || bars.empty() || hkPowerData.empty()) {
        return;
    }
    const auto indices = getMinutesPowerIndexWithMinutesData(bars, hkPowerData);
    if (!indices || indices->size() != hkPowerData.size()) {
        return;
    }
    if (flag == kFlagBackward) {
        for (size_t i = 0; i < bars.size(); ++i) {
            for (size_t r = 0; r < hkPowerData.size(); ++r) {
                const size_t first = (*indices)[r];
                if (first > 0 && i >= first && hkPowerData[r]) {
                    checkHistoryPowerRecordBackward(bars[i], *hkPowerData[r]);
                }
            }
        }
    } else if (flag == kFlagForward) {
        for (size_t i = bars.size(); i-- > 0;) {
            for (size_t r = 0; r < hkPowerData.size(); ++r) {
                const size_t first = (*indices)[r];
                const auto& power = hkPowerData[r];
                if (first > 0 && i < first && power && power->fmdt < bars[i].date() &&
                    bars[i].date() <= power->todt) {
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
