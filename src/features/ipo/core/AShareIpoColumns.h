#pragma once

#include "features/ipo/core/IpoListColumns.h"
#include "features/ipo/core/ListedstocksModel.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// The columns of the five A-share IPO tables and what each cell of a row says. The security master's
// English name is the screen's to find: it passes what it found.
struct AShareIpoColumns {
    using Align = IpoListColumns::Align;
    using Tone = IpoListColumns::Tone;
    using Cell = IpoListColumns::Cell;

    // The list kinds: open for subscription today, awaiting listing, listed, upcoming, listing today.
    static constexpr uint32_t kKindApply = 1;
    static constexpr uint32_t kKindAwaiting = 2;
    static constexpr uint32_t kKindListed = 3;
    static constexpr uint32_t kKindUpcoming = 4;
    static constexpr uint32_t kKindListingToday = 5;
    static constexpr int kElasticity = 30;

    struct Column {
        std::string_view id;
        std::string_view titleKey;
        int width = 0;
        Align headerAlign = Align::Centre;
        Align cellAlign = Align::Centre;
    };

    // The columns of a list kind in display order; none for a kind outside 1 to 5.
    static const std::vector<std::string_view>& columnSet(uint32_t kind);
    static const Column* column(std::string_view id);
    static Cell cell(const ListedstocksModel& model, std::string_view id, int row,
                     const std::optional<std::string>& englishName = std::nullopt);

    // The first ten characters of a date longer than nine, else "--".
    static std::string dayOf(const std::optional<std::string>& date);
};

}  // namespace kq
