/*
 * Parses a group file image into item, fundamental and link records, binds them to each other and
 * serves look-ups from the result. readData takes the item and fundamental counts from the offset
 * table, reads items, then fundamentals, then links, and stores the finished set in m_data as its
 * last step. Fundamental i belongs to item i, and links go in order to the fundamentals flagged
 * for one, so positions in the lists must not shift. A look-up loads m_data once and works on that
 * set; a refused load leaves the earlier set in place.
 */
#include "marketdata/reference/CGroupFile.h"

#include "marketdata/model/records/ReportBase.h"
#include "marketdata/reference/ReferenceFile.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace kq {

namespace {

// The offset table: u16 length, u16 section count, then 50 × (i32 offset, i32 length).
constexpr size_t kSectionsOffset = 4;
constexpr size_t kSectionEntrySize = 8;
constexpr size_t kItemSection = 0;
constexpr size_t kFundSection = 1;
constexpr size_t kLinkSection = 2;
constexpr int kCodeWidth = 5;

int32_t sectionLength(ByteView offsetTable, size_t section) {
    // An entry is offset, then length: for section 1 the offset is at byte 12 of the table and the
    // length at byte 16.
    return ReferenceFile::load<int32_t>(offsetTable, kSectionsOffset + section * kSectionEntrySize + 4);
}

// Offset 0 marks a section as absent, whatever its length says. The division drops a partial
// record at the end: 130 bytes of 60-byte fundamentals count as 2.
int64_t countOf(ByteView offsetTable, size_t section, int32_t recordSize) {
    if (CGroupFile::sectionOffset(offsetTable, section) == 0) {
        return 0;
    }
    // A negative length is a corrupt table: no records.
    return std::max<int32_t>(sectionLength(offsetTable, section), 0) / recordSize;
}

}  // namespace

int64_t CGroupFile::sectionOffset(ByteView offsetTable, size_t section) {
    return ReferenceFile::load<int32_t>(offsetTable, kSectionsOffset + section * kSectionEntrySize);
}

int64_t CGroupFile::itemsTotal(ByteView offsetTable) {
    return countOf(offsetTable, kItemSection, CItem::kSize);
}

int64_t CGroupFile::fundsTotal(ByteView offsetTable) {
    return countOf(offsetTable, kFundSection, CFundamental::kSize);
}

void CGroupFile::readData(ByteView data) {
    if (data.size() < kItemsOffset) {
        return;
    }
    const ByteView offsetTable = data.subspan(kHeaderSize, kOffsetTableSize);
    const int64_t itemCount = itemsTotal(offsetTable);
    const int64_t fundCount = fundsTotal(offsetTable);
    // Records that do not fit are still counted, but a table announcing more records than the whole image
    // could hold is corrupt: refusing it keeps a damaged file from making us allocate without bound.
    if (!ReferenceFile::fits(0, itemCount * CItem::kSize, data.size()) ||
        !ReferenceFile::fits(0, fundCount * CFundamental::kSize, data.size())) {
        return;
    }

    auto next = std::make_shared<Data>();
    std::copy_n(data.begin(), kHeaderSize, next->m_Header.begin());
    std::copy_n(offsetTable.begin(), kOffsetTableSize, next->m_Offset.begin());

    // Items start at the fixed byte 576 (128 + 448); their offset in the table only tells whether
    // there are any.
    int64_t position = kItemsOffset;
    std::vector<std::shared_ptr<CItem>> items;
    items.reserve(static_cast<size_t>(itemCount));
    next->itemCodes.reserve(static_cast<size_t>(itemCount));
    next->itemMap.reserve(std::max<size_t>(128, static_cast<size_t>(itemCount)));
    for (int64_t i = 0; i < itemCount; ++i) {
        auto item = std::make_shared<CItem>();
        item->readData(data, position);
        position += item->getDataBufSize();
        std::string code = item->stockCode();
        next->itemCodes.push_back(code);
        // A later item with the same code replaces the entry.
        next->itemMap.insert_or_assign(code, GroupFileKey::itemWithStockCode(code, item, i));
        items.push_back(std::move(item));
    }

    // Counted by the layout's sizes: a record that does not fit reads as an empty one of no size.
    next->extent = kItemsOffset + itemCount * CItem::kSize;
    position = sectionOffset(offsetTable, kFundSection);
    std::vector<std::shared_ptr<CFundamental>> funds;
    funds.reserve(static_cast<size_t>(fundCount));
    for (int64_t i = 0; i < fundCount; ++i) {
        auto fund = std::make_shared<CFundamental>();
        fund->readData(data, position);
        // A fundamental that does not fit adds 0, so the position stays and the later ones do not
        // fit either. They are stored all the same, which keeps index i in step with item i.
        position += fund->getDataBufSize();
        funds.push_back(std::move(fund));
    }
    if (fundCount > 0) {
        // Three fundamentals at offset 1000 end at 1000 + 3 × 60 = 1180; the section that reaches
        // furthest decides.
        next->extent = std::max(next->extent,
                                sectionOffset(offsetTable, kFundSection) + fundCount * CFundamental::kSize);
    }

    // Links have no single size to divide a section length by, so their number comes from the
    // fundamentals flagged for one.
    const auto linkCount = sectionOffset(offsetTable, kLinkSection) == 0
                               ? 0
                               : std::count_if(funds.begin(), funds.end(), [](const auto& fund) {
                                     return fund->GetStyle(CFundamental::kStyleHasLink);
                                 });
    std::vector<std::shared_ptr<CWarrantLink>> links;
    links.reserve(static_cast<size_t>(linkCount));
    for (int64_t i = 0; i < linkCount; ++i) {
        links.push_back(std::make_shared<CWarrantLink>());
    }
    if (linkCount > 0) {
        // The basket flag decides the size of a link's entries, so binding comes before reading.
        SetBindingInfo(items, funds, links);
    }
    position = sectionOffset(offsetTable, kLinkSection);
    for (auto& link : links) {
        if (!link->readFile(data, position)) {
            // A link that does not fit is left empty: the image ends inside it.
            next->extent = std::max(next->extent, static_cast<int64_t>(data.size()));
        }
        const int32_t owner = link->m_nBindFundAddr();
        if (owner >= 0 && static_cast<size_t>(owner) < items.size()) {
            auto& head = link->getWarrantLink();
            // The link's first 8 bytes receive the code of the item that owns it, which
            // stockCodeOfWarrant reads back later. The zero in the last byte leaves at most 7
            // bytes of code.
            std::copy_n(items[static_cast<size_t>(owner)]->getItem().begin(), 8, head.begin());
            head[7] = 0;
        }
        link->setCorrStockCode(link->getCorrStockCode());
        if (link->isWarrantCorrStock()) {
            next->warrantCorrStock.push_back(CorrStock{link->CorrStockCode(), *link->warrantStockCodes()});
        }
        if (link->isBullBearCorrStock()) {
            next->bullBealCorrStock.push_back(CorrStock{link->CorrStockCode(), *link->bullBearStockCodes()});
        }
        next->extent = std::max(next->extent, position + link->getDataSize());
        position += link->getDataSize();
    }

    next->m_pItemBuf.emplace(items.begin(), items.end());
    next->m_pFunBuf.emplace(funds.begin(), funds.end());
    next->m_pWarrantLink.emplace(links.begin(), links.end());
    m_data.store(std::move(next));
}

std::optional<std::string> CGroupFile::whyNotWhole(ByteView data) {
    if (data.size() < kItemsOffset) {
        return "shorter than the header and offset table";
    }
    CGroupFile file;
    file.readData(data);
    // The size was checked above, so a null snapshot here can only mean that readData refused the
    // counts.
    const auto read = file.snapshot();
    if (!read) {
        return "record counts that the file cannot hold";
    }
    // The readers take a record only when it ends before the last byte.
    if (read->extent >= static_cast<int64_t>(data.size())) {
        return "records end at byte " + std::to_string(read->extent) + " of " + std::to_string(data.size());
    }
    return std::nullopt;
}

void CGroupFile::clean() {
    const auto current = m_data.load();
    // The lists stay unset, so look-ups find nothing, while CalItemsTotal and CalFundsTotal go on
    // giving the counts of the kept offset table.
    auto next = std::make_shared<Data>();
    if (current) {
        next->m_Header = current->m_Header;
        next->m_Offset = current->m_Offset;
        next->itemCodes = current->itemCodes;
    }
    m_data.store(std::move(next));
}

void CGroupFile::SetBindingInfo(const std::vector<std::shared_ptr<CItem>>& items,
                                std::vector<std::shared_ptr<CFundamental>>& funds,
                                std::vector<std::shared_ptr<CWarrantLink>>& links) {
    // k is the next free link and j the shared index of item and fundamental. If fundamentals 0
    // and 2 are flagged, fundamental 0 gets link 0, fundamental 2 gets link 1, and link 1 points
    // back to 2.
    size_t k = 0;
    for (size_t j = 0; j < funds.size(); ++j) {
        auto& fund = *funds[j];
        fund.setM_nBindWarLinkAddr(-1);
        if (!fund.GetStyle(CFundamental::kStyleHasLink) || k >= links.size()) {
            continue;
        }
        fund.setM_nBindWarLinkAddr(static_cast<int32_t>(k));
        links[k]->setM_nBindFundAddr(static_cast<int32_t>(j));
        links[k]->setM_bBasketWarrant(false);
        // The file's security type 2 is a warrant.
        if (j < items.size() && items[j]->securityType() == 2 &&
            fund.GetStyle(CFundamental::kStyleBasketWarrant)) {
            links[k]->setM_bBasketWarrant(true);
        }
        ++k;
    }
}

// When the file has a code more than once, this gives the index of the last such item, since the
// map keeps the latest entry.
int64_t CGroupFile::find(const Data& data, std::string_view code) {
    if (code.empty() || !data.m_pItemBuf || data.m_pItemBuf->empty()) {
        return -1;
    }
    const auto found = data.itemMap.find(std::string(code));
    return found == data.itemMap.end() ? -1 : found->second.index;
}

// The index fits the set loaded during this call. GetFund loads the set anew, so a caller who
// needs an item and its fundamental together should take both from one snapshot().
int64_t CGroupFile::FindItem(std::string_view code) const {
    const auto data = m_data.load();
    return data ? find(*data, code) : -1;
}

std::shared_ptr<const CItem> CGroupFile::FindItem2(std::string_view code) const {
    const auto data = m_data.load();
    if (!data) {
        return nullptr;
    }
    // Search and access use the same set, so the index cannot come from one load and the list from
    // another.
    const int64_t index = find(*data, code);
    return index < 0 ? nullptr : (*data->m_pItemBuf)[static_cast<size_t>(index)];
}

std::string CGroupFile::codeOfNumber(int64_t number) {
    char text[32];
    // The width is a minimum: 700 gives E00700 and 123456 gives E123456. Even the longest 64-bit
    // number fits into the 32 bytes.
    std::snprintf(text, sizeof(text), "E%0*lld", kCodeWidth, static_cast<long long>(number));
    return text;
}

int64_t CGroupFile::FindItemWithNid(int64_t number) const {
    if (number < 0 || number == INT64_MAX) {
        return -1;
    }
    return FindItem(codeOfNumber(number));
}

std::shared_ptr<const CItem> CGroupFile::FindItemWithNid2(int64_t number) const {
    if (number < 0 || number == INT64_MAX) {
        return nullptr;
    }
    return FindItem2(codeOfNumber(number));
}

int64_t CGroupFile::findMatch(const Data& data, std::string_view code) {
    if (code.empty() || !data.m_pItemBuf || data.m_pItemBuf->empty()) {
        return -1;
    }
    if (const int64_t exact = find(data, code); exact >= 0) {
        return exact;
    }
    // The zero filling lets short codes take part in the 8-byte comparison: 0070 sorts before
    // 00700. A longer code is cut to 8 bytes.
    std::array<uint8_t, 8> wanted{};
    const std::string bare = ReportBase::getRemovePrefixStockCode(code);
    std::copy_n(bare.begin(), std::min(bare.size(), wanted.size()), wanted.begin());
    const auto& items = *data.m_pItemBuf;
    // Takes the first hit in file order, so it is the nearest code above only if the file is
    // sorted by code. With 00700 and 00702 in the list, 00701 gives the index of 00702.
    for (size_t i = 0; i < items.size(); ++i) {
        if (std::memcmp(items[i]->getItem().data(), wanted.data(), wanted.size()) >= 0) {
            return static_cast<int64_t>(i);
        }
    }
    return static_cast<int64_t>(items.size()) - 1;
}

int64_t CGroupFile::FindMatchItem(std::string_view code) const {
    const auto data = m_data.load();
    return data ? findMatch(*data, code) : -1;
}

std::shared_ptr<const CItem> CGroupFile::FindMatchItem2(std::string_view code) const {
    const auto data = m_data.load();
    if (!data) {
        return nullptr;
    }
    const int64_t index = findMatch(*data, code);
    return index < 0 ? nullptr : (*data->m_pItemBuf)[static_cast<size_t>(index)];
}

std::shared_ptr<const CFundamental> CGroupFile::GetFund(int64_t index) const {
    const auto data = m_data.load();
    // The cast turns a negative index into a huge unsigned number, so the one comparison with the
    // size refuses it as well.
    if (!data || !data->m_pFunBuf || data->m_pFunBuf->empty() ||
        static_cast<uint64_t>(index) >= data->m_pFunBuf->size()) {
        return nullptr;
    }
    return (*data->m_pFunBuf)[static_cast<size_t>(index)];
}

int32_t CGroupFile::GetWarrant(const CFundamental* fundamental) const {
    if (!fundamental) {
        return -1;
    }
    // The fundamental may belong to an earlier set, so its address is checked against the present
    // link count, which walks the fundamentals on each call.
    const int32_t link = fundamental->m_nBindWarLinkAddr();
    return link >= 0 && link < CalWarrantLinksTotal() ? link : -1;
}

bool CGroupFile::IsBasketWarrant(int32_t index) const {
    const auto fund = GetFund(index);
    return index >= 0 && fund && fund->GetStyle(CFundamental::kStyleBasketWarrant);
}

std::optional<std::vector<std::string>> CGroupFile::corrStockOfCode(std::string_view code,
                                                                    bool bullBear) const {
    const auto data = m_data.load();
    if (code.empty() || !data) {
        return std::nullopt;
    }
    const auto& list = bullBear ? data->bullBealCorrStock : data->warrantCorrStock;
    // readData adds one entry per link, so if several carry the same code the first one answers.
    // An unknown code gives nothing rather than an empty list.
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const CorrStock& corr) { return corr.stockCode == code; });
    if (found == list.end()) {
        return std::nullopt;
    }
    return found->itemsArray;
}

std::string CGroupFile::stockCodeOfWarrant(const CWarrantLink& link) {
    const auto head = ByteView(link.getWarrantLink()).first(8);
    const auto zero = std::find(head.begin(), head.end(), uint8_t{0});
    return TextCodec::decode(head.first(static_cast<size_t>(zero - head.begin())), TextEncoding::UTF8)
        .value_or("");
}

int32_t CGroupFile::CalItemsTotal() const {
    const auto data = m_data.load();
    // Taken from the table, so records that did not fit are included.
    return data ? static_cast<int32_t>(itemsTotal(data->m_Offset)) : 0;
}

int32_t CGroupFile::CalFundsTotal() const {
    const auto data = m_data.load();
    return data ? static_cast<int32_t>(fundsTotal(data->m_Offset)) : 0;
}

int32_t CGroupFile::CalWarrantLinksTotal() const {
    const auto data = m_data.load();
    if (!data || !data->m_pFunBuf || sectionOffset(data->m_Offset, kLinkSection) == 0) {
        return 0;
    }
    // The same rule as linkCount in readData, so the result equals the size of m_pWarrantLink.
    return static_cast<int32_t>(
        std::count_if(data->m_pFunBuf->begin(), data->m_pFunBuf->end(),
                      [](const auto& fund) { return fund->GetStyle(CFundamental::kStyleHasLink); }));
}

}  // namespace kq
