#include "foundation/OBCConvertor.h"

#include "platform/Bundle.h"
#include "platform/Log.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>

namespace kq {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool isSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Strict UTF-8 → UTF-16: overlong forms, encoded surrogates, values past U+10FFFF and cut sequences fail.
std::optional<std::u16string> toUtf16(std::string_view text) {
    std::u16string units;
    units.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            units.push_back(static_cast<char16_t>(lead));
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t codePoint = 0;
        char32_t minimum = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            codePoint = lead & 0x1F;
            minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            codePoint = lead & 0x0F;
            minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            codePoint = lead & 0x07;
            minimum = 0x10000;
        } else {
            return std::nullopt;
        }
        if (text.size() - i < length) {
            return std::nullopt;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            if (!isContinuation(byte)) {
                return std::nullopt;
            }
            codePoint = (codePoint << 6) | (byte & 0x3F);
        }
        if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return std::nullopt;
        }
        if (codePoint >= 0x10000) {
            const char32_t offset = codePoint - 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(codePoint));
        }
        i += length;
    }
    return units;
}

void appendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

// The units come from valid UTF-8 with only non-surrogate units replaced, so surrogates are always paired.
std::string toUtf8(const std::u16string& units) {
    std::string out;
    out.reserve(units.size() * 3);
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size()) {
            const char16_t low = units[i + 1];
            appendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00));
            ++i;
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace

const OBCConvertor& OBCConvertor::getInstance() {
    static const OBCConvertor instance = [] {
        const auto path = Bundle::pathForResource(kTableName, kTableExtension);
        if (!path) {
            KQ_LOG_WARN("OBCConvertor: no {}.{} among the resources; text stays unconverted", kTableName,
                        kTableExtension);
            return OBCConvertor();
        }
        return fromTableFile(*path);
    }();
    return instance;
}

OBCConvertor OBCConvertor::fromTableFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return OBCConvertor();
    }
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        return OBCConvertor();
    }
    return fromTableText(text);
}

OBCConvertor OBCConvertor::fromTableText(std::string_view utf8) {
    OBCConvertor convertor;
    // A byte-order mark is an encoding marker, not a unit of the first pair; counting it would shift every
    // pair of a table saved by an editor that adds one.
    if (utf8.starts_with(kUtf8ByteOrderMark)) {
        utf8.remove_prefix(kUtf8ByteOrderMark.size());
    }
    const auto units = toUtf16(utf8);
    if (!units) {
        KQ_LOG_WARN("OBCConvertor: the pair table is not valid UTF-8; text stays unconverted");
        return convertor;
    }
    for (std::size_t i = 0; i + 1 < units->size(); i += 2) {
        const char16_t traditional = (*units)[i];
        const char16_t simplified = (*units)[i + 1];
        // Halves of a character outside the basic plane still take their place in the pairing, but mapping
        // one half alone would leave broken text behind, so they never enter the maps.
        if (isSurrogate(traditional) || isSurrogate(simplified)) {
            continue;
        }
        convertor.m_st[simplified] = traditional;
        convertor.m_ts[traditional] = simplified;
    }
    return convertor;
}

std::string OBCConvertor::t2s(std::string_view text) const {
    return convert(m_ts, text);
}

std::string OBCConvertor::t2s(const char* text) const {
    return text ? convert(m_ts, text) : std::string();
}

std::string OBCConvertor::s2t(std::string_view text) const {
    return convert(m_st, text);
}

std::string OBCConvertor::s2t(const char* text) const {
    return text ? convert(m_st, text) : std::string();
}

std::string OBCConvertor::convert(const UnitMap& map, std::string_view text) {
    if (map.empty()) {
        return std::string(text);
    }
    auto units = toUtf16(text);
    if (!units) {
        return std::string(text);
    }
    for (char16_t& unit : *units) {
        const auto it = map.find(unit);
        if (it != map.end()) {
            unit = it->second;
        }
    }
    return toUtf8(*units);
}

}  // namespace kq
