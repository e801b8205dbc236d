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

// The letter-unit format pads a small figure to four places ("  -0") for fixed-width lists; a cell aligns
// its text itself, and the blanks would hide the sign from the rule above.
std::string bigFigure(double value) {
    std::string text = ReportBase::ZXG_alloc_bigFloatPrecision_2(value);
    text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
    return unsignedZero(std::move(text));
}

}  // namespace

std::string BrokerTrackFigures::figure(double value) {
    return value == 0 ? std::string("0") : bigFigure(value);
}

std::string BrokerTrackFigures::sumFigure(double value) {
    return value == 0 ? std::string() : bigFigure(value);
}

}  // namespace kq
