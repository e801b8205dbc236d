#include "platform/MachineIdentity.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <cctype>
#include <fstream>

namespace kq {

namespace {

// Our application's key for derived ids. Changing it changes every installation's device
// identifier, so it stays as it is.
constexpr std::string_view kHardwareAppId = "9aa265a922464771bb2f22aec1fcec02";
// A real machine-id file is 33 bytes; anything much longer is not one.
constexpr std::streamsize kMaxFileSize = 256;

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isHexId(std::string_view id) {
    if (id.size() != 32) return false;
    for (char c : id) {
        if (hexValue(c) < 0) return false;
    }
    return true;
}

std::array<unsigned char, 16> idBytes(std::string_view hexId) {
    std::array<unsigned char, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<unsigned char>(hexValue(hexId[2 * i]) * 16 + hexValue(hexId[2 * i + 1]));
    }
    return bytes;
}

}  // namespace

std::vector<std::string> MachineIdentity::defaultPaths() {
    return {"/etc/machine-id", "/var/lib/dbus/machine-id"};
}

std::string MachineIdentity::machineId() {
    return machineIdFromPaths(defaultPaths());
}

std::string MachineIdentity::machineIdFromPaths(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        std::ifstream in(path, std::ios::binary);
        if (!in) continue;
        std::string content(static_cast<size_t>(kMaxFileSize), '\0');
        in.read(content.data(), kMaxFileSize);
        content.resize(static_cast<size_t>(in.gcount()));
        std::string id = parseMachineId(content);
        if (!id.empty()) return id;
    }
    return {};
}

std::string MachineIdentity::hardwareUUID() {
    return hardwareUUIDFromPaths(defaultPaths());
}

std::string MachineIdentity::hardwareUUIDFromPaths(const std::vector<std::string>& paths) {
    const std::string id = machineIdFromPaths(paths);
    return id.empty() ? std::string() : appSpecificUUID(id, kHardwareAppId);
}

std::string MachineIdentity::parseMachineId(std::string_view content) {
    const size_t first = content.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const size_t last = content.find_last_not_of(" \t\r\n");
    const std::string_view id = content.substr(first, last - first + 1);
    if (!isHexId(id) || id.find_first_not_of('0') == std::string_view::npos) return {};
    std::string lower(id);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::string MachineIdentity::formatAsUUID(std::string_view hexId) {
    if (!isHexId(hexId)) return {};
    std::string out;
    out.reserve(36);
    for (size_t i = 0; i < hexId.size(); ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) out.push_back('-');
        out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(hexId[i]))));
    }
    return out;
}

std::string MachineIdentity::appSpecificUUID(std::string_view machineId, std::string_view appId) {
    if (!isHexId(machineId) || !isHexId(appId)) return {};
    const auto key = idBytes(machineId);
    const auto message = idBytes(appId);
    std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
    unsigned int macSize = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), message.data(), message.size(),
              mac.data(), &macSize) ||
        macSize < 16) {
        return {};
    }
    mac[6] = static_cast<unsigned char>((mac[6] & 0x0f) | 0x40);
    mac[8] = static_cast<unsigned char>((mac[8] & 0x3f) | 0x80);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (size_t i = 0; i < 16; ++i) {
        hex.push_back(kDigits[mac[i] >> 4]);
        hex.push_back(kDigits[mac[i] & 15]);
    }
    return formatAsUUID(hex);
}

}  // namespace kq
