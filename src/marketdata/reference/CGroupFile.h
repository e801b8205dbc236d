#pragma once

#include "marketdata/reference/CFundamental.h"
#include "marketdata/reference/CItem.h"
#include "marketdata/reference/CWarrantLink.h"
#include "platform/Bytes.h"
#include "marketdata/reference/SnapshotSlot.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kq {

// An item of the group file under its code, with its index in the item list. The item reads as nothing
// once the load that made it is gone.
struct GroupFileKey {
    std::string stockCode;
    std::weak_ptr<const CItem> item;
    int64_t index = -1;

    static GroupFileKey itemWithStockCode(std::string code, std::weak_ptr<const CItem> item, int64_t index) {
        return GroupFileKey{std::move(code), std::move(item), index};
    }
};

// An underlying stock and the codes of its warrants or of its CBBCs.
struct CorrStock {
    std::string stockCode;
    std::vector<std::string> itemsArray;
};

// The Hong Kong group file ("hkstock.igp"): item, fundamental and link records parsed from a whole file
// image, with look-ups by code and by index and the warrant and CBBC lists of each underlying.
//
// Every load builds fresh lists and publishes them as one immutable snapshot, so look-ups from other
// threads see either the previous file or the new one, and a caller holding a snapshot keeps it whole.
class CGroupFile {
public:
    static constexpr size_t kHeaderSize = 128;
    static constexpr size_t kOffsetTableSize = 448;
    // Items always start right behind the header and the offset table.
    static constexpr size_t kItemsOffset = kHeaderSize + kOffsetTableSize;
    static constexpr size_t kSectionCount = 50;

    struct Data {
        std::array<uint8_t, kHeaderSize> m_Header{};
        std::array<uint8_t, kOffsetTableSize> m_Offset{};
        // Nothing after clean(); the same counts in all three lists otherwise.
        std::optional<std::vector<std::shared_ptr<const CItem>>> m_pItemBuf;
        std::optional<std::vector<std::shared_ptr<const CFundamental>>> m_pFunBuf;
        std::optional<std::vector<std::shared_ptr<const CWarrantLink>>> m_pWarrantLink;
        std::vector<CorrStock> bullBealCorrStock;
        std::vector<CorrStock> warrantCorrStock;
        std::vector<std::string> itemCodes;
        std::unordered_map<std::string, GroupFileKey> itemMap;
        // Where the last record of the image ends: at or past its size when the image was cut short.
        int64_t extent = 0;
    };

    CGroupFile() = default;
    CGroupFile(const CGroupFile&) = delete;
    CGroupFile& operator=(const CGroupFile&) = delete;

    // Parses a whole file image. Shorter than the header and offset table, or with counts that the image
    // cannot hold, it changes nothing.
    void readData(ByteView data);
    // Why the image cannot be a whole group file: shorter than its header and offset table, counts it
    // cannot hold, or records that reach past its end. Nothing for a whole one.
    static std::optional<std::string> whyNotWhole(ByteView data);
    // Drops the lists and the code map; the codes and the copied header stay until the next load.
    void clean();

    // The current lists; null before the first load.
    std::shared_ptr<const Data> snapshot() const { return m_data.load(); }

    // Index of the item with this code (E00700); -1 when there is none.
    int64_t FindItem(std::string_view code) const;
    std::shared_ptr<const CItem> FindItem2(std::string_view code) const;
    // The item of a number: 700 → E00700; -1 for a negative number or INT64_MAX.
    int64_t FindItemWithNid(int64_t number) const;
    std::shared_ptr<const CItem> FindItemWithNid2(int64_t number) const;
    // The first item whose code is not below the given one; the last item when none.
    int64_t FindMatchItem(std::string_view code) const;
    std::shared_ptr<const CItem> FindMatchItem2(std::string_view code) const;
    std::shared_ptr<const CFundamental> GetFund(int64_t index) const;
    int32_t GetWarrant(const CFundamental* fundamental) const;
    bool IsBasketWarrant(int32_t index) const;
    // The warrant (or, with bullBear, CBBC) codes of an underlying code with its market letter.
    std::optional<std::vector<std::string>> corrStockOfCode(std::string_view code, bool bullBear) const;
    static std::string stockCodeOfWarrant(const CWarrantLink& link);

    int32_t CalItemsTotal() const;
    int32_t CalFundsTotal() const;
    int32_t CalWarrantLinksTotal() const;

    // The counts of the offset table in `offsetTable` (448 bytes) and of the style bits of `funds`.
    static int64_t itemsTotal(ByteView offsetTable);
    static int64_t fundsTotal(ByteView offsetTable);
    static int64_t sectionOffset(ByteView offsetTable, size_t section);
    // Binds fundamentals with style 4 to the links in order, and marks basket-warrant links.
    static void SetBindingInfo(const std::vector<std::shared_ptr<CItem>>& items,
                               std::vector<std::shared_ptr<CFundamental>>& funds,
                               std::vector<std::shared_ptr<CWarrantLink>>& links);

private:
    static int64_t find(const Data& data, std::string_view code);
    static int64_t findMatch(const Data& data, std::string_view code);
    static std::string codeOfNumber(int64_t number);

    SnapshotSlot<Data> m_data;
};

}  // namespace kq
