#pragma once

#include "features/ipo/core/IpoListColumns.h"
#include "features/ipo/core/ResponseListedStocks.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// The columns of the paged lists of listed new stocks: the full list of Hong Kong or A-share listings and
// the US list, and what each cell of a row says. Each list has its own catalogue under the same
// identifiers.
struct ListedIpoColumns {
    using Align = IpoListColumns::Align;
    using Tone = IpoListColumns::Tone;
    using Cell = IpoListColumns::Cell;

    enum class List { HongKong, AShares, US };

    struct Layout {
        bool compact = false;
        bool english = false;
    };

    // Changes this close to 0 show in the flat colour.
    static constexpr float kFlatBand = 1e-6F;
    static constexpr int kElasticity = 10;
    static constexpr int kElasticityEnglish = 120;

    static const std::vector<std::string_view>& columnSet(List list);
    static int elasticity(List list, const Layout& layout);
    // The header key of an identifier in the list's catalogue; none outside it.
    static std::optional<std::string_view> titleKey(List list, std::string_view id);
    static int width(List list, std::string_view id, const Layout& layout);
    static Align align(List list, std::string_view id);
    static Cell cell(List list, const ListedStocksDataModel& model, std::string_view id, int row,
                     const std::optional<std::string>& englishName = std::nullopt);

    // Rise, fall or flat for a change read against 0 with the flat band.
    static Tone signTone(float value);
};

}  // namespace kq
