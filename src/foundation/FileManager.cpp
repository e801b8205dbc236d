#include "foundation/FileManager.h"

#include "foundation/AppUser.h"
#include "foundation/CaseInsensitivePath.h"
#include "foundation/INIParser.h"
#include "platform/AtomicFile.h"
#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/StandardPaths.h"
#include "platform/ZipArchive.h"

#include <fcntl.h>
#include <stdio.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <fstream>
#include <mutex>
#include <system_error>
#include <vector>

namespace kq {

namespace fs = std::filesystem;

namespace {

// "%@" in a stored or server name stands for the organisation (kinds 23 and 24).
constexpr std::string_view kOrgPlaceholder = "%@";

struct KindNames {
    const char* stored;    // relative to ROOT
    const char* unpacked;  // relative to ROOT; null: none
    const char* server;    // backslash-separated, relative to the server's data root
    const char* resource;  // file name among the resources; null: none
};

// The local and server spellings differ on purpose ("Data/base" against "Data\Base", ".Zip" against
// ".zip", "VUV_Internet" against "Vuv_Internet"): each side keeps the names its own tools wrote.
constexpr std::array<KindNames, kDataFileKindCount> kKinds = {{
    {"bin/hkstock.Zip", "bin/hkstock.igp", "bin\\hkstock.Zip", "hkstock.Zip"},
    {"Data/base/SHBaseInfo.dat.Zip", "Data/base/SHBaseInfo.DAT", "Data\\Base\\SHBaseInfo.dat.Zip",
     "SHBaseInfo.dat.Zip"},
    {"Data/base/SZBaseInfo.dat.Zip", "Data/base/SZBaseInfo.DAT", "Data\\Base\\SZBaseInfo.dat.Zip",
     "SZBaseInfo.dat.Zip"},
    {"Data/base/SBBaseInfo.dat.Zip", "Data/base/SBBaseInfo.DAT", "Data\\Base\\SBBaseInfo.dat.Zip",
     "SBBaseInfo.dat.Zip"},
    {"Data/base/USBaseInfo.dat.Zip", "Data/base/USBaseInfo.DAT", "Data\\Base\\USBaseInfo.dat.Zip",
     "USBaseInfo.dat.Zip"},
    {"Data/base/TWBaseInfo.csv.zip", "bin/TWBaseInfo.csv", "data\\base\\TWBaseInfo.csv.zip",
     "TWBaseInfo.csv.zip"},
    {"Data/base/GFSecurity.def.Zip", "Data/base/GFSecurity.def", "Data\\Base\\GFSecurity.def.Zip",
     "GFSecurity.def.Zip"},
    {"Data/base/BlockIndex.def", "Data/base/BlockIndex.def", "Data\\Base\\BlockIndex.def", "BlockIndex.def"},
    {"Data/base/power.dat.Zip", "Data/base/power.dat", "Data\\Base\\power.dat.Zip", "power.dat.Zip"},
    {"Data/base/USWeight.DAT.Zip", "Data/base/USWeight.DAT", "Data\\Base\\USWeight.DAT.Zip",
     "USWeight.DAT.Zip"},
    {"bin/hkstock.rcl", "bin/hkstock.rcl", "bin\\hkstock.rcl", nullptr},
    {"bin/HKClassify.txt", "bin/HKClassify.txt", "bin\\HKClassify.txt", nullptr},
    {"bin/GroupsMng.INI", "bin/GroupsMng.INI", "bin\\GroupsMng.INI", "GroupsMng.INI"},
    {"bin/Groupsmng.ext.Zip", "bin/Groupsmng.ext", "bin\\Groupsmng.ext.Zip", "Groupsmng.ext.Zip"},
    {"block/blocks.dir", "block/blocks.dir", "block\\blocks.dir", "blocks.dir"},
    {"block", "block", "block\\", nullptr},
    {"bin/USGroup.Zip", "block", "bin\\USGroup.Zip", "USGroup.Zip"},
    {"bin/VUV_Internet.ini", "bin/VUV_Internet.ini", "bin\\Vuv_Internet.ini", "VUV_Internet.ini"},
    {"bin/HKSTOCK.BN2", "bin/HKSTOCK.BN2", "bin\\HKSTOCK.BN2", nullptr},
    {"Data/WarrantExtHis/E", nullptr, "Data\\WarrantExtHis\\E\\", nullptr},
    {"bin/EmbedWeb.ini", nullptr, "bin\\EmbedWeb.ini", "EmbedWeb.ini"},
    {"bin/FuturesList.txt", nullptr, "bin\\FuturesList.txt", "FuturesList.txt"},
    {"bin/Darkpool.ini", nullptr, "bin\\Darkpool.ini", nullptr},
    {"Data/news/SystemNotify_%@_GB.ini", nullptr, "Data\\news\\SystemNotify_%@_GB.ini", nullptr},
    {"Data/LastBul/bul_%@_GB.ini", nullptr, "Data\\LastBul\\bul_%@_GB.ini", nullptr},
    {"bin/A_H.ini", nullptr, "bin\\A_H.ini", "A_H.ini"},
    {"bin/RadarAlert.xml", nullptr, "bin\\RadarAlert.xml", nullptr},
    {"bin/HKBN3.CSV", nullptr, "bin\\HKBN3.CSV", nullptr},
    {"Data/base/market/SH/SHCodeTable.json.Zip", "Data/base/market/SH/SHCodeTable.json",
     "Data\\Base\\market\\SH\\SHCodeTable.json.Zip", nullptr},
    {"Data/base/market/SZ/SZCodeTable.json.Zip", "Data/base/market/SZ/SZCodeTable.json",
     "Data\\Base\\market\\SZ\\SZCodeTable.json.Zip", nullptr},
    {"batscode.txt.zip", "batscode.txt", "batscode.txt.zip", nullptr},
}};

std::mutex g_managerMutex;
bool g_defaultPathCreated = false;  // guarded by g_managerMutex

std::mutex g_backupQueueMutex;
std::shared_ptr<DispatchQueue> g_backupQueue;  // guarded by g_backupQueueMutex; null: the global queue

std::string inRoot(std::string_view relative) {
    return (fs::path(FileManager::rootPath()) / relative).string();
}

std::string inDocuments(std::string_view relative) {
    return (fs::path(FileManager::documentDirectory()) / relative).string();
}

bool existsAt(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

// The organisation becomes part of a local file name, so one that could leave its folder is refused
// rather than trusted: it comes from configuration that a broker edition ships or a server sends.
bool isSafeFileNameComponent(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::optional<std::string> currentOrg() {
    const AppUser& user = AppUser::defaultUser();
    std::string org =
        user.isLedrinox() ? std::string(FileManager::kPublicEditionOrg) : user.org().value_or("");
    if (!isSafeFileNameComponent(org)) {
        KQ_LOG_WARN("organisation code unfit for a file name: {}", org);
        return std::nullopt;
    }
    return org;
}

std::optional<std::string> withOrg(std::string_view pattern) {
    const auto at = pattern.find(kOrgPlaceholder);
    if (at == std::string_view::npos) {
        return std::string(pattern);
    }
    const auto org = currentOrg();
    if (!org) {
        return std::nullopt;
    }
    std::string out(pattern.substr(0, at));
    out += *org;
    out += pattern.substr(at + kOrgPlaceholder.size());
    return out;
}

// Moves a file or folder without ever replacing what is at `to`; across file systems by copying.
bool moveItem(const fs::path& from, const fs::path& to, std::string* reason) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    int err = errno;
    if (err == EINVAL || err == ENOSYS) {
        // A file system without the no-replace flag: the check and the rename are then two steps.
        std::error_code ec;
        if (fs::exists(fs::symlink_status(to, ec))) {
            err = EEXIST;
        } else if (::rename(from.c_str(), to.c_str()) == 0) {
            return true;
        } else {
            err = errno;
        }
    }
    if (err == EXDEV) {
        std::error_code ec;
        fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
        if (!ec) {
            fs::remove_all(from, ec);
            return true;
        }
        fs::remove_all(to, ec);
    }
    *reason = std::generic_category().message(err);
    return false;
}

}  // namespace

FileManager& FileManager::manager() {
    static FileManager instance;
    std::lock_guard lock(g_managerMutex);
    if (!g_defaultPathCreated) {
        // Under the lock, so that no caller goes on before the fixed folders exist.
        g_defaultPathCreated = true;
        createDefaultPath();
    }
    return instance;
}

void FileManager::resetManagerForTesting() {
    std::lock_guard lock(g_managerMutex);
    g_defaultPathCreated = false;
}

std::string FileManager::cacheDirectory() {
    return StandardPaths::cachesDirectory().string();
}

std::string FileManager::documentDirectory() {
    return StandardPaths::documentsDirectory().string();
}

std::string FileManager::rootPath() {
    return cacheDirectory();
}

std::string FileManager::cachePath() {
    return inRoot("Cache");
}

std::string FileManager::dataPath() {
    return inRoot("Data");
}

std::string FileManager::codeTablePath() {
    return inRoot("Data/base");
}

std::string FileManager::SHENGcodeTablePath() {
    return inRoot("Data/base/market/SH");
}

std::string FileManager::SZENGcodeTablePath() {
    return inRoot("Data/base/market/SZ");
}

std::string FileManager::binPath() {
    return inRoot("bin");
}

std::string FileManager::backupPath() {
    return inRoot("bin/backup");
}

std::string FileManager::blocksPath() {
    return inRoot("block");
}

std::string FileManager::historyPath() {
    return inRoot("Data/History");
}

std::string FileManager::historyDayPath() {
    return inRoot("Data/History/Day");
}

std::string FileManager::historyMinutePath() {
    return inRoot("Data/History/Minute");
}

std::string FileManager::history15MinutesPath() {
    return inRoot("Data/History/15Minutes");
}

std::string FileManager::historyMoneyflowPath() {
    return inRoot("Data/History/Moneyflow");
}

std::string FileManager::pathForPortfolioCacheData() {
    return inRoot("PortfolioData");
}

std::string FileManager::pathForPortfilioByAnonymouse() {
    return inDocuments("AnonymousePortfolio");
}

std::string FileManager::pathForUserPreference() {
    return inDocuments("AppUserPreference");
}

void FileManager::createDefaultPath() {
    createFilePathWithName(codeTablePath());
    createFilePathWithName(binPath());
    createFilePathWithName(backupPath());
    createFilePathWithName(historyPath());
    createFilePathWithName(pathForPortfilioByAnonymouse());
    createFilePathWithName(pathForPortfolioCacheData());
    createFilePathWithName(cachePath());
    createFilePathWithName(pathForUserPreference());
}

bool FileManager::createFilePathWithName(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    if (existsAt(path)) {
        return true;
    }
    std::error_code ec;
    fs::create_directories(path, ec);
    return !ec && fs::is_directory(path, ec);
}

bool FileManager::createFilePathIfNotExist(const std::string& path, bool isDictory) {
    return createFilePathWithName(isDictory ? path : fs::path(path).parent_path().string());
}

bool FileManager::isExsitInPath(const std::string& path) {
    return existsAt(path);
}

bool FileManager::removeFileFromPath(const std::string& path) {
    if (!existsAt(path)) {
        return false;
    }
    std::error_code ec;
    fs::remove_all(path, ec);
    return !ec;
}

bool FileManager::isEmptyInPath(const std::string& path) const {
    return isExsitInPath(path);
}

std::optional<std::string> FileManager::getFilePathWithFileName(DataFileKind kind) {
    if (!isValidDataFileKind(kind)) {
        return std::nullopt;
    }
    const auto relative = withOrg(kKinds[static_cast<size_t>(kind)].stored);
    if (!relative) {
        return std::nullopt;
    }
    return inRoot(*relative);
}

std::optional<std::string> FileManager::getUnZipFilePathWithFileName(DataFileKind kind) {
    if (!isValidDataFileKind(kind)) {
        return std::nullopt;
    }
    const char* unpacked = kKinds[static_cast<size_t>(kind)].unpacked;
    if (!unpacked) {
        return std::nullopt;
    }
    return inRoot(unpacked);
}

std::optional<std::string> FileManager::getRequestFilePathWithFileName(DataFileKind kind) {
    if (!isValidDataFileKind(kind)) {
        return std::nullopt;
    }
    return withOrg(kKinds[static_cast<size_t>(kind)].server);
}

std::optional<std::string> FileManager::getBundleFilePathWithFileName(DataFileKind kind,
                                                                      std::optional<std::string> path) {
    if (!isValidDataFileKind(kind) || !kKinds[static_cast<size_t>(kind)].resource) {
        return path;
    }
    const auto resource = Bundle::pathForResource(kKinds[static_cast<size_t>(kind)].resource, "");
    if (!resource) {
        return std::nullopt;
    }
    return resource->string();
}

std::optional<std::string> FileManager::filePathWithName(DataFileKind kind) {
    auto path = getFilePathWithFileName(kind);
    if (path && !existsAt(*path)) {
        path = getBundleFilePathWithFileName(kind, std::move(path));
    }
    return path;
}

namespace {

using RefusalKind = ArchiveRefusal::Kind;

// The folders a decoded entry name lies in, a folder entry counting itself: "a/b/c.txt" and "a/b/" are 2.
size_t depthOf(const ZipArchive::Entry& entry) {
    size_t parts = 0;
    size_t start = 0;
    while (start < entry.name.size()) {
        const size_t end = std::min(entry.name.find('/', start), entry.name.size());
        const std::string_view part = std::string_view(entry.name).substr(start, end - start);
        parts += !part.empty() && part != "." ? 1 : 0;
        start = end + 1;
    }
    return entry.isDirectory || parts == 0 ? parts : parts - 1;
}

// One archive on its way below a folder. Every bound is a step of its own, held against the directory
// before a name is resolved or a byte inflated: every entry within its own bound still leaves a few kilobytes
// free to ask for gigabytes in all, to hold the start-up on thousands of tiny entries, or to nest folders
// hundreds deep. The stated sizes bound what is written, since an entry whose data do not end where they say
// is refused as it is inflated.
class Unpacking {
public:
    Unpacking(const std::string& archivePath, const std::string& folder, ArchiveRefusal* refused,
              const ArchiveBounds& bounds)
        : m_archivePath(archivePath), m_folder(folder), m_refused(refused), m_bounds(bounds) {}

    bool open();
    bool withinEntryCount();
    bool withinDepth();
    // Resolves every name and keeps the files to write; one name that cannot be placed inside the folder,
    // or one entry claiming more than its file may hold, refuses the whole archive.
    bool placeEntries(const FileManager::EntryBound& largest);
    bool withinStatedBytes();
    bool holdsAKnownFile();
    // Whether every file kept was written; goes on past one that was not, which keeps the file it replaced.
    bool writeFiles(const FileManager::EntryCheck& check);

private:
    struct Target {
        const ZipArchive::Entry* entry;
        fs::path path;
        uint64_t largest;
    };

    // Logs and keeps the first refusal; answers false, so that a step ends with it.
    bool refuse(RefusalKind kind, const std::string& why);
    bool writeChecked(const Target& target, const FileManager::EntryCheck& check);
    bool writeStreamed(const Target& target);

    const std::string& m_archivePath;
    const std::string& m_folder;
    ArchiveRefusal* const m_refused;
    const ArchiveBounds& m_bounds;
    ZipArchive m_archive;
    std::vector<ZipArchive::Entry> m_entries;
    std::vector<Target> m_targets;
    Error m_error;
};

bool Unpacking::refuse(RefusalKind kind, const std::string& why) {
    KQ_LOG_ERROR("unzip {} into {}: refused, {}", m_archivePath, m_folder, why);
    if (m_refused && m_refused->kind == RefusalKind::None) {
        *m_refused = ArchiveRefusal{kind, why};
    }
    return false;
}

bool Unpacking::open() {
    auto entries = m_archive.open(m_archivePath, &m_error) ? m_archive.entries(&m_error) : std::nullopt;
    if (!entries) {
        return refuse(RefusalKind::Damaged, m_error.description);
    }
    m_entries = std::move(*entries);
    return true;
}

bool Unpacking::withinEntryCount() {
    if (m_entries.size() <= m_bounds.maxEntries) {
        return true;
    }
    return refuse(RefusalKind::TooManyEntries, std::to_string(m_entries.size()) + " entries, more than the " +
                                                   std::to_string(m_bounds.maxEntries) + " it may hold");
}

bool Unpacking::withinDepth() {
    for (const auto& entry : m_entries) {
        if (const size_t depth = depthOf(entry); depth > m_bounds.maxDepth) {
            // A name hundreds of folders long is cut for the log and the reason.
            const std::string shown = entry.name.size() > 64 ? entry.name.substr(0, 64) + "..." : entry.name;
            return refuse(RefusalKind::TooDeep, "the entry \"" + shown + "\" lies " + std::to_string(depth) +
                                                    " folders deep, more than the " +
                                                    std::to_string(m_bounds.maxDepth) + " it may");
        }
    }
    return true;
}

bool Unpacking::placeEntries(const FileManager::EntryBound& largest) {
    // Entry names come from the server's tools in any letter case: each one lands where a request or a
    // reply of the same name would ("Data\Base" and "Data/base" are one folder).
    for (const auto& entry : m_entries) {
        // An unsafe name is a hostile archive, known or not: refused whole, never only skipped.
        const bool safe = !entry.name.empty() && ZipArchive::isSafeEntryName(entry.name);
        if (safe && !entry.isDirectory && m_bounds.knows && !m_bounds.knows(entry.name)) {
            KQ_LOG_WARN("unzip {}: skipped the entry \"{}\", no file this archive holds", m_archivePath,
                        entry.name);
            continue;
        }
        const auto target = safe ? CaseInsensitivePath::resolve(m_folder, entry.name) : std::nullopt;
        if (!target) {
            return refuse(RefusalKind::UnsafeName, "the entry name \"" + entry.name + "\" cannot be placed");
        }
        if (entry.isDirectory) {
            continue;  // made, if at all, as the folder of a file that lands in it
        }
        const uint64_t most = largest ? largest(entry.name) : ZipArchive::kMaxEntrySize;
        if (entry.uncompressedSize > most) {
            return refuse(RefusalKind::TooLarge,
                          entry.name + " claims " + std::to_string(entry.uncompressedSize) +
                              " bytes, more than the " + std::to_string(most) + " its file may hold");
        }
        m_targets.push_back({&entry, *target, most});
    }
    return true;
}

bool Unpacking::withinStatedBytes() {
    uint64_t stated = 0;
    for (const auto& entry : m_entries) {
        stated += std::min<uint64_t>(entry.uncompressedSize, m_bounds.maxInflated + 1);
    }
    if (stated > m_bounds.maxInflated) {
        return refuse(RefusalKind::TooLarge, "its entries state " + std::to_string(stated) +
                                                 " bytes together, more than the " +
                                                 std::to_string(m_bounds.maxInflated) + " it may hold");
    }
    std::error_code sizeError;
    const uint64_t archiveSize = std::max<uint64_t>(fs::file_size(m_archivePath, sizeError), 1);
    if (stated > ArchiveBounds::kRatioGrace && stated / archiveSize > m_bounds.maxRatio) {
        return refuse(RefusalKind::TooLarge, "its entries state " + std::to_string(stated) + " bytes from " +
                                                 std::to_string(archiveSize) + " of archive, more than " +
                                                 std::to_string(m_bounds.maxRatio) + " to 1");
    }
    return true;
}

bool Unpacking::holdsAKnownFile() {
    // Folders alone are no file of its kind: accepted, the caller would take an empty tree for the new one.
    if (!m_bounds.knows || !m_targets.empty()) {
        return true;
    }
    return refuse(RefusalKind::NoKnownFile, "it holds none of the files it may hold");
}

bool Unpacking::writeFiles(const FileManager::EntryCheck& check) {
    bool allWritten = true;
    for (const Target& target : m_targets) {
        allWritten = (check ? writeChecked(target, check) : writeStreamed(target)) && allWritten;
    }
    return allWritten;
}

bool Unpacking::writeChecked(const Target& target, const FileManager::EntryCheck& check) {
    const std::string& name = target.entry->name;
    const auto content = m_archive.extractToMemory(*target.entry, &m_error, target.largest);
    if (!content) {
        return refuse(RefusalKind::Damaged, name + ": " + m_error.description);
    }
    if (const auto why = check(name, *content)) {
        return refuse(RefusalKind::Incomplete, name + ": " + *why);
    }
    if (!FileManager::createFilePathIfNotExist(target.path.string(), false) ||
        !AtomicFile::write(target.path, *content, &m_error)) {
        return refuse(RefusalKind::NotWritten, name + ": " + m_error.description);
    }
    return true;
}

bool Unpacking::writeStreamed(const Target& target) {
    const std::string& name = target.entry->name;
    if (!FileManager::createFilePathIfNotExist(target.path.string(), false)) {
        return refuse(RefusalKind::NotWritten, name + ": its folder cannot be made");
    }
    // What stops a stream is its data: the disk's refusals come as the file is renamed into place.
    if (!m_archive.extractToFile(*target.entry, target.path.string(), &m_error, target.largest)) {
        return refuse(RefusalKind::Damaged, name + ": " + m_error.description);
    }
    return true;
}

}  // namespace

bool FileManager::archiverZlibFileFromPath(const std::string& archivePath, const std::string& folder,
                                           const EntryCheck& check, const EntryBound& largest,
                                           ArchiveRefusal* refused, const ArchiveBounds& bounds) {
    if (!existsAt(archivePath)) {
        return false;
    }
    Unpacking unpacking(archivePath, folder, refused, bounds);
    return unpacking.open() && unpacking.withinEntryCount() && unpacking.withinDepth() &&
           unpacking.placeEntries(largest) && unpacking.withinStatedBytes() && unpacking.holdsAKnownFile() &&
           unpacking.writeFiles(check);
}

bool FileManager::moveItemAtPath(const std::string& folder, const std::string& destination) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    if (ec) {
        KQ_LOG_ERROR("查找文件子目录失败path:{} error:{}", folder, ec.message());
        return false;
    }
    // Listings come in no fixed order; sorting makes "the first entry" the same on every run.
    std::sort(names.begin(), names.end());
    const auto entry =
        std::find_if(names.begin(), names.end(), [](const std::string& n) { return n != ".DS_Store"; });
    if (entry == names.end()) {
        return false;
    }
    const fs::path lifted = fs::path(folder) / *entry;
    const fs::path parked = fs::path(binPath()) / *entry;
    const fs::path target = fs::path(destination) / *entry;
    std::string reason;
    if (!moveItem(lifted, parked, &reason)) {
        KQ_LOG_ERROR("移动文件失败fromPath:{} toPath:{} error:{}", lifted.string(), parked.string(), reason);
        return false;
    }
    fs::remove_all(folder, ec);
    // The lift of an earlier run, in any letter case, is replaced whole: set aside until the new entry is
    // in, put back when it cannot be.
    const auto earlier = CaseInsensitivePath::resolve(destination, *entry);
    fs::path aside;
    if (earlier && fs::exists(fs::symlink_status(*earlier, ec))) {
        aside = fs::path(binPath()) / (*entry + ".replaced");
        fs::remove_all(aside, ec);
        if (!moveItem(*earlier, aside, &reason)) {
            KQ_LOG_ERROR("移动文件失败fromPath:{} toPath:{} error:{}", earlier->string(), aside.string(),
                         reason);
            fs::remove_all(parked, ec);
            return false;
        }
    }
    if (!moveItem(parked, target, &reason)) {
        KQ_LOG_ERROR("移动文件失败fromPath:{} toPath:{} error:{}", parked.string(), target.string(), reason);
        if (!aside.empty()) {
            moveItem(aside, *earlier, &reason);
        }
        return false;
    }
    if (!aside.empty()) {
        fs::remove_all(aside, ec);
    }
    return true;
}

std::shared_ptr<INIParser> FileManager::readVuv_Internet(const std::string& path, bool needBackup) {
    auto parser = std::make_shared<INIParser>();
    if (parser->parse(path) == INIParser::kStatusOK) {
        if (needBackup) {
            std::shared_ptr<DispatchQueue> queue;
            {
                std::lock_guard lock(g_backupQueueMutex);
                queue = g_backupQueue;
            }
            if (!queue) {
                queue = DispatchQueue::global();
            }
            const fs::path backup = fs::path(backupPath()) / kVuvInternetFileName;
            queue->async([source = fs::path(path), backup] {
                // Copied beside the backup and renamed over it, so a failed copy keeps the last good list.
                std::error_code ec;
                fs::path partial = backup;
                partial += ".partial";
                if (fs::copy_file(source, partial, fs::copy_options::overwrite_existing, ec)) {
                    fs::rename(partial, backup, ec);
                }
                if (ec) {
                    fs::remove(partial, ec);
                }
            });
        }
        return parser;
    }
    const std::string backup = (fs::path(backupPath()) / kVuvInternetFileName).string();
    if (parser->parse(backup) == INIParser::kStatusOK) {
        return parser;
    }
    const auto resource = getBundleFilePathWithFileName(kDataFileVuvInternet, std::nullopt);
    if (resource && parser->parse(*resource) == INIParser::kStatusOK) {
        return parser;
    }
    return nullptr;
}

void FileManager::setBackupQueueForTesting(std::shared_ptr<DispatchQueue> queue) {
    std::lock_guard lock(g_backupQueueMutex);
    g_backupQueue = std::move(queue);
}

bool FileManager::writeData(ByteView data, const std::string& path) const {
    return AtomicFile::write(path, data);
}

std::optional<Bytes> FileManager::readFromPath(const std::string& path) const {
    if (!existsAt(path)) {
        return std::nullopt;
    }
    return AtomicFile::readAll(path);
}

std::optional<Bytes> FileManager::readFromEndOfFile(const std::string& path, std::size_t length) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return std::nullopt;
    }
    const std::streamoff size = in.tellg();
    if (size < 0) {
        return std::nullopt;
    }
    const auto count =
        static_cast<std::streamoff>(std::min<std::size_t>(length, static_cast<std::size_t>(size)));
    in.seekg(size - count);
    Bytes bytes(static_cast<std::size_t>(count));
    if (count > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), count)) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace kq
