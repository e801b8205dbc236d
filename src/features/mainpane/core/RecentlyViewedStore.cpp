/*
 * Keeps a user's recently viewed securities, newest first, in memory and, when there is a path, in
 * an archive file. Lists get their store from storeForUser, which hands out one live store per
 * path; the constructor fills it from the file. Changes to the list go through addPortpolioBean
 * and replaceEntriesAtIndexes, which alter the rows, save the whole list and then tell the
 * observers, in that order. Reading and adding both refuse a repeated code and keep to kMaxCount
 * rows.
 */
#include "features/mainpane/core/RecentlyViewedStore.h"

#include "foundation/FileManager.h"
#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"
#include "platform/Log.h"

#include <algorithm>
#include <utility>

namespace kq {

namespace {

// The archive's root: the rows in list order.
class RecentlyViewedArchive : public KeyedCoding {
public:
    // This key and the class name below are written into stored files, so changing either breaks
    // the match with lists saved earlier.
    static constexpr std::string_view kKeyItems = "items";

    RecentlyViewedStore::Entries items;

    std::string classNameForCoder() const override { return "RecentlyScanPortfolio"; }
    void encodeWithCoder(KeyedArchiver& coder) const override { coder.encodeObjectArray(items, kKeyItems); }
    bool initWithCoder(const KeyedUnarchiver& coder) override {
        // Decoded into a local first, so items stays untouched when the array cannot be read.
        auto decoded = coder.decodeArrayOfObjectsOfClass<PortfolioEntry>(kKeyItems);
        if (!decoded) {
            return false;
        }
        items = std::move(*decoded);
        return true;
    }
};

// The user id becomes a file name: one that holds a separator or names a folder would write elsewhere.
bool isPlainFileName(std::string_view name) {
    // Both separators are refused on every platform. A leading '/' matters most: appending an
    // absolute path with operator/ discards the folder on its left.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

}  // namespace

std::optional<std::filesystem::path> RecentlyViewedStore::pathForCache(
    const std::optional<std::string>& uapid, const std::filesystem::path& folder) {
    // Without a user id there is no file, and the store lives in memory only.
    if (!uapid || uapid->empty()) {
        return std::nullopt;
    }
    if (!isPlainFileName(*uapid)) {
        KQ_LOG_WARN("Recently viewed: the user id is no plain file name; the list is kept in memory only");
        return std::nullopt;
    }
    const std::filesystem::path base =
        folder.empty() ? std::filesystem::path(FileManager::pathForPortfolioCacheData()) : folder;
    return base / (*uapid + std::string(kFileSuffix));
}

std::shared_ptr<RecentlyViewedStore> RecentlyViewedStore::storeForUser(
    const std::optional<std::string>& uapid, const std::filesystem::path& folder) {
    // Main thread only, like every list that asks.
    static std::map<std::string, std::weak_ptr<RecentlyViewedStore>> stores;
    const auto path = pathForCache(uapid, folder);
    const std::string key = path ? path->string() : std::string();
    // Weak pointers: lists open at the same time share one store, and once the last holder lets
    // go, the next call reads the file again. Callers without a path share the empty key and so
    // one memory-only store.
    if (auto found = stores[key].lock()) {
        return found;
    }
    auto store = std::make_shared<RecentlyViewedStore>(path);
    stores[key] = store;
    return store;
}

RecentlyViewedStore::RecentlyViewedStore(std::optional<std::filesystem::path> path)
    : m_path(std::move(path)) {
    readCacheData();
}

void RecentlyViewedStore::readCacheData() {
    if (!m_path) {
        return;
    }
    const auto archive = KeyedUnarchiver::unarchiveObjectWithFile<RecentlyViewedArchive>(*m_path);
    if (!archive) {
        return;  // no file, or none of ours: an empty list
    }
    // Filled directly, without saving or telling anyone: this runs in the constructor, before an
    // observer can exist. The first of two equal codes wins, so A, B, A is read as A, B.
    for (auto& item : archive->items) {
        // A hand-edited or foreign file may repeat a code or run long; the list's rules hold all the same.
        if (m_entries.size() < kMaxCount && indexOfStockCode(item->stockCode()) == kNotFound) {
            m_entries.push_back(std::move(item));
        }
    }
}

// False for a store without a path as well as for a failed write. A failure leaves the rows in
// memory as they are, and the next change writes the whole list again.
bool RecentlyViewedStore::save() const {
    if (!m_path) {
        return false;
    }
    RecentlyViewedArchive archive;
    archive.items = m_entries;
    Error error;
    if (!KeyedArchiver::archiveRootObjectToFile(archive, *m_path, &error)) {
        KQ_LOG_WARN("Recently viewed: the list was not written: {}", error.description);
        return false;
    }
    return true;
}

bool RecentlyViewedStore::addPortpolioToRecentlyWithStockCode(
    const StockBaseInfroManager& master, const std::string& code,
    const std::function<std::optional<std::string>(const std::string&)>& stockType) {
    if (code.empty()) {
        return false;
    }
    // Tested before the new row is built, so viewing the newest security again keeps its entry and
    // prices and causes no write or redraw.
    if (!m_entries.empty() && m_entries.front()->stockCode() == code) {
        return false;
    }
    return addPortpolioBean(
        PortfolioEntry::initWithStockCode(master, code, stockType ? stockType(code) : std::nullopt));
}

bool RecentlyViewedStore::addPortpolioBean(const Entry& entry) {
    if (!entry) {
        return false;
    }
    // A listed code moves to the front: adding C to A, B, C erases index 2 and gives C, A, B. The
    // last row is dropped only for a new code in a full list, since a move does not lengthen it.
    const int64_t index = indexOfStockCode(entry->stockCode());
    if (index == 0) {
        return false;
    }
    if (index == kNotFound) {
        if (m_entries.size() >= kMaxCount) {
            m_entries.pop_back();
        }
    } else {
        m_entries.erase(m_entries.begin() + index);
    }
    m_entries.insert(m_entries.begin(), entry);
    save();
    changed();
    return true;
}

bool RecentlyViewedStore::replaceEntriesAtIndexes(const std::vector<int64_t>& indexes,
                                                  const Entries& entries) {
    if (indexes.empty() || indexes.size() != entries.size()) {
        return false;
    }
    // All indexes are checked before the first row changes, so a bad one leaves the list whole.
    for (int64_t index : indexes) {
        if (index < 0 || index >= static_cast<int64_t>(m_entries.size())) {
            return false;
        }
    }
    for (size_t i = 0; i < indexes.size(); ++i) {
        // A null entry keeps the row that is there.
        if (entries[i]) {
            m_entries[static_cast<size_t>(indexes[i])] = entries[i];
        }
    }
    save();
    changed();
    return true;
}

int64_t RecentlyViewedStore::indexOfStockCode(const std::string& code) const {
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&code](const Entry& entry) { return entry->stockCode() == code; });
    return found == m_entries.end() ? kNotFound : static_cast<int64_t>(found - m_entries.begin());
}

RecentlyViewedStore::Entry RecentlyViewedStore::getPortfolioBeanWithStockCode(const std::string& code) const {
    const int64_t index = indexOfStockCode(code);
    // The listed entry itself, not a copy: a change made through it shows in the list at once, but
    // is neither saved nor announced here.
    return index == kNotFound ? nullptr : m_entries[static_cast<size_t>(index)];
}

std::vector<std::string> RecentlyViewedStore::getAllStockCodes() const {
    std::vector<std::string> codes;
    codes.reserve(m_entries.size());
    for (const auto& entry : m_entries) {
        codes.push_back(entry->stockCode());
    }
    return codes;
}

KQSubscription RecentlyViewedStore::observeChanges(std::function<void()> changed) {
    // Ids count up and are not reused, so ending an old subscription cannot remove a newer
    // observer.
    const uint64_t id = m_nextObserver++;
    m_observers.emplace(id, std::move(changed));
    // A store gone first has nothing left to end.
    return KQSubscription([weak = weak_from_this(), id] {
        if (auto store = weak.lock()) {
            store->m_observers.erase(id);
        }
    });
}

void RecentlyViewedStore::changed() {
    // A copy: an observer may end its own subscription while it is told.
    const auto observers = m_observers;
    for (const auto& [id, observer] : observers) {
        // Skips an observer that was ended earlier in this round. One added during the round is
        // not in the copy and first hears of the next change.
        if (m_observers.count(id)) {
            observer();
        }
    }
}

}  // namespace kq
