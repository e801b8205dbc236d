#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kq {

class ServerHost;

// The network button's signal icon and the server menu's quality word for a server's speed-test score.
struct NetworkSignal {
    struct Quality {
        std::string_view wordKey;  // "优", "良", "中", "差"
        int red = 0;
        int green = 0;
        int blue = 0;
    };

    // The menu's name column, in characters: wider for the delayed-quote list.
    static constexpr size_t kDelayedNameColumns = 16;
    static constexpr size_t kRealNameColumns = 10;

    // "4_charge" from 80, "3_charge" from 60, "2_charge" from 30, else "1_charge".
    static std::string_view imageOfScore(int32_t score);
    static Quality qualityOfScore(int32_t score);
    // The last speed test's total of a server; 0 without a server or a test.
    static int32_t scoreOfServer(const ServerHost* server);
    // The name padded with ideographic spaces to `columns` characters, unless the interface is English.
    static std::string paddedServerName(std::string_view name, uint64_t lang, size_t columns);
};

}  // namespace kq
