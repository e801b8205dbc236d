#pragma once

#include "foundation/DataFileKind.h"
#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

class DispatchQueue;
class INIParser;

// What one archive may hold as a whole (FileManager::archiverZlibFileFromPath).
struct ArchiveBounds {
    // Entries of any archive, folders included: far more than the sector archive holds.
    static constexpr size_t kMaxEntries = 1024;
    // The sizes of an archive's entries together: two of the largest security tables.
    static constexpr uint64_t kMaxInflated = uint64_t{64} << 20;
    // Inflated bytes to one of archive, past the grace below: well above what tables and text files
    // reach, far below deflate's 1032 to 1 of a run of one byte.
    static constexpr uint64_t kMaxRatio = 100;
    static constexpr uint64_t kRatioGrace = uint64_t{1} << 20;
    // Folders an entry may lie in (a folder entry counting itself): deeper than any tree the servers send.
    static constexpr size_t kMaxDepth = 8;

    size_t maxEntries = kMaxEntries;
    uint64_t maxInflated = kMaxInflated;
    uint64_t maxRatio = kMaxRatio;
    size_t maxDepth = kMaxDepth;
    // Whether a file entry's name belongs in the archive; unset: every name.
    std::function<bool(const std::string& entryName)> knows;
};

// Why an archive, or an entry of it, was not unpacked: the kind is what the user is told, the reason what
// the log keeps.
struct ArchiveRefusal {
    enum class Kind {
        None,
        Damaged,         // unreadable, or an entry whose data are not what its header says
        TooManyEntries,  // more entries than its kind holds
        UnsafeName,      // an entry name that cannot be placed inside the folder
        TooLarge,        // past the bytes its files, or the archive as a whole, may inflate to
        NoKnownFile,     // none of the files its kind holds
        TooDeep,         // an entry nested deeper than the folders its kind holds
        Incomplete,      // an entry its reader finds cut short or malformed
        NotWritten,      // the disk refused a file
    };
    Kind kind = Kind::None;
    std::string reason;
};

// Where the terminal keeps its files. Two roots, computed from the environment on every call:
//   ROOT = the caches folder ($XDG_CACHE_HOME/<app id>): the market-data tree;
//   DOCS = the documents folder ($XDG_DATA_HOME/<app id>): per-user files that must survive a cache purge.
// Names the folders of the tree, maps the numbered data files to their stored, unpacked, server and
// resource names, unpacks downloaded archives and reads the market-data site list with its fallbacks.
//
// Holds no state: every operation is class-level, synchronous and safe from any thread. The shared
// instance exists so that the fixed folders are created once, on its first use at start.
class FileManager {
public:
    // The site list's file name in the backup folder and among the resources.
    static constexpr std::string_view kVuvInternetFileName = "VUV_Internet.ini";
    // Stands for the organisation in the notice and bulletin names of the public edition.
    static constexpr std::string_view kPublicEditionOrg = "VAZ";

    // The shared instance; its first use creates the fixed folders (createDefaultPath()).
    static FileManager& manager();
    // Tests: the next manager() creates the fixed folders again (under the roots of that moment).
    static void resetManagerForTesting();

    FileManager(const FileManager&) = delete;
    FileManager& operator=(const FileManager&) = delete;

    // --- Roots and folders (nothing is created here)

    static std::string cacheDirectory();                // ROOT
    static std::string documentDirectory();             // DOCS
    static std::string rootPath();                      // ROOT
    static std::string cachePath();                     // ROOT/Cache
    static std::string dataPath();                      // ROOT/Data
    static std::string codeTablePath();                 // ROOT/Data/base
    static std::string SHENGcodeTablePath();            // ROOT/Data/base/market/SH
    static std::string SZENGcodeTablePath();            // ROOT/Data/base/market/SZ
    static std::string binPath();                       // ROOT/bin
    static std::string backupPath();                    // ROOT/bin/backup
    static std::string blocksPath();                    // ROOT/block
    static std::string historyPath();                   // ROOT/Data/History
    static std::string historyDayPath();                // ROOT/Data/History/Day
    static std::string historyMinutePath();             // ROOT/Data/History/Minute
    static std::string history15MinutesPath();          // ROOT/Data/History/15Minutes
    static std::string historyMoneyflowPath();          // ROOT/Data/History/Moneyflow
    static std::string pathForPortfolioCacheData();     // ROOT/PortfolioData
    static std::string pathForPortfilioByAnonymouse();  // DOCS/AnonymousePortfolio
    static std::string pathForUserPreference();         // DOCS/AppUserPreference

    // Creates codeTablePath, binPath, backupPath, historyPath, pathForPortfilioByAnonymouse,
    // pathForPortfolioCacheData, cachePath and pathForUserPreference, in that order; failures are ignored.
    static void createDefaultPath();

    // --- Files and folders

    // True when anything exists at `path`; otherwise creates the folder with its missing parents.
    static bool createFilePathWithName(const std::string& path);
    // The path itself when `isDictory`, else its parent folder, by createFilePathWithName().
    static bool createFilePathIfNotExist(const std::string& path, bool isDictory);
    static bool isExsitInPath(const std::string& path);
    // Removes a file or a whole folder; false when nothing is there or the removal fails.
    static bool removeFileFromPath(const std::string& path);
    // The same answer as isExsitInPath(), whatever its name says.
    bool isEmptyInPath(const std::string& path) const;

    // --- Data-file kinds (nothing for a kind outside 0 to 30)

    static std::optional<std::string> getFilePathWithFileName(DataFileKind kind);
    // Nothing for kinds 19 to 27, whose files are read where they are stored.
    static std::optional<std::string> getUnZipFilePathWithFileName(DataFileKind kind);
    // Backslash-separated, relative to the server's data root; kinds 23 and 24 carry the current user's
    // organisation ("VAZ" in the public edition).
    static std::optional<std::string> getRequestFilePathWithFileName(DataFileKind kind);
    // The resource copy of a kind that ships one (nothing when the bundle lacks it); `path` unchanged for
    // the other kinds.
    static std::optional<std::string> getBundleFilePathWithFileName(DataFileKind kind,
                                                                    std::optional<std::string> path);
    // The path a reader should open: the stored file, or its resource copy when nothing is stored.
    static std::optional<std::string> filePathWithName(DataFileKind kind);

    // --- Archives and moves

    // Unpacks a zip archive (GB 18030 entry names) below `folder`, replacing existing files. An archive
    // holding an absolute or ".." entry name is refused whole and writes nothing.
    //
    // `check`, when given, sees every entry before it is written and answers why it is not whole (or
    // nothing): such an entry is not written, the file it would have replaced stays, and the call fails.
    // Entries are then read into memory to be checked; without a check they go to disk in chunks.
    //
    // `largest`, when given, answers the most bytes the file an entry names may hold (ZipArchive's
    // kMaxEntrySize for every entry otherwise). An entry that claims more refuses the whole archive before
    // anything is inflated; one that inflates past its claim stops there and is not written. `refused`, when
    // given, receives the first kind and reason an entry or the archive was not unpacked.
    //
    // `bounds` hold the archive as a whole, on its directory, before anything is inflated or written: the
    // entries it may hold (folder entries among them), the folders an entry may lie in, the sizes they state
    // together and their ratio to the archive's bytes. An archive past one is refused whole, the reason in
    // `refused`; a file entry whose name `bounds.knows` does not know is skipped with a log line and never
    // written, and with `bounds.knows` an archive holding none of the files it knows is refused.
    //
    // A folder entry is never made on its own: folders are made only as the folders of the files that land,
    // so an archive can neither leave empty folders behind nor add one where a file of its kind would go.
    using EntryCheck =
        std::function<std::optional<std::string>(const std::string& entryName, ByteView content)>;
    using EntryBound = std::function<uint64_t(const std::string& entryName)>;
    static bool archiverZlibFileFromPath(const std::string& archivePath, const std::string& folder,
                                         const EntryCheck& check = {}, const EntryBound& largest = {},
                                         ArchiveRefusal* refused = nullptr, const ArchiveBounds& bounds = {});
    // Lifts the first entry of `folder` (".DS_Store" skipped) into `destination` by way of binPath, then
    // removes `folder`. An entry of that name in `destination`, in any letter case, is replaced whole; it
    // stays when the new one cannot be moved in.
    static bool moveItemAtPath(const std::string& folder, const std::string& destination);

    // --- Site list

    // Reads the site list at `path`; when it fails, the backup copy, then the resource copy, into the same
    // reader. Null when all three fail. With `needBackup`, a list that parsed itself is copied to the backup
    // in the background.
    static std::shared_ptr<INIParser> readVuv_Internet(const std::string& path, bool needBackup);
    // Tests: where the background backup runs (null: the process-wide concurrent queue).
    static void setBackupQueueForTesting(std::shared_ptr<DispatchQueue> queue);

    // --- Whole files (nothing in the terminal calls these)

    bool writeData(ByteView data, const std::string& path) const;
    std::optional<Bytes> readFromPath(const std::string& path) const;
    static std::optional<Bytes> readFromEndOfFile(const std::string& path, std::size_t length);

private:
    FileManager() = default;
};

}  // namespace kq
