#pragma once

#include "features/boards/core/KQQiZhiModel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

// The board's two server files: "FuturesList.txt" (one section "Item<n>" a product, read from 1 until the
// first missing number: "Name_GB", "MainItem" and any other key a contract month "code,yyyymm") and the
// night session of "EmbedWeb.ini" (section "AFHT", "BEGIN" and "END" as HHMM).
class FuturesListFile {
public:
    // Bounds on what a server file can make the board hold: a longer list is cut, never read on.
    static constexpr int kMaxProducts = 32;
    static constexpr size_t kMaxMonths = 48;

    // Titles by the interface language `lang`: 2 traditional (converted), 3 English ("HSI" for "恒指期货",
    // else the string table's text), otherwise the name as written. Nothing when the file is missing or
    // does not parse.
    static std::optional<std::vector<std::shared_ptr<KQQiZhiModel>>> readProducts(const std::string& path,
                                                                                  uint64_t lang);
    struct NightSession {
        int32_t begin = 0;  // HHMMSS
        int32_t end = 0;
    };
    static std::optional<NightSession> readNightSession(const std::string& path);
    // A contract trades at night when it has two sessions or more and the last one is the night session.
    static bool tradesAtNight(const std::vector<std::pair<int32_t, int32_t>>& sessions,
                              const NightSession& night);
};

}  // namespace kq
