#include "features/brokertrack/core/BrokerTrackCell.h"

#include "marketdata/model/records/ReportBase.h"

#include <algorithm>

namespace kq {

namespace {

// A change that rounds to nothing reads "0", never "-0": the sign of a figure the text no longer shows
// would colour nothing and read as a loss.
std::string unsignedZero(std::string text) {
    if (text.size() > 1 && text.front() == '-' &&
        std::all_of(text.begin() + 1, text.end(), [](char c) { return c == '0' || c == '.'; })) {
        text.erase(text.begin());
    }
    return text;
}

}  // namespace

std::string BrokerTrackFigures::figure(double value) {
    return value == 0 ? std::string("0") : unsignedZero(ReportBase::ZXG_alloc_bigFloatPrecision_2(value));
}

std::string BrokerTrackFigures::sumFigure(double value) {
    return value == 0 ? std::string() : unsignedZero(ReportBase::ZXG_alloc_bigFloatPrecision_2(value));
}

}  // namespace kq
