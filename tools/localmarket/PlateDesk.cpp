/*
 * Computes the block indices of the plates screen from their members' quotes; no figures are kept
 * between requests. answer() checks the head with handles(), takes the requested group's blocks
 * from entries(), and has figuresOf() condense each block's members into an index quote with
 * totals. Only then can it sort the blocks and cut out the page. Quotes and the time come through
 * the two callbacks given to the constructor, and the universe is held by reference, so it must
 * outlive the desk.
 */
#include "localmarket/PlateDesk.h"

#include "localmarket/Wire.h"
#include "peers/FrameBuilder.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>

namespace kq::localmarket {

using peers::FrameBuilder;

namespace {

constexpr size_t kPlatePageHeadSize = 86;
constexpr size_t kPlateRowSize = 139;
constexpr size_t kPlateBreadthSize = 20;
// The name takes 16 bytes, six floats 24, the leader's code 11 and its two floats 8, which makes
// 59.
constexpr size_t kPlateFlowSize = 59;
constexpr float kPlateIndexBase = 1000;

struct PlateGroup {
    std::string_view id;
    char digit;
    // Two characters the screen drops on the industry tabs, in Chinese and in English.
    std::string_view prefix;
    std::string_view prefixEn;
};
constexpr std::array<PlateGroup, 4> kPlateGroups = {{
    {"hotspot", '0', "", ""},
    {"chinaIndustries", '1', "A股", "CN"},
    {"Industries", '2', "港股", "HK"},
    {"usgroup", '3', "美股", "US"},
}};

std::string twoDigits(size_t value) {
    return std::string(1, static_cast<char>('0' + value / 10 % 10)) + static_cast<char>('0' + value % 10);
}

}  // namespace

// Changes are kept as fractions (0.02 for 2 %) and multiplied by 100 only when a row is written.
// The leader is a position in the universe's securities with its change, empty when no member was
// found.
struct PlateDesk::Figures {
    MarketSimulation::Quote index;
    float bids = 0;
    float asks = 0;
    float rising = 0;
    float falling = 0;
    float flat = 0;
    double average = 0;
    std::optional<std::pair<size_t, double>> leader;
};

PlateDesk::PlateDesk(const SecurityUniverse& universe, QuoteOf quoteOf, StampOf stampOf)
    : m_universe(universe), m_quoteOf(std::move(quoteOf)), m_stampOf(std::move(stampOf)) {}

std::vector<PlateDesk::Entry> PlateDesk::entries(const SecurityUniverse& universe, bool english) {
    std::vector<Entry> out;
    for (const auto& group : kPlateGroups) {
        for (const auto& family : universe.families()) {
            if (family.id != group.id) continue;
            // The code has room for two digits, so a family stops at 100 blocks; the next one
            // would come out as "00" again and share the first block's code.
            for (size_t at = 0; at < family.blocks.size() && at < 100; ++at) {
                const auto& block = family.blocks[at];
                const std::string name = english ? std::string(group.prefixEn) + block.nameEn
                                                 : std::string(group.prefix) + block.nameHans;
                // The third block of "chinaIndustries" has at = 2 and becomes "I98102". The entry
                // points at the universe's own block.
                out.push_back(
                    {"I98" + std::string(1, group.digit) + twoDigits(at), name, family.id, block.id, &block});
            }
        }
    }
    return out;
}

bool PlateDesk::handles(ByteView frame) {
    // Class (bytes 16 to 35) and group (36 to 85) both end within these 86 bytes, so answer() can
    // read its fields once this check has passed.
    if (frame.size() < kPlatePageHeadSize) return false;
    const auto className = TextCodec::decode(asBytes(Wire::textAt(frame, 16, 20)), TextEncoding::GB18030);
    return className && *className == kBlockIndexClass;
}

PlateDesk::Figures PlateDesk::figuresOf(const Entry& entry) const {
    Figures figures;
    double change = 0;
    double turnover = 0;
    double volume = 0;
    size_t members = 0;
    for (const auto& code : entry.block->codes) {
        const auto* security = m_universe.find(code);
        if (!security) continue;
        const auto index = static_cast<size_t>(security - m_universe.securities().data());
        const auto quote = m_quoteOf(index);
        // Without a trade the previous close stands in, so the member counts as flat instead of as
        // a fall of 100 %.
        const float last = quote.last > 0 ? quote.last : quote.previousClose;
        const double percent =
            quote.previousClose > 0 ? (last - quote.previousClose) / quote.previousClose : 0;
        change += percent;
        turnover += quote.turnover;
        volume += quote.volume;
        figures.bids += std::accumulate(quote.bidQuantity.begin(), quote.bidQuantity.end(), 0.0f);
        figures.asks += std::accumulate(quote.askQuantity.begin(), quote.askQuantity.end(), 0.0f);
        (percent > 0 ? figures.rising : percent < 0 ? figures.falling : figures.flat) += 1;
        ++members;
        // Strictly greater, so the first of equal members stays the leader; in a falling block the
        // one that lost least leads.
        if (!figures.leader || percent > figures.leader->second) figures.leader = {index, percent};
    }
    figures.average = members ? change / static_cast<double>(members) : 0;
    auto& index = figures.index;
    index.previousClose = kPlateIndexBase;
    index.open = kPlateIndexBase;
    // An average of 0.02 gives a last and high of 1020 and a low of 1000; without members all
    // three stay at 1000.
    index.last = static_cast<float>(kPlateIndexBase * (1 + figures.average));
    index.high = std::max(kPlateIndexBase, index.last);
    index.low = std::min(kPlateIndexBase, index.last);
    index.turnover = static_cast<float>(turnover);
    index.volume = static_cast<float>(volume);
    return figures;
}

std::vector<Bytes> PlateDesk::answer(ByteView frame) const {
    if (!handles(frame)) return {};
    const int32_t sortID = Wire::int32At(frame, 6);
    const bool ascending = Wire::at<int8_t>(frame, 10) != 0;
    const int16_t pageFirst = Wire::int16At(frame, 11);
    const int16_t pageCount = Wire::int16At(frame, 13);
    const std::string groupName =
        TextCodec::decode(asBytes(Wire::textAt(frame, 36, 50)), TextEncoding::GB18030).value_or("");
    if (pageFirst < 0 || pageCount < 0) return {};

    struct Row {
        Entry entry;
        Figures figures;
    };
    std::vector<Row> rows;
    for (auto& entry : entries(m_universe)) {
        // A group name that matches no entry leaves the rows empty, and the page is then all zero
        // rows.
        if (entry.className != groupName) continue;
        Figures figures = figuresOf(entry);
        rows.push_back({std::move(entry), std::move(figures)});
    }
    const auto keyOf = [sortID](const Figures& f) -> std::optional<double> {
        const auto& q = f.index;
        switch (sortID) {
        case 2:
            return q.previousClose;
        case 3:
            return q.open;
        case 4:
            return q.high;
        case 5:
            return q.low;
        case 6:
            return q.last;
        case 7:
            return q.volume;
        case 8:
            return q.turnover;
        case 15:
            return q.last - q.previousClose;
        case 16:
            return f.average;
        default:
            return std::nullopt;
        }
    };
    // An empty Figures serves as a probe: it yields a key exactly when sortID is one of the
    // columns above, which makes the dereferences in the comparison valid. Any other column leaves
    // the tree's order, and the stable sort keeps that order among equal keys.
    if (keyOf(Figures{})) {
        std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
            return ascending ? *keyOf(a.figures) < *keyOf(b.figures) : *keyOf(a.figures) > *keyOf(b.figures);
        });
    }

    // The head as it came, whose count the client reads the rows by: the rows of the page that exist, zero
    // rows for the rest.
    FrameBuilder reply(kTypeReply);
    reply.bytes(frame.subspan(6, kPlatePageHeadSize - 6));
    const auto stamp = m_stampOf();
    for (int16_t at = 0; at < pageCount; ++at) {
        const size_t position = static_cast<size_t>(pageFirst) + static_cast<size_t>(at);
        if (position >= rows.size()) {
            reply.bytes(Bytes(kPlateRowSize + kPlateBreadthSize + kPlateFlowSize, 0));
            continue;
        }
        const auto& [entry, figures] = rows[position];
        Bytes row = QuoteFrames::snapshotRow(stamp, entry.code, figures.index);
        // Set to its full width first, so that the breadth values start at byte 139 of the row.
        row.resize(kPlateRowSize, 0);
        FrameBuilder rest(0);
        rest.f32(figures.bids).f32(figures.asks).f32(figures.rising).f32(figures.falling).f32(figures.flat);
        const double turnover = figures.index.turnover;
        // The average change splits the turnover: 1000 at 0.02 gives 510 in and 490 out, a net of
        // 20 and a ratio of 2 %.
        const auto inflow = static_cast<float>(turnover * 0.5 * (1 + figures.average));
        const auto outflow = static_cast<float>(turnover * 0.5 * (1 - figures.average));
        // A name that cannot be encoded leaves 16 zero bytes, so the fields after it keep their
        // places.
        Bytes name = TextCodec::encodeFitting(entry.name, TextEncoding::GB18030, 15).value_or(Bytes{});
        name.resize(16, 0);
        rest.bytes(name);
        rest.f32(0).f32(static_cast<float>(figures.average * 100)).f32(inflow).f32(outflow);
        rest.f32(inflow - outflow)
            .f32(turnover > 0 ? static_cast<float>((inflow - outflow) / turnover * 100) : 0);
        if (figures.leader) {
            const auto quote = m_quoteOf(figures.leader->first);
            rest.fixedText(m_universe.securities()[figures.leader->first].code, 11).f32(quote.last);
            rest.f32(static_cast<float>(figures.leader->second * 100));
        } else {
            rest.bytes(Bytes(11 + 8, 0));
        }
        row.insert(row.end(), rest.body().begin(), rest.body().end());
        row.resize(kPlateRowSize + kPlateBreadthSize + kPlateFlowSize, 0);
        reply.bytes(row);
    }
    return {reply.build()};
}

}  // namespace kq::localmarket
