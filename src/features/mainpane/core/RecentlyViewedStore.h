#pragma once

#include "features/mainpane/core/PortfolioEntry.h"
#include "marketdata/port/KQSubscription.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class StockBaseInfroManager;

// The signed-in user's recently viewed securities, most recent first, at most 100, kept in one archive file
// per user ("<UAPID>_RecentlyScanPortfolio" in the portfolio cache folder). Every list of the process (the
// stock screen's, the trading screen's, the mini window's) works on the one store of its user, so a change
// made in one list is in the others at once and none of them overwrites another's change with an older copy.
// Without a user id the store lives in memory only. Main thread only.
class RecentlyViewedStore : public std::enable_shared_from_this<RecentlyViewedStore> {
public:
    using Entry = std::shared_ptr<PortfolioEntry>;
    using Entries = std::vector<Entry>;

    static constexpr size_t kMaxCount = 100;
    static constexpr std::string_view kFileSuffix = "_RecentlyScanPortfolio";
    static constexpr int64_t kNotFound = -1;

    // The store of `uapid` in `folder` (the portfolio cache folder when empty), made on first use and shared
    // while anyone holds it. A user id that is not a plain file name gets a store in memory only.
    static std::shared_ptr<RecentlyViewedStore> storeForUser(const std::optional<std::string>& uapid,
                                                             const std::filesystem::path& folder = {});
    // The store file of a user id; nothing for no id or one that would leave the folder.
    static std::optional<std::filesystem::path> pathForCache(const std::optional<std::string>& uapid,
                                                             const std::filesystem::path& folder);

    // Reads `path` once; no path: memory only.
    explicit RecentlyViewedStore(std::optional<std::filesystem::path> path);
    RecentlyViewedStore(const RecentlyViewedStore&) = delete;
    RecentlyViewedStore& operator=(const RecentlyViewedStore&) = delete;

    const Entries& entries() const { return m_entries; }
    const std::optional<std::filesystem::path>& path() const { return m_path; }

    // Puts the code on top as a fresh row named from `master`; nothing for an empty code or the code already
    // on top. `stockType` gives a new row's security type. True when the list changed.
    bool addPortpolioToRecentlyWithStockCode(
        const StockBaseInfroManager& master, const std::string& code,
        const std::function<std::optional<std::string>(const std::string&)>& stockType = nullptr);
    // The same for a ready row: listed further down it is replaced by this one and moved up; a new one drops
    // the last row of a full list.
    bool addPortpolioBean(const Entry& entry);
    // Replaces the rows at `indexes` (ascending) by `entries` in order and saves; false, changing nothing,
    // when the counts differ or an index lies outside the list.
    bool replaceEntriesAtIndexes(const std::vector<int64_t>& indexes, const Entries& entries);

    int64_t indexOfStockCode(const std::string& code) const;
    Entry getPortfolioBeanWithStockCode(const std::string& code) const;
    std::vector<std::string> getAllStockCodes() const;

    // Writes the whole list atomically; a failed write leaves the list as it is and the next change writes
    // again. Nothing without a path.
    bool save() const;

    // Called after every change of the list, whichever list made it, while the token lives.
    [[nodiscard]] KQSubscription observeChanges(std::function<void()> changed);

private:
    void readCacheData();
    void changed();

    std::optional<std::filesystem::path> m_path;
    Entries m_entries;
    std::map<uint64_t, std::function<void()>> m_observers;
    uint64_t m_nextObserver = 1;
};

}  // namespace kq
