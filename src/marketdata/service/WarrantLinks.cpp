#include "marketdata/service/WarrantLinks.h"

#include "marketdata/reference/CGroupFile.h"

namespace kq {

namespace {

const CorrStock* firstLinkOf(const CGroupFile* group, std::string_view stockCode, bool bull,
                             std::shared_ptr<const CGroupFile::Data>& data) {
    if (!group || stockCode.empty()) {
        return nullptr;
    }
    data = group->snapshot();
    if (!data) {
        return nullptr;
    }
    for (const CorrStock& link : bull ? data->bullBealCorrStock : data->warrantCorrStock) {
        if (link.stockCode == stockCode) {
            return &link;
        }
    }
    return nullptr;
}

}  // namespace

std::optional<std::vector<std::string>> WarrantLinks::itemCodesOfWarrantWithStockCode(
    const CGroupFile* group, std::string_view stockCode, bool bull) {
    std::shared_ptr<const CGroupFile::Data> data;
    const CorrStock* link = firstLinkOf(group, stockCode, bull, data);
    return link ? std::optional<std::vector<std::string>>(link->itemsArray) : std::nullopt;
}

size_t WarrantLinks::numberOfWarrantWithStockCode(const CGroupFile* group, std::string_view stockCode,
                                                  bool bull) {
    std::shared_ptr<const CGroupFile::Data> data;
    const CorrStock* link = firstLinkOf(group, stockCode, bull, data);
    return link ? link->itemsArray.size() : 0;
}

bool WarrantLinks::hasWarrant(const CGroupFile* group, std::string_view stockCode) {
    std::shared_ptr<const CGroupFile::Data> data;
    return firstLinkOf(group, stockCode, false, data) != nullptr;
}

bool WarrantLinks::hasBullBear(const CGroupFile* group, std::string_view stockCode) {
    std::shared_ptr<const CGroupFile::Data> data;
    return firstLinkOf(group, stockCode, true, data) != nullptr;
}

}  // namespace kq
