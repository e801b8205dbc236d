#include "marketdata/model/records/PriceChangeText.h"

#include "marketdata/model/records/ReportBase.h"

#include <cmath>

namespace kq {

std::string PriceChangeText::of(std::string_view code, double change) {
    const std::string size = ReportBase::formatPrice(code, std::fabs(change));
    const bool nothing = size.find_first_not_of("0.") == std::string::npos;
    return change < 0 && !nothing ? "-" + size : size;
}

}  // namespace kq
