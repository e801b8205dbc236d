/*
 * Parses the sector directory index into a list of file entries. Loading is tolerant, keeping the
 * whole entries before a cut and passing over unusable names, while whyNotWhole walks the same
 * layout strictly and reports the first entry that does not fit.
 */
#include "marketdata/reference/CDirFile.h"

#include "marketdata/reference/ReferenceFile.h"
#include "platform/Log.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace kq {

namespace {

constexpr size_t kEntryFixedSize = 10;  // i16 name length, i32 size, i32 time

}  // namespace

std::string CFileIndex::relativePath() const {
    return ReferenceFile::plainRelativePath(fileName).value_or("");
}

bool CDirFile::loadWithFilePath(const std::filesystem::path& path) {
    const auto data = ReferenceFile::readAll(path);
    return data && loadWithData(*data);
}

std::optional<std::string> CDirFile::whyNotWhole(ByteView data) {
    // The comparison takes four bytes, so the zero after "dir" is part of the tag. The size test
    // must come first, as it guarantees those bytes and the count exist.
    if (data.size() < kHeaderSize || std::memcmp(data.data(), "dir", 4) != 0) {
        return std::string("no \"dir\" header");
    }
    const int32_t count = ReferenceFile::load<int32_t>(data, kCountOffset);
    size_t position = kHeaderSize;
    // A zero or negative count runs no round, and the index passes as whole.
    for (int32_t i = 0; i < count; ++i) {
        const bool headFits =
            ReferenceFile::fits(static_cast<int64_t>(position), kEntryFixedSize, data.size());
        // The length may be read only when the fixed part fits; -1 sends a cut head into the same
        // error branch as a negative length.
        const int16_t length = headFits ? ReferenceFile::load<int16_t>(data, position) : int16_t{-1};
        if (length < 0 ||
            !ReferenceFile::fits(static_cast<int64_t>(position), kEntryFixedSize + length, data.size())) {
            return "entry " + std::to_string(i + 1) + " of " + std::to_string(count) + " reaches past its " +
                   std::to_string(data.size()) + " bytes";
        }
        position += kEntryFixedSize + static_cast<size_t>(length);
    }
    return std::nullopt;
}

bool CDirFile::loadWithData(ByteView data) {
    if (data.empty()) {
        return false;
    }
    // A file shorter than the header is padded with zeros, so one that ends right after its tag
    // has a count of 0 and loads as an empty list.
    std::array<uint8_t, kHeaderSize> header{};
    std::copy_n(data.begin(), std::min(data.size(), kHeaderSize), header.begin());
    if (std::memcmp(header.data(), "dir", 4) != 0) {
        return false;
    }
    const int32_t count = ReferenceFile::load<int32_t>(header, kCountOffset);
    // Filled aside and moved into m_entries at the end, so the early returns leave the previous
    // list alone.
    std::vector<CFileIndex> entries;
    size_t position = kHeaderSize;
    for (int32_t i = 0; i < count; ++i) {
        if (position + kEntryFixedSize >= data.size()) {
            break;
        }
        const int16_t length = ReferenceFile::load<int16_t>(data, position);
        if (length < 0 ||
            !ReferenceFile::fits(static_cast<int64_t>(position), kEntryFixedSize + length, data.size())) {
            break;
        }
        const ByteView nameBytes = data.subspan(position + 2, static_cast<size_t>(length));
        // The name ends at its first zero byte, if it has one; the stored length still decides
        // where size and time are.
        const auto zero = std::find(nameBytes.begin(), nameBytes.end(), uint8_t{0});
        const auto name = TextCodec::decode(nameBytes.first(static_cast<size_t>(zero - nameBytes.begin())),
                                            TextEncoding::UTF8);
        // For an entry at 28 with a 5-byte name, the name starts at 30, the size at 35, the time
        // at 39 and the next entry at 43.
        const auto size = ReferenceFile::load<int32_t>(data, position + 2 + static_cast<size_t>(length));
        const auto time = ReferenceFile::load<int32_t>(data, position + 6 + static_cast<size_t>(length));
        // Has to precede the checks below, since their `continue` must resume at the following
        // entry.
        position += kEntryFixedSize + static_cast<size_t>(length);
        if (!name) {
            continue;
        }
        // The download joins the name to the blocks folder; a name that could leave it never gets that far.
        if (!ReferenceFile::plainRelativePath(*name)) {
            KQ_LOG_WARN("blocks.dir: entry \"{}\" is not a plain relative name and is skipped", *name);
            continue;
        }
        entries.push_back(CFileIndex::indexWithName(*name, size, time));
    }
    m_entries = std::move(entries);
    return true;
}

}  // namespace kq
