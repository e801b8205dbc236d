#pragma once

#include "marketdata/model/records/DayBarDiao.h"

#include <istream>

namespace kq::test {

// The fields of a "bar" line of the oracle's fixtures: date, open, high, low, close, share.
inline DayBarDiao readOracleBar(std::istream& fields) {
    int32_t date = 0;
    double open = 0, high = 0, low = 0, close = 0, share = 0;
    fields >> date >> open >> high >> low >> close >> share;
    DayBarDiao bar;
    bar.setDate(date);
    bar.setOpen(static_cast<float>(open));
    bar.setHigh(static_cast<float>(high));
    bar.setLow(static_cast<float>(low));
    bar.setClose(static_cast<float>(close));
    bar.setShare(share);
    return bar;
}

}  // namespace kq::test
