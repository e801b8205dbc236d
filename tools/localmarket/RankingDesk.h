#pragma once

#include "localmarket/MarketSimulation.h"
#include "localmarket/SecurityUniverse.h"
#include "platform/Bytes.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace kq::localmarket {

// The server-side rankings of the ranking screen (18005 → 18006): the securities of a market group (69 Hong
// Kong, 66 Shanghai, 65 Shenzhen, 255 both mainland exchanges) and security type, ordered by one of nine
// kinds and cut to the asked count. The reply echoes the request's group, type and kind, so a client can
// tell its answers apart.
//
// Request, 17 bytes: head, uint8 group, int32 security type, int32 kind, int16 count. Reply: the same 17
// bytes with the row count in place of the asked one, then 18-byte rows: char[9] code, float last, float
// ranked value, int8 rise/fall.
class RankingDesk {
public:
    static constexpr int16_t kTypeRequest = 18005;
    static constexpr int16_t kTypeReply = 18006;
    static constexpr int16_t kMaxRows = 50;

    // The quote of security `index` as the desk ranks it (the volume ratio filled in).
    using QuoteOf = std::function<MarketSimulation::Quote(size_t index)>;

    RankingDesk(const SecurityUniverse& universe, QuoteOf quoteOf);

    std::vector<Bytes> answer(ByteView frame) const;

    // Whether security `security` belongs to the group and security type of a ranking request.
    static bool belongs(const SecurityUniverse::Security& security, uint8_t group, int32_t securityType);

private:
    const SecurityUniverse& m_universe;
    QuoteOf m_quoteOf;
};

}  // namespace kq::localmarket
