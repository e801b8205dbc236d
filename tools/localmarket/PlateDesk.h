#pragma once

#include "localmarket/MarketSimulation.h"
#include "localmarket/QuoteFrames.h"
#include "localmarket/SecurityUniverse.h"
#include "platform/Bytes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kq::localmarket {

// The block indices of the plates screen: one index per block of the four sector groups ("hotspot",
// "chinaIndustries", "Industries", "usgroup"), listed in the security master's block index file with the
// group as class and the block as group, so that a chosen index leads to its block's members. The BLOCKINDEX
// page (18019, class "BLOCKINDEX", group one of the four) answers the group's blocks sorted by the request,
// each with its members' breadth and bid/ask totals and money flow.
class PlateDesk {
public:
    static constexpr std::string_view kBlockIndexClass = "BLOCKINDEX";
    static constexpr int16_t kTypeReply = 18020;

    struct Entry {
        std::string code;  // "I98", the group's digit, the block's two digits
        std::string name;  // industry groups: a two-character market prefix before the block's name
        std::string className;
        std::string groupName;
        const SecurityUniverse::Block* block = nullptr;
    };

    using QuoteOf = std::function<MarketSimulation::Quote(size_t index)>;
    using StampOf = std::function<QuoteFrames::Stamp()>;

    PlateDesk(const SecurityUniverse& universe, QuoteOf quoteOf, StampOf stampOf);

    // Every block index of the four groups, group by group in the tree's order, named in English for
    // `english`.
    static std::vector<Entry> entries(const SecurityUniverse& universe, bool english = false);
    // Whether a page request (head included) asks for the block indices of a group.
    static bool handles(ByteView frame);
    std::vector<Bytes> answer(ByteView frame) const;

private:
    struct Figures;
    Figures figuresOf(const Entry& entry) const;

    const SecurityUniverse& m_universe;
    QuoteOf m_quoteOf;
    StampOf m_stampOf;
};

}  // namespace kq::localmarket
