#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/tradelogin/core/KQBrokerCerefListRecordModel.h"
#include "features/tradelogin/core/KQBrokerPinyinCache.h"
#include "foundation/KQReader.h"

namespace kq {

// Posted on the reading thread (the main one) each time a read has replaced the lists: names taken from the
// directory may have changed.
inline constexpr std::string_view kNotificationCerefListDidRead = "kNotificationCerefListDidRead";

// The one directory of CE-listed brokerages of the process. It refreshes "centerCode.json" only when the
// published version changes, reads it into lists sorted by pinyin (the supported brokerages apart), answers
// searches off the main thread and keeps the brokerages the user picked in "CerefHistoryCache.dat".
//
// Main thread only; searches and the version request run on background queues and come back on the main
// queue. A list once published is never changed: a new read replaces it whole.
class KQBrokerCerefListReader : public KQReader {
public:
    using Records = std::vector<KQBrokerCerefRecord>;
    using RecordsPtr = std::shared_ptr<const Records>;

    static constexpr std::string_view kFileName = "centerCode.json";
    static constexpr std::string_view kHistoryFileName = "CerefHistoryCache.dat";
    static constexpr std::string_view kVersionKey = "kCerefVersionKey";
    // A directory file larger than this is refused as it stands (the operator's runs to a few hundred KB).
    static constexpr size_t kMaxFileBytes = size_t{8} << 20;

    // Where the files live; the defaults are the data folder's "bin" and "Cache" folders and the bundle.
    struct Paths {
        std::filesystem::path binFolder;
        std::filesystem::path cacheFolder;
        std::filesystem::path resourceFile;
    };

    static KQBrokerCerefListReader& reader();
    explicit KQBrokerCerefListReader(Paths paths);

    // Refreshes the working copy when the server's version differs from the stored one; the completion runs
    // once on the main queue in every outcome. Does not read the file.
    void downloadFileWithCompletion(std::function<void()> completion);
    // The parsed version file, or nothing; on the main queue.
    void requestVerWithURLString(std::string url,
                                 std::function<void(std::optional<nlohmann::json>)> completion);
    // Reads the working copy, else the resource copy. False, with the lists as they were, when neither is a
    // readable directory (a file that is missing, too large, not JSON or no list).
    bool readFile();
    // Records whose fields contain the query, ignoring case; nothing (and no call) for an empty query.
    void searchWithString(const std::string& query, std::function<void(Records)> completion) const;
    // The same search, run on the calling thread.
    static Records search(const Records& list, std::string_view query);
    // The first record whose CE number contains `ceref`, ignoring case.
    KQBrokerCerefRecord modelOfCeref(std::string_view ceref) const;
    // The English name of the broker of `ceref`, the directory's first line of it: read from the file on the
    // first name asked for when no broker list has read it yet (a start with the broker remembered).
    std::optional<std::string> englishName(std::string_view ceref);
    std::vector<std::string> supportBrokersArray() const;
    bool supportBrokerWithCeref(std::string_view ceref) const;

    void saveToHistory(const KQBrokerCerefRecord& record);
    void removeHistoryAtIndex(std::ptrdiff_t index);
    const Records& historyRecords() const { return m_historyCache; }
    void readHistoryCahce();
    bool save() const;

    RecordsPtr cerefList() const { return m_cerefList; }
    RecordsPtr supportCerefList() const { return m_supportCerefList; }

    // Parses a directory document into its sorted list; nothing when it is no JSON array. With a cache, the
    // names' full pinyin is taken from it (and what it lacks added to it).
    static std::optional<Records> recordsFromText(std::string_view text,
                                                  KQBrokerPinyinCache* pinyin = nullptr);
    // Whether `text` is a directory document, as recordsFromText would find, without reading its records.
    static bool isDirectoryText(std::string_view text);
    static void sortRecords(Records& records);

    const Paths& paths() const { return m_paths; }

private:
    bool readDirectory(const std::filesystem::path& path);

    Paths m_paths;
    RecordsPtr m_cerefList;
    RecordsPtr m_supportCerefList;
    Records m_historyCache;
};

}  // namespace kq
