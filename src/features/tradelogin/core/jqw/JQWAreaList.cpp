#include "features/tradelogin/core/jqw/JQWAreaList.h"

#include "platform/Bundle.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace kq {
namespace {

constexpr size_t kMinFields = 4;

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        parts.emplace_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

std::string_view trimLineBreaks(std::string_view text) {
    const auto isBreak = [](char c) { return c == '\n' || c == '\r'; };
    while (!text.empty() && isBreak(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBreak(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

JQWContentTableViewModel header(std::string_view key,
                                const std::function<std::string(std::string_view)>& localize) {
    JQWContentTableViewModel row;
    row.lString = localize ? localize(key) : std::string(key);
    row.lTextColor = std::string(JQWAreaList::kHeaderTextColor);
    row.bgColor = std::string(JQWAreaList::kHeaderBackground);
    return row;
}

}  // namespace

JQWAreaRows JQWAreaList::build(std::string_view resource,
                               const std::function<std::string(const std::string&)>& convertName,
                               const std::function<std::string(std::string_view)>& localize) {
    JQWAreaRows others{header(kHeaderOther, localize)};
    JQWAreaRows common;
    for (std::string line : split(trimLineBreaks(resource), '\n')) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        auto fields = split(line, '_');
        if (fields.size() < kMinFields) {
            continue;
        }
        JQWContentTableViewModel row;
        row.zoneCode = fields[0];
        row.rString = fields[1];
        row.lString = convertName ? convertName(fields[2]) : fields[2];
        const bool isCommon =
            std::find(kCommonCodes.begin(), kCommonCodes.end(), row.zoneCode) != kCommonCodes.end();
        (isCommon ? common : others).push_back(std::move(row));
    }
    JQWAreaRows rows{header(kHeaderCommon, localize)};
    for (const std::string_view code : kCommonCodes) {
        // A region listed twice stands once, where its first line puts it.
        const auto first =
            std::find_if(common.begin(), common.end(), [&](const auto& row) { return row.zoneCode == code; });
        if (first != common.end()) {
            rows.push_back(*first);
        }
    }
    rows.insert(rows.end(), std::make_move_iterator(others.begin()), std::make_move_iterator(others.end()));
    return rows;
}

std::optional<std::string> JQWAreaList::readResource() {
    const auto path = Bundle::pathForResource(kResourceName, kResourceType);
    if (!path) {
        return std::nullopt;
    }
    std::ifstream file(*path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::optional<int64_t> JQWAreaList::indexOfZoneCode(const JQWAreaRows& rows, std::string_view zoneCode) {
    const auto found =
        std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.zoneCode == zoneCode; });
    if (found == rows.end()) {
        return std::nullopt;
    }
    return static_cast<int64_t>(found - rows.begin());
}

bool JQWAreaList::isSelectable(const JQWAreaRows& rows, int64_t index) {
    return index >= 0 && index < static_cast<int64_t>(rows.size()) &&
           rows[static_cast<size_t>(index)].isRegion();
}

}  // namespace kq
