/*
 * Lays a flat broker list out into row objects in a single pass, column by column. Each value
 * becomes a seat with its name, a level marker or a blank, and writes all three texts and codes of
 * its slot, so nothing of an earlier list stays behind. The seat filters are applied as each row
 * is completed. The two sample lists have the same 40-value shape and can be passed through the
 * same path.
 */
#include "features/brokerqueue/core/EconomySeatsArrangement.h"

#include "features/brokerqueue/core/EconomySeatFilters.h"
#include "features/brokerqueue/core/EconomySeatsTexts.h"

namespace kq {
namespace {

// Before the first marker of a list, no marker is "the last one".
constexpr int32_t kNoMarkerYet = -100;

}  // namespace

bool EconomySeatsArrangement::arrangeSide(Rows& rows, const SideList& values, bool bid,
                                          const NameLookup& names, bool anpan,
                                          const EconomySeatFilters& filters) {
    // Checked before anything is written, so a list of the wrong length leaves the previous queue
    // standing.
    if (!values || values->size() != kValues) return false;
    int32_t lastMarker = kNoMarkerYet;
    for (size_t p = 0; p < kValues; ++p) {
        // Position 23 gives row index 3 and slot 3, the fourth row's third seat.
        const size_t r = p % kRows;
        const int k = static_cast<int>(p / kRows) + 1;
        // Rows are appended while the first ten values are walked; from then on r is below
        // rows.size() and the existing objects are reused.
        if (rows.size() < kRows && r >= rows.size()) {
            auto row = std::make_unique<KQEconomySeatBean>();
            row->setBidAsk(bid);
            row->setBuyOrSell(bid);
            rows.push_back(std::move(row));
        }
        KQEconomySeatBean& row = *rows[r];
        const int32_t v = (*values)[p];
        // Looks at the previous value in list order, even when that one sits at the foot of the
        // column before. Of two adjacent markers the second is left blank.
        const bool afterNegative = p > 0 && (*values)[p - 1] < 0;
        if (v > 0) {
            // An empty lookup or an unknown seat gives an empty name, but the separator is still
            // written: 690 becomes "0690" followed by two spaces.
            auto name = names ? names(v, anpan) : std::nullopt;
            const std::string shown = name.value_or(std::string());
            row.setMarketCode(k, v);
            row.setCompanyCode(
                k, EconomySeatsTexts::seatText(v) + std::string(EconomySeatsTexts::kSeparator) + shown);
            row.setCompanyName(k, shown);
        } else if (v < 0 && v != lastMarker && !afterNegative) {
            row.setMarketCode(k, v);
            row.setCompanyCode(k, EconomySeatsTexts::datachange(v, bid));
            row.setCompanyName(k, std::string());
        } else {
            row.setMarketCode(k, 0);
            row.setCompanyCode(k, std::string());
            row.setCompanyName(k, std::string());
        }
        // Blanked markers are remembered too. In -1, -2, 690, -2 the first -2 is blank because it
        // follows a marker, and the second because it equals the last one.
        if (v < 0) lastMarker = v;
        // filterBean reads all four slots, and the fourth column is reached last. Any earlier and
        // it would judge slots still holding the previous list's seats.
        if (k == KQEconomySeatBean::kSlots) filters.filterBean(row);
    }
    return true;
}

const std::vector<int16_t>& EconomySeatsArrangement::sampleBid() {
    static const std::vector<int16_t> values = {
        8301, 4637, 8578, 3439, 7916, 8574, 8734, 1799, -1,   690,
        8944, 6698, 7910, 9023, 8127, 898,  4824, 4377, 4377, 4377,
        4377, 1586, 8199, 1193, 1799, -2,   5468, 8136, 8577, 2310,
        2311, 1569, 6996, 8578, 317,  6086, 6698, 690,  6698, EconomySeatsTexts::kUndisclosedSeat};
    return values;
}

const std::vector<int16_t>& EconomySeatsArrangement::sampleAsk() {
    static const std::vector<int16_t> values = {
        4370, 6698, 100,  4377, 6698, 3443, -1,   2439, 319,  319,
        4370, 6721, 8944, 1978, 1799, 4377, 4377, 4377, 4377, 3443,
        6698, 3439, 3439, -2,   4370, 318,  5999, 4838, 2109, 8589,
        5468, 6698, 4409, 4377, 4377, 4377, 3443, 6698, 5336, EconomySeatsTexts::kUndisclosedSeat};
    return values;
}

}  // namespace kq
