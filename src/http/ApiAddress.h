#pragma once

#include <string>
#include <string_view>

namespace kq {

// Joins a server's base address and an operation's path with exactly one "/": some paths are written with a
// leading slash and some without, and a base address may end with one.
class ApiAddress {
public:
    static std::string join(std::string_view base, std::string_view path) {
        const size_t scheme = base.find("://");
        const size_t keep = scheme == std::string_view::npos ? 0 : scheme + 3;
        while (base.size() > keep && base.back() == '/')
            base.remove_suffix(1);
        while (!path.empty() && path.front() == '/')
            path.remove_prefix(1);
        std::string address(base);
        address += '/';
        address += path;
        return address;
    }

    // The origin of a host setting's pages: "https://" and the host, or the setting as it stands when it
    // names a plain-HTTP address on the loopback (a local run's own server, which a browser opens without a
    // certificate of its own); a plain address elsewhere is taken over HTTPS.
    static std::string webOrigin(std::string_view hostSetting) {
        constexpr std::string_view kPlain = "http://";
        constexpr std::string_view kSecure = "https://";
        while (!hostSetting.empty() && hostSetting.back() == '/')
            hostSetting.remove_suffix(1);
        if (hostSetting.starts_with(kSecure)) return std::string(hostSetting);
        if (!hostSetting.starts_with(kPlain)) return std::string(kSecure) + std::string(hostSetting);
        const std::string_view rest = hostSetting.substr(kPlain.size());
        const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
        // The name alone or with a port: "127.0.0.1:80@elsewhere" names another host.
        const auto named = [host](std::string_view name) {
            if (host == name) return true;
            if (!host.starts_with(name) || host[name.size()] != ':') return false;
            const std::string_view port = host.substr(name.size() + 1);
            return !port.empty() && port.find_first_not_of("0123456789") == std::string_view::npos;
        };
        const bool loopback = named("127.0.0.1") || named("localhost") || named("[::1]");
        return (loopback ? std::string(kPlain) : std::string(kSecure)) + std::string(rest);
    }

    // An http or https address with a host: the only addresses a server may have the terminal open or load
    // (never "file:", "javascript:" or a custom scheme).
    static bool isWebAddress(std::string_view address) {
        const auto startsWith = [&](std::string_view scheme) {
            if (address.size() < scheme.size()) return false;
            for (size_t i = 0; i < scheme.size(); ++i) {
                const char c = address[i];
                const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
                if (lower != scheme[i]) return false;
            }
            return true;
        };
        size_t hostAt = 0;
        if (startsWith("https://")) {
            hostAt = 8;
        } else if (startsWith("http://")) {
            hostAt = 7;
        } else {
            return false;
        }
        if (hostAt >= address.size()) return false;
        const char first = address[hostAt];
        return first != '/' && first != '?' && first != '#' && first != ':' && first != '@';
    }
};

}  // namespace kq
