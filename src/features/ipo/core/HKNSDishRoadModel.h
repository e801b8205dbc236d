#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kq {

// One tally of new listings: how many rose, fell and stayed flat by one change, and the break-issue rate,
// the share of those that fell, written "12.50%".
struct HKNSDishRoadModel {
    static constexpr std::string_view kNoRate = "0.00%";

    int64_t up = 0;
    int64_t down = 0;
    int64_t flat = 0;
    std::string pofa{kNoRate};

    // Above 0 rises, below 0 falls, anything else (0, not a number) is flat.
    void count(double change);
    // `down` ÷ `total` × 100 with two decimals and a percent sign; kNoRate without a total.
    void setRateOfTotal(int64_t total);

    // The first `count` characters (code points) of a text, the whole text when shorter.
    static std::string prefixChars(std::string_view text, size_t count);
    // The bytes those characters take, and how many characters they are (at most `count`).
    static size_t prefixBytes(std::string_view text, size_t count, size_t* chars = nullptr);
    // The as-of date of a reply: "EndDate" cut to its first ten characters when longer, every "-" made
    // "/"; absent when the reply has no "EndDate" text.
    static std::optional<std::string> deadlineOfReply(const nlohmann::json& reply);
};

}  // namespace kq
