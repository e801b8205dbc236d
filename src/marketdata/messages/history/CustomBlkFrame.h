#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Bytes.h"

namespace kq {

// The custom-block frames' common ground. Every watchlist-group frame, request or reply, starts with the
// same 40-byte head: int32 length, int16 type, int32 session number, char[30] UTF-8 passport.
class CustomBlkFrame {
public:
    static constexpr size_t kHeadSize = 40;
    static constexpr size_t kPassportOffset = 10;
    static constexpr size_t kPassportWidth = 30;
    static constexpr size_t kGroupNameWidth = 64;

    // A whole frame: the head with length 40 + body, then `body`. A passport that does not fit is cut
    // before the character that would cross the field's end.
    static Bytes frame(int16_t type, int32_t session, std::string_view passport, ByteView body = {});


    // Code texts travel joined with ","; every separator splits, so "a,b," gives "a", "b" and "".
    static std::vector<std::string> splitCodes(std::string_view text);
    static std::string joinCodes(const std::vector<std::string>& codes);
};

}  // namespace kq
