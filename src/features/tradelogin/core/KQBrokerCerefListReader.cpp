/*
 * Keeps a broker directory on disk in step with a published version, parses it into sorted lists
 * and answers lookups and searches from them. A refresh replaces only the working file; the lists
 * change when readFile runs, so new data shows after downloadFileWithCompletion has completed and
 * readFile is called. Reading swaps in whole new lists and then posts a notification, while a
 * running search keeps the list it started with. The picked brokers form a separate list, loaded
 * in the constructor and written back after each addition or removal.
 */
#include "features/tradelogin/core/KQBrokerCerefListReader.h"

#include "foundation/AppUser.h"
#include "foundation/FileManager.h"
#include "foundation/KQAppConfig.h"
#include "http/RequestGetCerefList.h"
#include "http/RequestManager.h"
#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/MandarinLatinReader.h"
#include "platform/NestingLimit.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "trade/brokers/TraderTools.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace kq {
namespace {

// The history file's root: the picked records in their order.
class CerefHistoryArchive : public KeyedCoding {
public:
    static constexpr std::string_view kKeyRecords = "records";
    KQBrokerCerefListReader::Records records;
    // Differs from the C++ class name, so renaming the class leaves the coded name as it is.
    std::string classNameForCoder() const override { return "CerefHistoryCache"; }
    void encodeWithCoder(KeyedArchiver& coder) const override {
        coder.encodeObjectArray(records, kKeyRecords);
    }
    bool initWithCoder(const KeyedUnarchiver& coder) override {
        auto decoded = coder.decodeArrayOfObjectsOfClass<KQBrokerCerefListRecordModel>(kKeyRecords);
        // Without a decodable array the load fails as a whole and `records` stays untouched.
        if (!decoded) {
            return false;
        }
        records = std::move(*decoded);
        return true;
    }
};

// Folds only ASCII A to Z and passes other bytes through, so UTF-8 Chinese text survives and the
// result does not depend on the locale.
std::string lowered(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return lower;
}

// Lowers the field only; the caller must have lowered the query. An absent field never matches,
// while an empty query matches any field that is present.
bool containsIgnoringCase(const std::optional<std::string>& field, std::string_view loweredQuery) {
    return field && lowered(*field).find(loweredQuery) != std::string::npos;
}

// The document when `text` is a JSON array within the nesting bound.
std::optional<nlohmann::json> directoryDocument(std::string_view text) {
    // Comes before the parse so that text nested beyond the bound never becomes a document, which
    // nlohmann's dump() would later walk recursively.
    if (!NestingLimit::jsonWithin(text)) {
        return std::nullopt;
    }
    // With exceptions turned off, malformed text comes back as a discarded value instead of a
    // throw. An empty array passes and makes an empty directory.
    auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_array()) {
        return std::nullopt;
    }
    return document;
}

// Reads the whole file when it is no larger than the bound.
std::optional<std::string> readBounded(const std::filesystem::path& path, size_t bound) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // The size is compared before any content is read. With kMaxFileBytes the limit is 8 << 20 =
    // 8,388,608 bytes, and a file of exactly that size is accepted; a missing file ends here
    // through `error`.
    if (error || size > bound) {
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!file.good() && !file.eof()) {
        return std::nullopt;
    }
    return text;
}

KQBrokerCerefListReader::Paths defaultPaths() {
    KQBrokerCerefListReader::Paths paths;
    paths.binFolder = FileManager::binPath();
    paths.cacheFolder = FileManager::cachePath();
    paths.resourceFile = Bundle::resourcesPath() / std::string(KQBrokerCerefListReader::kFileName);
    return paths;
}

}  // namespace

KQBrokerCerefListReader& KQBrokerCerefListReader::reader() {
    // The initialiser runs once, on the first call, so the name callback is installed together
    // with the instance and never twice. The callback can name `made` without capturing it because
    // `made` is static.
    static KQBrokerCerefListReader& directory = []() -> KQBrokerCerefListReader& {
        static KQBrokerCerefListReader made(defaultPaths());
        // The directory's first line of a broker is its English name.
        TraderTools::setEnglishBrokerNames(
            [](std::string_view centerCode) { return made.englishName(centerCode); });
        return made;
    }();
    return directory;
}

KQBrokerCerefListReader::KQBrokerCerefListReader(Paths paths) : m_paths(std::move(paths)) {
    readHistoryCahce();
}

bool KQBrokerCerefListReader::isDirectoryText(std::string_view text) {
    return directoryDocument(text).has_value();
}

std::optional<KQBrokerCerefListReader::Records> KQBrokerCerefListReader::recordsFromText(
    std::string_view text, KQBrokerPinyinCache* pinyin) {
    const auto document = directoryDocument(text);
    if (!document) {
        return std::nullopt;
    }
    // Without a cache the list's names are still read with one reader, which reads each character once.
    std::optional<MandarinLatinReader> reader;
    KQBrokerCerefListRecordModel::FullPinyin fullPinyin;
    if (pinyin) {
        fullPinyin = [pinyin](const std::string& nameChs) { return pinyin->fullPinyin(nameChs); };
    } else {
        reader.emplace();
        // Holds the local reader by reference, which works because a record uses the function only
        // while it is being constructed and does not keep it.
        fullPinyin = [&reader](const std::string& nameChs) {
            return KQBrokerCerefListRecordModel::fullPinyinOf(nameChs, *reader);
        };
    }
    Records records;
    records.reserve(document->size());
    for (const auto& element : *document) {
        // Elements that are no objects are skipped, so the list can be shorter than the array:
        // `[{...}, 5]` gives one record.
        if (element.is_object()) {
            records.push_back(KQBrokerCerefListRecordModel::initWithDic(element, fullPinyin));
        }
    }
    sortRecords(records);
    return records;
}

// Stable, so records with equal keys keep the order they came in. A record without a sortID counts
// as "" and goes to the front.
void KQBrokerCerefListReader::sortRecords(Records& records) {
    // By character code: the byte order of UTF-8 is the order of the code points.
    std::stable_sort(records.begin(), records.end(),
                     [](const KQBrokerCerefRecord& a, const KQBrokerCerefRecord& b) {
                         return a->sortID.value_or("") < b->sortID.value_or("");
                     });
}

// A working copy that exists but cannot be read as a directory falls through to the bundled copy,
// just as a missing one does. The bundled file is only read, never copied into the bin folder.
bool KQBrokerCerefListReader::readFile() {
    const auto working = m_paths.binFolder / std::string(kFileName);
    std::error_code error;
    if (std::filesystem::exists(working, error) && readDirectory(working)) {
        return true;
    }
    return readDirectory(m_paths.resourceFile);
}

// Replaces both lists or neither: each failure returns before the members are touched. Reading the
// same file again still builds new lists and posts the notification.
bool KQBrokerCerefListReader::readDirectory(const std::filesystem::path& path) {
    const auto text = readBounded(path, kMaxFileBytes);
    if (!text) {
        return false;
    }
    // Without a cache folder every name is transliterated afresh.
    std::optional<KQBrokerPinyinCache> pinyin;
    if (!m_paths.cacheFolder.empty()) {
        pinyin.emplace(m_paths.cacheFolder / std::string(KQBrokerPinyinCache::kFileName));
    }
    auto records = recordsFromText(*text, pinyin ? &*pinyin : nullptr);
    if (!records) {
        // A damaged or foreign file must not empty a directory the user is looking at.
        KQ_LOG_WARN("CE directory: {} is no directory list; kept the previous one", path.filename().string());
        return false;
    }
    const auto supported = supportBrokersArray();
    auto support = std::make_shared<Records>();
    for (const auto& record : *records) {
        // The match is exact and case-sensitive, unlike modelOfCeref. The filter is applied at
        // read time, so a later change of the configured brokers reaches this list only with the
        // next read.
        if (record->ceref &&
            std::find(supported.begin(), supported.end(), *record->ceref) != supported.end()) {
            support->push_back(record);
        }
    }
    // Filled before the move below, which empties `*records`. The two lists share the same record
    // objects, and both are in place before the notification, so an observer sees a matching pair.
    m_supportCerefList = std::move(support);
    m_cerefList = std::make_shared<const Records>(std::move(*records));
    if (pinyin) {
        pinyin->save();
    }
    NotificationCenter::defaultCenter().post(std::string(kNotificationCerefListDidRead), this);
    return true;
}

// Three steps follow one another: the locations of the files, the version file, then the directory
// itself. Each path through them ends in one call of `finish`. The callbacks hold `this`, so the
// reader must live until the completion has run.
void KQBrokerCerefListReader::downloadFileWithCompletion(std::function<void()> completion) {
    auto done = std::make_shared<std::function<void()>>(std::move(completion));
    const auto finish = [done] {
        if (*done) {
            (*done)();
        }
    };
    ResponseGetCerefList::requestCerefListWithSuccessBlock(
        [this, finish](std::shared_ptr<ResponseGetCerefList> location) {
            requestVerWithURLString(location->versionUrl, [this, finish, fileUrl = location->fileUrl](
                                                              std::optional<nlohmann::json> version) {
                // Without a readable version object the refresh stops here, and both the working
                // copy and the stored version stay as they were.
                if (!version || !version->is_object()) {
                    finish();
                    return;
                }
                std::optional<std::string> ver;
                if (const auto it = version->find("ver"); it != version->end() && it->is_string()) {
                    ver = it->get<std::string>();
                }
                auto& defaults = UserDefaults::standardUserDefaults();
                const auto stored = defaults.stringForKey(kVersionKey);
                // Skips the download only when both versions are known and equal. A first run with
                // nothing stored, or a version object without a string "ver", goes on to fetch the
                // file.
                if (stored && ver && *stored == *ver) {
                    finish();
                    return;
                }
                // Fetched aside and checked before it replaces the working copy, which stays the last good
                // directory when the download is cut short or is no directory.
                const std::string aside = std::string(kFileName) + ".download";
                downloadFilesWithURL(
                    fileUrl, m_paths.binFolder.string(), aside,
                    [this, finish, ver, aside](std::optional<Error> error) {
                        // Lies in the same folder as the working copy, so the rename stays on one
                        // volume and swaps the file without copying its content.
                        const auto fetched = m_paths.binFolder / aside;
                        std::error_code fsError;
                        if (!error) {
                            const auto text = readBounded(fetched, kMaxFileBytes);
                            if (text && isDirectoryText(*text)) {
                                std::filesystem::rename(fetched, m_paths.binFolder / std::string(kFileName),
                                                        fsError);
                                if (!fsError) {
                                    auto& store = UserDefaults::standardUserDefaults();
                                    // Recorded only after the rename succeeded; a failed download
                                    // therefore leaves the old version stored, and the next
                                    // refresh tries again. When the server gave no version the key
                                    // is dropped, so the new file is not taken for the earlier
                                    // version.
                                    ver ? store.setString(*ver, kVersionKey)
                                        : store.removeObjectForKey(kVersionKey);
                                }
                            } else {
                                KQ_LOG_WARN(
                                    "CE directory: the downloaded file is no directory list; not used");
                            }
                        }
                        // Clears away a rejected, partial or unmoved download. After a successful
                        // rename nothing is left under this name, and the error_code overload does
                        // not throw.
                        std::filesystem::remove(fetched, fsError);
                        finish();
                    });
            });
        },
        [finish](std::shared_ptr<ResponseGetCerefList>) { finish(); });
}

// The request blocks its thread, so it runs on the blocking queue and only the reply returns to
// the main queue. An empty URL sends no request and still completes, with nothing.
void KQBrokerCerefListReader::requestVerWithURLString(
    std::string url, std::function<void(std::optional<nlohmann::json>)> completion) {
    DispatchQueue::blocking()->async([url = std::move(url), completion = std::move(completion)] {
        auto reply = url.empty() ? std::nullopt : RequestManager::getRequestWithURLString(url);
        MainQueue::shared().async([reply = std::move(reply), completion] {
            if (completion) {
                completion(reply);
            }
        });
    });
}

// Results are ordered by field first and by list position second, so matches on Name come before
// matches found only through pinyin or number. If record 5 matches by Name and record 0 by
// NamePinYin, the result is 5, 0.
KQBrokerCerefListReader::Records KQBrokerCerefListReader::search(const Records& list,
                                                                 std::string_view query) {
    const std::string lower = lowered(query);
    using Field = std::optional<std::string> KQBrokerCerefListRecordModel::*;
    static constexpr Field kFields[] = {
        &KQBrokerCerefListRecordModel::Name,       &KQBrokerCerefListRecordModel::NamePinYin,
        &KQBrokerCerefListRecordModel::NameLetter, &KQBrokerCerefListRecordModel::namePinYin_Full,
        &KQBrokerCerefListRecordModel::ceref,      &KQBrokerCerefListRecordModel::Name_CHS,
        &KQBrokerCerefListRecordModel::Name_CHT,
    };
    Records found;
    std::vector<bool> taken(list.size(), false);
    for (const Field field : kFields) {
        for (size_t i = 0; i < list.size(); ++i) {
            // `taken` lets a record in once, under the first field that matches, however many
            // others contain the query too.
            if (!taken[i] && containsIgnoringCase((*list[i]).*field, lower)) {
                taken[i] = true;
                found.push_back(list[i]);
            }
        }
    }
    return found;
}

void KQBrokerCerefListReader::searchWithString(const std::string& query,
                                               std::function<void(Records)> completion) const {
    if (query.empty()) {
        return;
    }
    // The pointer is copied on the calling thread, so the background search never touches the
    // member and its list stays alive even if a read replaces it meanwhile. Before the first
    // successful read the completion gets an empty result.
    DispatchQueue::global()->async([list = m_cerefList, query, completion = std::move(completion)] {
        auto found = list ? search(*list, query) : Records{};
        MainQueue::shared().async([found = std::move(found), completion] {
            if (completion) {
                completion(found);
            }
        });
    });
}

std::optional<std::string> KQBrokerCerefListReader::englishName(std::string_view ceref) {
    // Parses the file on the calling thread and posts the read notification. If the read fails the
    // list stays null, and the next call tries again.
    if (!m_cerefList) readFile();
    const auto record = modelOfCeref(ceref);
    return record ? record->Name : std::nullopt;
}

// A substring match, so a partial number finds a record too; among several candidates the first in
// sort order wins. Does not load the directory itself: null means no match or no list yet.
KQBrokerCerefRecord KQBrokerCerefListReader::modelOfCeref(std::string_view ceref) const {
    if (!m_cerefList) {
        return nullptr;
    }
    const std::string lower = lowered(ceref);
    for (const auto& record : *m_cerefList) {
        if (containsIgnoringCase(record->ceref, lower)) {
            return record;
        }
    }
    return nullptr;
}

std::vector<std::string> KQBrokerCerefListReader::supportBrokersArray() const {
    const auto config = AppUser::defaultUser().appConfig();
    return config ? config->supportBroker() : std::vector<std::string>{};
}

// Asks the current configuration on each call, so it can differ from supportCerefList, which was
// filtered at the last read. Without a configuration no broker counts as supported.
bool KQBrokerCerefListReader::supportBrokerWithCeref(std::string_view ceref) const {
    const auto supported = supportBrokersArray();
    return std::find(supported.begin(), supported.end(), ceref) != supported.end();
}

void KQBrokerCerefListReader::saveToHistory(const KQBrokerCerefRecord& record) {
    if (!record) {
        return;
    }
    for (const auto& kept : m_historyCache) {
        // The number identifies a pick, so picking a broker again neither adds nor replaces
        // anything and writes no file. Two records without a number compare equal here.
        if (kept->ceref == record->ceref) {
            return;
        }
    }
    m_historyCache.push_back(record);
    // Sorted on insertion, so history follows the directory's order and not the order of picking.
    sortRecords(m_historyCache);
    save();
}

// The index counts in historyRecords() as it stands now; saveToHistory can shift positions by
// sorting. An index out of range, such as -1 or the size itself, changes nothing.
void KQBrokerCerefListReader::removeHistoryAtIndex(std::ptrdiff_t index) {
    if (index < 0 || index >= static_cast<std::ptrdiff_t>(m_historyCache.size())) {
        return;
    }
    m_historyCache.erase(m_historyCache.begin() + index);
    save();
}

// Drops what is in memory first, so a missing or unreadable file leaves an empty history. The
// order is taken from the file, which was sorted before it was saved.
void KQBrokerCerefListReader::readHistoryCahce() {
    m_historyCache.clear();
    const auto archive = KeyedUnarchiver::unarchiveObjectWithFile<CerefHistoryArchive>(
        m_paths.cacheFolder / std::string(kHistoryFileName));
    if (archive) {
        m_historyCache = std::move(archive->records);
    }
}

// Writes the whole history each time. On failure the list in memory keeps the change, and the next
// successful save writes it.
bool KQBrokerCerefListReader::save() const {
    CerefHistoryArchive archive;
    archive.records = m_historyCache;
    std::error_code folderError;
    // The folder's error is not examined here; a folder that cannot be made shows up as the failed
    // write below.
    std::filesystem::create_directories(m_paths.cacheFolder, folderError);
    Error error;
    if (!KeyedArchiver::archiveRootObjectToFile(archive, m_paths.cacheFolder / std::string(kHistoryFileName),
                                                &error)) {
        KQ_LOG_WARN("CE directory: the history was not written: {}", error.description);
        return false;
    }
    return true;
}

}  // namespace kq
