#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class VQWarrantTableViewModel;

// A warrant's or CBBC's history file of its outstanding quantity, one per code in the data folder's
// "WarrantExtHis/E", fetched by the market-data file transfer: a 16-byte head with the record count at 4,
// then 48-byte records in ascending date order. Pure; any thread.
class WarrantExtHisFile {
public:
    static constexpr size_t kHeadSize = 16;
    static constexpr size_t kCountOffset = 4;
    static constexpr size_t kRecordSize = 48;
    static constexpr size_t kOutstandingOffset = 28;
    static constexpr size_t kIssuedOffset = 36;
    // A file name is the code without its market letter, letters and digits only.
    static constexpr size_t kMaxNameLength = 8;

    struct Record {
        int32_t date = 0;        // yyyyMMdd
        double outstanding = 0;  // units held by the market
        double issued = 0;       // units issued
    };

    // "<code without market letter>.dat"; nothing for a code that would not name a plain file (a server
    // code is never let near a path: no separators, no dots, nothing but letters and digits).
    static std::optional<std::string> fileNameOf(const std::string& code);
    // The file under `folder`, or nothing for such a code.
    static std::optional<std::filesystem::path> localPathOf(const std::filesystem::path& folder,
                                                            const std::string& code);
    // The server's name of the file: the data kind's request folder and the file name.
    static std::optional<std::string> serverFileNameOf(const std::string& code);

    // The records of the file at `path`; nothing when there is no file or it cannot be read. Only the whole
    // records the file holds are read, whatever its count says.
    static std::optional<std::vector<Record>> read(const std::filesystem::path& path);

    // The list is not empty, `date` is set and the newest record carries it.
    static bool isSameDay(const std::optional<std::vector<Record>>& records, int32_t date);
    // The newest record a current file ends on: the market's date minus one (as plain integers), capped
    // by the newest date read on the page once one was.
    static int32_t expectedDate(int32_t marketDate, int32_t lastDate);
    // Sets the outstanding figures of `model` from the newest record and answers the page's newest date
    // read (`lastDate` advanced); an issue of no units gives a percentage that shows as "--".
    static int32_t calWarrantExtHis(VQWarrantTableViewModel& model, const std::vector<Record>& records,
                                    int32_t lastDate);
};

}  // namespace kq
