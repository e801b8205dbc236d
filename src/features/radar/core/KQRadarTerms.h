#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <variant>

namespace kq {

// One of the thresholds that define a signal kind of the radar feed, as the server's terms file gives them.
// The feed arrives already marked; the terms are shown to the user, never evaluated here.
struct KQRadarTerm {
    struct DSCJ {  // big trades
        int32_t nVal_Stock = 0;
        int32_t nVal_Future = 0;
        float fVal_StockTurnover = 0;
    };
    struct MJCJ {  // dense trades
        int32_t nVal_Stock = 0;
        int32_t nVal_Future = 0;
    };
    struct JSZD {  // rapid moves
        int16_t iPeriod = 0;
        float fPercent = 0;
        int32_t nVal_Stock = 0;
        float fVal_StockTurnover = 0;
        int32_t nVal_Future = 0;
    };
    struct LXMMP {  // runs of active buys or sells
        int32_t nLxcs = 0;
        int32_t nVal_Stock = 0;
        int32_t nVal_Future = 0;
        float fVal_StockTurnover = 0;
    };

    // The signal-kind bit; 0 in an empty record.
    uint16_t wIndex = 0;
    // Empty for a kind other than 1, 2, 4 and 8.
    std::variant<std::monostate, DSCJ, MJCJ, JSZD, LXMMP> uTERMS;
};

using KQRadarTermTable = std::array<KQRadarTerm, 4>;

// Reads "RadarAlert.xml": root "terms", up to four "term" elements in document order (later ones are
// ignored). The file comes from the server, so it is read with no DTD, no entity substitution, no network
// and within a size bound; a document that declares a DTD is refused.
class KQRadarTermsReader {
public:
    static constexpr size_t kMaxFileSize = 1 << 20;
    static constexpr size_t kMaxDepth = 16;

    // Nothing when the text is no document of root "terms" or breaks a bound above.
    static std::optional<KQRadarTermTable> parse(std::string_view text);
    // Nothing when the file is missing, unreadable or larger than the bound, or its text does not parse.
    static std::optional<KQRadarTermTable> readFile(const std::filesystem::path& path);

    // The leading number of `text` after white space and an optional sign; 0 when there is none, the
    // limit of the range beyond it.
    static int32_t lenientInt(std::string_view text);
    static double lenientReal(std::string_view text);
};

}  // namespace kq
