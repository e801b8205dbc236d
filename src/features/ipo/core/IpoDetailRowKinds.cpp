/*
 * Tells the kinds of detail rows apart and works out the heights that need no font measuring. The
 * kind is read from the row's content: a link list and the use-of-proceeds row are known by their
 * localized name, a web address by how its value begins. fixedHeight() puts these tests together
 * and counts a list's names with linkNames().
 */
#include "features/ipo/core/IpoDetailRowKinds.h"

#include "platform/Bundle.h"

namespace kq {
namespace {

constexpr std::string_view kFullWidthComma = "，";

bool isTrimmed(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool startsWith(std::string_view text, std::string_view prefix) {
    // substr clamps the length, so a text shorter than the prefix simply compares unequal.
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::optional<std::string> IpoDetailRowKinds::listType(const std::optional<std::string>& name) {
    if (!name) return std::nullopt;
    if (*name == LocalizedString("NewStock_baojianren")) return "0";
    if (*name == LocalizedString("NewStock_chengxiaotuan")) return "1";
    if (*name == LocalizedString("账簿管理人")) return "2";
    return std::nullopt;
}

std::vector<std::string> IpoDetailRowKinds::linkNames(std::string_view value) {
    while (!value.empty() && isTrimmed(value.front()))
        value.remove_prefix(1);
    while (!value.empty() && isTrimmed(value.back()))
        value.remove_suffix(1);
    std::string joined;
    joined.reserve(value.size());
    // "A\nB，C" becomes "A,B,C". The full-width comma takes several bytes in UTF-8, so the index
    // moves on by its whole size; other bytes are copied one by one.
    for (size_t i = 0; i < value.size();) {
        if (value[i] == '\n') {
            joined += ',';
            ++i;
        } else if (startsWith(value.substr(i), kFullWidthComma)) {
            joined += ',';
            i += kFullWidthComma.size();
        } else {
            joined += value[i++];
        }
    }
    std::vector<std::string> names;
    size_t start = 0;
    for (size_t comma = joined.find(','); comma != std::string::npos; comma = joined.find(',', start)) {
        names.push_back(joined.substr(start, comma - start));
        start = comma + 1;
    }
    // The piece after the last comma is added even when empty, so there is at least one entry: ""
    // gives one empty name.
    names.push_back(joined.substr(start));
    return names;
}

bool IpoDetailRowKinds::isWebAddress(const std::optional<std::string>& value) {
    return value && (startsWith(*value, "http:") || startsWith(*value, "https:"));
}

bool IpoDetailRowKinds::isOpenableAddress(std::string_view address) {
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (address.size() > scheme.size()) {
            bool same = true;
            for (size_t i = 0; i < scheme.size() && same; ++i) {
                const char c = address[i];
                same = (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) == scheme[i];
            }
            if (same) return true;
        }
    }
    return false;
}

bool IpoDetailRowKinds::isUseOfProceeds(const std::optional<std::string>& name) {
    return name && *name == LocalizedString("NewStock_mjzjyt");
}

std::optional<int> IpoDetailRowKinds::fixedHeight(const ANewStockInstitutioninfoModel& row) {
    if (isWebAddress(row.value)) return kLineHeight;
    if (isUseOfProceeds(row.name)) return kLineHeight;
    // One name gives 20 + 2 = 22 and three give 3 * 20 + 2 = 62; a missing or empty value counts
    // as one name.
    if (listType(row.name)) {
        const size_t parts = linkNames(row.value.value_or(std::string())).size();
        if (parts < 2) return kLineHeight + kListPadding;
        return static_cast<int>(parts) * kLineHeight + kListPadding;
    }
    return std::nullopt;
}

std::string IpoDetailRowKinds::shownValue(const std::optional<std::string>& value) {
    return value && !value->empty() ? *value : std::string("--");
}

}  // namespace kq
