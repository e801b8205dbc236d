/*
 * Splits an address into scheme, host, port and path, and reduces web addresses to an origin that
 * can be compared as text. split refuses what it cannot read clearly; originOf builds on it and
 * answers an empty text for anything but a plain http or https host. isTrusted compares origins
 * only, so path and query do not count.
 */
#include "http/WebAddress.h"

#include <algorithm>

namespace kq {

namespace {

constexpr int kLargestPort = 65535;
// Also bounds the sum in portOf: five digits reach 99999 at most, which fits an int.
constexpr size_t kMostPortDigits = 5;

// Changes A to Z only and does not depend on the locale.
char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](char c) { return lowerAscii(c); });
    return out;
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isSchemeText(std::string_view scheme) {
    return !scheme.empty() && isAsciiLetter(scheme.front()) &&
           std::all_of(scheme.begin(), scheme.end(), [](char c) {
               return isAsciiLetter(c) || isDigit(c) || c == '+' || c == '-' || c == '.';
           });
}

// Spaces and control characters: browsers drop some of them from inside an address, so the text checked
// would not be the address gone to.
bool hasControlOrSpace(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

std::optional<int> portOf(std::string_view digits) {
    if (digits.empty() || digits.size() > kMostPortDigits ||
        !std::all_of(digits.begin(), digits.end(), isDigit)) {
        return std::nullopt;
    }
    int port = 0;
    for (const char c : digits) {
        port = port * 10 + (c - '0');
    }
    // 65535 passes and 65536 does not.
    return port <= kLargestPort ? std::optional<int>(port) : std::nullopt;
}

// A host name of ASCII letters, digits and hyphens in non-empty labels, with no trailing dot.
bool isPlainHostName(std::string_view host) {
    // A dot at either end or two in a row would mean an empty label.
    if (host.empty() || host.front() == '.' || host.back() == '.' ||
        host.find("..") != std::string_view::npos) {
        return false;
    }
    // Brackets and colons fail here, so an IPv6 literal that split accepts still has no origin.
    return std::all_of(host.begin(), host.end(),
                       [](char c) { return isAsciiLetter(c) || isDigit(c) || c == '-' || c == '.'; });
}

int defaultPortOf(std::string_view scheme) {
    // originOf calls this after refusing other schemes, so 80 stands for http.
    return scheme == "https" ? 443 : 80;
}

}  // namespace

std::optional<WebAddress::Parts> WebAddress::split(std::string_view url) {
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos || !isSchemeText(url.substr(0, schemeEnd)) ||
        hasControlOrSpace(url)) {
        return std::nullopt;
    }
    Parts parts;
    parts.scheme = lowerAscii(url.substr(0, schemeEnd));
    const std::string_view rest = url.substr(schemeEnd + 3);
    // min turns npos into the length, so the position arithmetic for the path below also holds
    // when no delimiter is found.
    const size_t authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
    std::string_view authority = rest.substr(0, authorityEnd);
    const size_t pathEnd = std::min(rest.find_first_of("?#", authorityEnd), rest.size());
    parts.path = std::string(rest.substr(authorityEnd, pathEnd - authorityEnd));
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos) {
        parts.hasCredentials = true;
        authority.remove_prefix(at + 1);
    }
    // An IPv6 literal holds colons of its own: its port follows the closing bracket.
    const size_t hostEnd = authority.starts_with('[') ? authority.find(']') : 0;
    // An opening bracket without a closing one.
    if (hostEnd == std::string_view::npos) {
        return std::nullopt;
    }
    // For "[::1]:8080" the search starts at the bracket in position 4 and finds the colon at 5,
    // giving host "[::1]" and port 8080. Other hosts are searched from the start.
    const size_t colon = authority.find(':', hostEnd);
    parts.host = std::string(authority.substr(0, colon));
    if (colon != std::string_view::npos) {
        parts.port = portOf(authority.substr(colon + 1));
        if (!parts.port) {
            return std::nullopt;
        }
    }
    return parts;
}

std::string WebAddress::originOf(std::string_view url) {
    const auto parts = split(url);
    if (!parts || (parts->scheme != "https" && parts->scheme != "http") || parts->hasCredentials ||
        !isPlainHostName(parts->host)) {
        return {};
    }
    std::string origin = parts->scheme + "://" + lowerAscii(parts->host);
    if (parts->port && *parts->port != defaultPortOf(parts->scheme)) {
        origin += ':' + std::to_string(*parts->port);
    }
    return origin;
}

bool WebAddress::isTrusted(std::string_view url, const std::vector<std::string>& trusted) {
    const std::string asked = originOf(url);
    // The empty check comes first because an unreadable list entry also has an empty origin and
    // would otherwise match an unreadable address. Entries pass through originOf too, so their
    // letter case, path or default port makes no difference.
    return !asked.empty() && std::any_of(trusted.begin(), trusted.end(),
                                         [&](const std::string& one) { return originOf(one) == asked; });
}

}  // namespace kq
