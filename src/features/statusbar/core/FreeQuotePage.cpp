/*
 * Builds the page address by joining base, path and query, passing both user values through
 * percentEncoded so that they can't end or split the query.
 */
#include "features/statusbar/core/FreeQuotePage.h"

namespace kq {

std::string FreeQuotePage::percentEncoded(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : value) {
        // Plain char may be signed; without the cast a byte above 0x7F could give a negative index
        // into kHex.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                           byte == '~';
        if (plain) {
            encoded += c;
        } else {
            // One escape for each byte: "&" (0x26) becomes "%26", and a three-byte UTF-8 character
            // becomes three escapes.
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

std::string FreeQuotePage::url(std::string_view base, std::string_view userId, std::string_view accountName) {
    // Drops every trailing slash, because kPath starts with one.
    while (!base.empty() && base.back() == '/') {
        base.remove_suffix(1);
    }
    return std::string(base) + std::string(kPath) + "?userid=" + percentEncoded(userId) +
           "&userName=" + percentEncoded(accountName) + "&lang=0";
}

}  // namespace kq
