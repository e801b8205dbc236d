#pragma once

#include "localmarket/MarketSimulation.h"
#include "localmarket/QuoteFrames.h"
#include "localmarket/SecurityUniverse.h"
#include "platform/Bytes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kq::fixtures {
class GroupFileWriter;
}

namespace kq::localmarket {

// The securities the stock page's key figures need besides the general universe: the Hang Seng index and
// another Hong Kong index, a mainland and a US index with their member counts, two warrants and two
// callable bull/bear contracts on 00700, a Hong Kong index future with a night session and a STAR-board
// stock. They join the universe (and so the simulation, the channels and the reference files); their terms
// go into the group file and the CBBC extension file, and the server answers their index-data requests
// (13001, 13004) and the night-record request (items data of type 15).
class KeyFigureSecurities {
public:
    static constexpr int16_t kTypeIndexData = 13001;
    static constexpr int16_t kTypeIndexCounts = 13004;
    static constexpr int32_t kItemsNight = 15;
    static constexpr int32_t kItemsAfterHours = 26;

    static void addTo(SecurityUniverse& universe);
    // The group file's type number of a security type letter (1 stock, 2 warrant, 3 index, 4 future, 7 CBBC).
    static uint8_t groupType(char type);
    // A warrant's or CBBC's terms for its group-file records; nothing for any other security.
    struct Terms {
        float strike = 0;
        int32_t expiry = 0;
        float conversion = 0;   // shares per warrant: lot / ratio
        uint8_t direction = 0;  // 1 call or bull, 2 put or bear
        std::string underlying;
        float callPrice = 0;
        int32_t lastTradeDate = 0;
    };
    // The strike and call price are made from the underlying's previous close in `universe`; nothing when
    // the universe lacks the underlying.
    static std::optional<Terms> termsOf(const SecurityUniverse& universe, const std::string& code);
    // "Groupsmng.ext": the CBBCs' type, call price, financing charge and last trading date.
    static std::string extensionFile(const SecurityUniverse& universe);
    // The previous close of a Hong Kong underlying (a bare code) in `universe`; 0 when it has none.
    static float underlyingLevel(const SecurityUniverse& universe, const std::string& underlying);
    // `share` of `level` on the Hong Kong price grid; 0 for a share of 0.
    static float priceAt(float level, float share);
    // A contract's price on the grid with the underlying at `level`: its intrinsic value and `extra` of the
    // level (a warrant's time value, a CBBC's financing charge), over the shares it stands for.
    static float contractPrice(const Terms& terms, float level, int32_t lot, double extra);

    // The replies of the requests this class answers; empty for any other request.
    static std::vector<Bytes> answer(const MarketSimulation& simulation, const QuoteFrames::Stamp& stamp,
                                     int16_t type, ByteView frame);
    // Items data of type 15 for the listed codes: the night record of each future among them.
    static std::vector<Bytes> nightRecords(const MarketSimulation& simulation,
                                           const QuoteFrames::Stamp& stamp, ByteView frame);
    // Items data of type 26 (a STAR-board stock's after-hours snapshot, 10095): one record a listed code,
    // with no after-hours trading yet (time 0).
    static std::vector<Bytes> afterHours(const QuoteFrames::Stamp& stamp, ByteView frame);
};

}  // namespace kq::localmarket
