/*
 * Turns the bytes of the file into a list of items, each with its own frames. readFileFromPath()
 * loads the file and hands it to readData(), which checks the table, walks it and follows each
 * item's offset to its frames. whyNotWhole() makes the same checks without building a list, but
 * reports an item that does not fit where readData() stops and keeps what it has.
 */
#include "marketdata/reference/CRCLFile.h"

#include "marketdata/reference/ReferenceFile.h"

namespace kq {

bool CRCLFile::readFileFromPath(const std::filesystem::path& path) {
    if (path.empty()) {
        return false;
    }
    const auto data = ReferenceFile::readAll(path);
    return data && readData(*data);
}

std::optional<std::string> CRCLFile::whyNotWhole(ByteView data) {
    if (data.size() < kHeaderSize) {
        return "shorter than its " + std::to_string(kHeaderSize) + "-byte headers";
    }
    const int32_t tableLength = ReferenceFile::load<int32_t>(data, kTableLengthOffset);
    const int64_t count = tableLength < 0 ? 0 : tableLength / static_cast<int64_t>(ItemData::kSize);
    if (!ReferenceFile::fits(kHeaderSize, count * static_cast<int64_t>(ItemData::kSize), data.size())) {
        return "an item table of " + std::to_string(count) + " items past its " +
               std::to_string(data.size()) + " bytes";
    }
    for (int64_t i = 0; i < count; ++i) {
        const auto item =
            ItemData::objectWithItem(data.subspan(kHeaderSize + ItemData::kSize * static_cast<size_t>(i)));
        // Frame offsets count from the start of the file, not from the end of the item table.
        if (!ReferenceFile::fits(item.frameOffset(),
                                 item.frameCount() * static_cast<int64_t>(RecalcData::kSize), data.size())) {
            return "item " + std::to_string(i + 1) + " of " + std::to_string(count) + " reaches past its " +
                   std::to_string(data.size()) + " bytes";
        }
    }
    return std::nullopt;
}

bool CRCLFile::readData(ByteView data) {
    if (data.size() < kHeaderSize) {
        return false;
    }
    const int32_t tableLength = ReferenceFile::load<int32_t>(data, kTableLengthOffset);
    // A negative length counts as no items, and a remainder is dropped: 50 bytes give 2 items of
    // 20.
    const int64_t count = tableLength < 0 ? 0 : tableLength / static_cast<int64_t>(ItemData::kSize);
    if (!ReferenceFile::fits(kHeaderSize, count * static_cast<int64_t>(ItemData::kSize), data.size())) {
        return false;
    }
    std::vector<ItemData> items;
    items.reserve(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) {
        auto item =
            ItemData::objectWithItem(data.subspan(kHeaderSize + ItemData::kSize * static_cast<size_t>(i)));
        const int64_t frames = item.frameCount();
        const int64_t offset = item.frameOffset();
        // offset + count × 30 in 64 bits: both come from the file.
        if (!ReferenceFile::fits(offset, frames * static_cast<int64_t>(RecalcData::kSize), data.size())) {
            // Later items are not tried even if they would fit, so an item's index in the list is
            // also its index in the table.
            break;
        }
        item.recalFrame.reserve(static_cast<size_t>(frames));
        for (int64_t f = 0; f < frames; ++f) {
            // Frame f starts at offset + 30 * f: with an offset of 1000, the third frame is at
            // 1060.
            item.recalFrame.push_back(RecalcData::objectWithRecalFrame(
                data.subspan(static_cast<size_t>(offset + f * static_cast<int64_t>(RecalcData::kSize)))));
        }
        items.push_back(std::move(item));
    }
    // Replaced only here, so each false return above leaves the earlier list in place.
    m_recalcData = std::move(items);
    return true;
}

}  // namespace kq
