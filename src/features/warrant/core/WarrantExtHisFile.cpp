/*
 * Turns a security code into a file name, reads that file's fixed-size binary records and puts the
 * newest one's figures on a table row. The local and the server name both go through fileNameOf,
 * so they refuse the same codes. The list from read is checked for age by isSameDay against
 * expectedDate and shown by calWarrantExtHis; both take the last element as the newest record.
 */
#include "features/warrant/core/WarrantExtHisFile.h"

#include "features/warrant/core/VQWarrantTableViewModel.h"
#include "foundation/DataFileKind.h"
#include "foundation/FileManager.h"
#include "marketdata/model/records/ReportBase.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <limits>

namespace kq {

namespace {

// Copies the bytes instead of casting the pointer, because offsets such as 28 and 36 are not
// aligned for a double. The caller keeps offset plus sizeof(T) inside the buffer; the value is
// taken in the host's byte order.
template <class T>
T extHisValueAt(const char* data, size_t offset) {
    T value{};
    std::memcpy(&value, data + offset, sizeof value);
    return value;
}

}  // namespace

std::optional<std::string> WarrantExtHisFile::fileNameOf(const std::string& code) {
    const std::string bare = ReportBase::getRemovePrefixStockCode(code);
    if (bare.empty() || bare.size() > kMaxNameLength) {
        return std::nullopt;
    }
    const bool plain = std::all_of(bare.begin(), bare.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
    if (!plain) {
        return std::nullopt;
    }
    return bare + ".dat";
}

std::optional<std::filesystem::path> WarrantExtHisFile::localPathOf(const std::filesystem::path& folder,
                                                                    const std::string& code) {
    const auto name = fileNameOf(code);
    if (!name) {
        return std::nullopt;
    }
    return folder / *name;
}

std::optional<std::string> WarrantExtHisFile::serverFileNameOf(const std::string& code) {
    const auto name = fileNameOf(code);
    const auto folder = FileManager::getRequestFilePathWithFileName(kDataFileWarrantExtHis);
    if (!name || !folder) {
        return std::nullopt;
    }
    return *folder + *name;
}

std::optional<std::vector<WarrantExtHisFile::Record>> WarrantExtHisFile::read(
    const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // Zeroed first, so a file too short to hold the count leaves no stray bytes in it.
    char head[kHeadSize] = {};
    in.read(head, static_cast<std::streamsize>(std::min<uintmax_t>(size, kHeadSize)));
    const auto count = extHisValueAt<int32_t>(head, kCountOffset);
    std::vector<Record> records;
    // A file without records gives an empty list; nullopt is kept for one that is missing or
    // cannot be opened.
    if (count <= 0 || size <= kHeadSize) {
        return records;
    }
    // The division drops a cut-off last record: 122 bytes with a count of 5 leave 106 after the
    // head, hence 2 whole records.
    const auto present = static_cast<size_t>((size - kHeadSize) / kRecordSize);
    const size_t whole = std::min(static_cast<size_t>(count), present);
    records.reserve(whole);
    char bytes[kRecordSize];
    for (size_t i = 0; i < whole; ++i) {
        if (!in.read(bytes, kRecordSize)) {
            break;
        }
        Record record;
        record.date = extHisValueAt<int32_t>(bytes, 0);
        record.outstanding = extHisValueAt<double>(bytes, kOutstandingOffset);
        record.issued = extHisValueAt<double>(bytes, kIssuedOffset);
        records.push_back(record);
    }
    return records;
}

bool WarrantExtHisFile::isSameDay(const std::optional<std::vector<Record>>& records, int32_t date) {
    return records && !records->empty() && date != 0 && records->back().date == date;
}

int32_t WarrantExtHisFile::expectedDate(int32_t marketDate, int32_t lastDate) {
    // For 20240301 this is 20240300, which is no calendar day; a lastDate of 20240229 then wins
    // the min and can match a record.
    const int32_t dayBefore = marketDate - 1;
    return lastDate != 0 ? std::min(dayBefore, lastDate) : dayBefore;
}

int32_t WarrantExtHisFile::calWarrantExtHis(VQWarrantTableViewModel& model,
                                            const std::vector<Record>& records, int32_t lastDate) {
    if (records.empty()) {
        return lastDate;
    }
    const Record& newest = records.back();
    // With 30,000,000 outstanding of 120,000,000 issued, the two figures become 30 (millions) and
    // 25 (percent).
    model.setFJHLBWF(static_cast<float>(newest.outstanding / 1000000.0));
    model.setFJHBFB(newest.issued > 0 ? static_cast<float>(newest.outstanding / newest.issued * 100.0)
                                      : std::numeric_limits<float>::quiet_NaN());
    return std::max(lastDate, newest.date);
}

}  // namespace kq
