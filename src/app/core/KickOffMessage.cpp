/*
 * Turns a kick-off notification into display text, with no state kept between calls. The record is
 * first brought into one byte vector whatever JSON form it came in, then a fixed-offset text field
 * is cut out of it, matched against a small table and put into the localized format. A record that
 * can't be read travels as nullopt and ends in the fallback terminal name, so the warning still
 * has a text. In English the record is not looked at.
 */
#include "app/core/KickOffMessage.h"
#include "foundation/JsonNumber.h"

#include "foundation/AppSetting.h"
#include "platform/Bundle.h"

#include <array>
#include <utility>
#include <vector>

namespace kq {

namespace {

// Terminal type → its name, and whether the name is a word to localize.
struct TerminalName {
    std::string_view type;
    std::string_view name;
    bool localized;
};

constexpr std::array<TerminalName, 6> kTerminalNames{{
    {"ClientMac", "Mac", false},
    {"Mobile", "手机", true},
    {"Trading", "交易", true},
    {"QELNBS", "期货", true},
    {"QELPRO", "PC", false},
    {"web", "Web", false},
}};

std::optional<std::vector<uint8_t>> recordBytes(const nlohmann::json& info) {
    if (info.is_binary()) {
        const auto& binary = info.get_binary();
        return std::vector<uint8_t>(binary.begin(), binary.end());
    }
    if (info.is_string()) {
        const auto& text = info.get_ref<const std::string&>();
        return std::vector<uint8_t>(text.begin(), text.end());
    }
    if (info.is_array()) {
        std::vector<uint8_t> bytes;
        for (const auto& value : info) {
            // One bad element refuses the whole array: skipping it would shift every later byte
            // off its fixed offset. The integer test also turns away a float such as 3.0. An empty
            // array gives an empty vector, which the size check in terminalType() refuses.
            const auto byte = JsonNumber::of<uint8_t>(value, JsonNumber::Text::kRefused);
            if (!value.is_number_integer() || !byte) {
                return std::nullopt;
            }
            bytes.push_back(*byte);
        }
        return bytes;
    }
    return std::nullopt;
}

bool isUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i]);
        size_t length = 0;
        uint32_t point = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            point = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            point = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            point = lead & 0x07;
        } else {
            return false;
        }
        // A character cut by the end of the field refuses the whole text, not just its tail.
        if (i + length > text.size()) {
            return false;
        }
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            point = (point << 6) | (next & 0x3F);
        }
        // Indexed by sequence length, so slots 0 and 1 are never read. The smallest value per
        // length refuses overlong forms: C0 AF decodes to 0x2F, below 0x80.
        constexpr std::array<uint32_t, 5> kSmallest{0, 0, 0x80, 0x800, 0x10000};
        if (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

}  // namespace

std::optional<std::string> KickOffMessage::terminalType(const nlohmann::json& userInfo) {
    if (!userInfo.is_object() || !userInfo.contains(kInfoKey)) {
        return std::nullopt;
    }
    const auto bytes = recordBytes(userInfo.at(std::string(kInfoKey)));
    if (!bytes || bytes->size() <= kTerminalTypeOffset) {
        return std::nullopt;
    }
    // The field covers bytes 102 to 121. A shorter record is still read as far as it goes: 110
    // bytes give at most 8 characters.
    const size_t end = std::min(bytes->size(), kTerminalTypeOffset + kTerminalTypeSize);
    std::string type;
    for (size_t i = kTerminalTypeOffset; i < end && (*bytes)[i] != 0; ++i) {
        type.push_back(static_cast<char>((*bytes)[i]));
    }
    if (!isUtf8(type)) {
        return std::nullopt;
    }
    return type;
}

std::string KickOffMessage::terminalName(const std::optional<std::string>& type) {
    if (type) {
        for (const auto& entry : kTerminalNames) {
            // The match is exact, case included. An empty type, from a field that starts with
            // zero, matches no row and gets the fallback like nullopt.
            if (entry.type == *type) {
                return entry.localized ? LocalizedString(entry.name) : std::string(entry.name);
            }
        }
    }
    return LocalizedString(kOtherTerminalKey);
}

std::string KickOffMessage::message(const nlohmann::json& userInfo, uint64_t lang) {
    if (lang == AppSetting::kLangEnglish) {
        return LocalizedString(kEnglishMessageKey);
    }
    std::string format = LocalizedString(kMessageFormatKey);
    const std::string name = terminalName(terminalType(userInfo));
    // A localized format without the placeholder is returned as it stands.
    if (const size_t at = format.find("%@"); at != std::string::npos) {
        format.replace(at, 2, name);
    }
    return format;
}

}  // namespace kq
