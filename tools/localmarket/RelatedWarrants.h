#pragma once

#include "localmarket/KeyFigureSecurities.h"
#include "localmarket/SecurityUniverse.h"

#include <optional>
#include <string>
#include <vector>

namespace kq::localmarket {

// Enough warrants and callable bull/bear contracts on 00700 for the stock page's related-warrants card to
// scroll: 16 warrants (E14001…) and 24 CBBCs (E62001…) besides the key figures' two of each. They join the
// universe; the group file links them to 00700, in this order, with the key figures' ones first.
class RelatedWarrants {
public:
    static constexpr const char* kUnderlying = "00700";
    static constexpr int kWarrants = 16;
    static constexpr int kBullBears = 24;

    static void addTo(SecurityUniverse& universe);
    // Made from 00700's previous close in `universe`, as the key figures' own contracts are.
    static std::optional<KeyFigureSecurities::Terms> termsOf(const SecurityUniverse& universe,
                                                             const std::string& code);
    // The bare codes the group file's link of `underlying` (a bare code) lists; empty for other codes.
    static std::vector<std::string> linkOf(const std::string& underlying);
    // The CBBC extension file's lines of the generated CBBCs: kind, call price, charge, last trading day.
    static std::string extensionFile(const SecurityUniverse& universe);
};

}  // namespace kq::localmarket
