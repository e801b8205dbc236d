/*
 * Sorts changes into three counts, writes the falling share as text, and cuts UTF-8 text for the
 * dates. The rate does not follow later counting, so setRateOfTotal belongs after the last count.
 */
#include "features/ipo/core/HKNSDishRoadModel.h"

#include <fmt/format.h>

#include <algorithm>

namespace kq {

void HKNSDishRoadModel::count(double change) {
    if (change > 0)
        ++up;
    else if (change < 0)
        ++down;
    else
        ++flat;
}

void HKNSDishRoadModel::setRateOfTotal(int64_t total) {
    if (total <= 0) {
        pofa = std::string(kNoRate);
        return;
    }
    // With 1 down out of 3 this writes "33.33%".
    pofa = fmt::format("{:.2f}%", static_cast<double>(down) / static_cast<double>(total) * 100.0);
}

size_t HKNSDishRoadModel::prefixBytes(std::string_view text, size_t count, size_t* chars) {
    size_t end = 0;
    size_t taken = 0;
    for (; end < text.size() && taken < count; ++taken) {
        // The first byte is taken whatever it is, so the loop moves on even at a stray
        // continuation byte.
        ++end;
        // Continuation bytes of UTF-8 belong to the character before them.
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
    }
    // The character count lets a caller tell a full prefix from a text that ran out early.
    if (chars) *chars = taken;
    return end;
}

std::string HKNSDishRoadModel::prefixChars(std::string_view text, size_t count) {
    return std::string(text.substr(0, prefixBytes(text, count)));
}

std::optional<std::string> HKNSDishRoadModel::deadlineOfReply(const nlohmann::json& reply) {
    if (!reply.is_object()) return std::nullopt;
    const auto it = reply.find("EndDate");
    if (it == reply.end() || !it->is_string()) return std::nullopt;
    std::string deadline = prefixChars(it->get_ref<const std::string&>(), 10);
    std::replace(deadline.begin(), deadline.end(), '-', '/');
    return deadline;
}

}  // namespace kq
