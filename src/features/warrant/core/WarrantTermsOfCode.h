#pragma once

#include "features/warrant/core/VQTermsDataModel.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kq {

class MarketDataPort;
class VQWarrantTableViewModel;

// What the terms panel of one listed contract shows, gathered through the market-data port: the contract's
// recomputed analytics and quote row, its underlying's code, name and last price.
struct WarrantTermsOfCode {
    using NameOfCode = std::function<std::optional<std::string>(const std::string& code)>;

    std::shared_ptr<VQWarrantTableViewModel> model;
    VQTermsDataRows::Lookups lookups;

    static WarrantTermsOfCode gather(const MarketDataPort& port, const std::string& code,
                                     const NameOfCode& nameOf, int64_t lang);
};

}  // namespace kq
