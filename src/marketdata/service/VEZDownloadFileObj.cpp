/*
 * Brings the reference files to disk and loads them into memory. The base files are requested
 * together, then checked and unpacked; the sector files follow from the directory that the base
 * stage fetched, then the US sector archive, and last the security master and the sector tree are
 * read. The delegate does the transfers and is held weakly; without one, a request counts as
 * failed. Failures do not stop the base stage: they are noted under the mutex, for the user's
 * alert and for a later continuation. Progress texts are posted to the main queue, while the work
 * runs on the calling thread.
 */
#include "marketdata/service/VEZDownloadFileObj.h"

#include "foundation/AppSetting.h"
#include "foundation/CaseInsensitivePath.h"
#include "foundation/FileManager.h"
#include "foundation/Tools.h"
#include "marketdata/reference/BlockManager.h"
#include "marketdata/reference/CDirFile.h"
#include "marketdata/reference/CGroupFile.h"
#include "marketdata/reference/ReferenceFile.h"
#include "marketdata/reference/ReferenceTables.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "marketdata/reference/TWBaseInfo.h"
#include "marketdata/service/VEZDownloadFileObjDelegate.h"
#include "marketdata/transport/VEZFileWithTimeRequest.h"
#include "platform/AtomicFile.h"
#include "platform/Bundle.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <utility>

namespace kq {
namespace {

namespace fs = std::filesystem;

constexpr uint64_t kLanguageEnglish = 3;
// The places of the later steps on the overall progress, on the same scale as the base files,
// which count up from 1.
constexpr float kUSSectorFetchStep = 291.0f / VEZDownloadFileObj::kProgressScale;
constexpr float kUSSectorUnzipStep = 292.0f / VEZDownloadFileObj::kProgressScale;
constexpr float kLoadCodeTablesStep = 293.0f / VEZDownloadFileObj::kProgressScale;
constexpr float kLoadSectorsStep = 295.0f / VEZDownloadFileObj::kProgressScale;
constexpr std::string_view kDownloading = "Downloading files...";
constexpr std::string_view kUnzipping = "Unzip files...";
// A refused archive: the file's step text, then why.
constexpr std::string_view kRefusedFormat = "%@：%@，已保留原有文件";
constexpr std::string_view kRefusedWithoutCopyFormat = "%@：%@，尚无可用的文件";
constexpr std::string_view kNotFetched = "下载未完成";
constexpr std::string_view kNothingReceived = "未收到文件内容";
// The step texts name both broker files alike; the alert tells them apart.
constexpr std::string_view kBrokerShortNamesFile = "经纪简称文件";
// The US sector archive's top folder, and the folder of the data root's bin it is unpacked into.
constexpr std::string_view kUSGroupFolder = "USGroup";
constexpr std::string_view kUSGroupStaging = "USGroup.unpacking";

bool isEnglish() {
    return AppSetting::defaultSetting().lang() == kLanguageEnglish;
}

// Verb and file name are translated separately, so each needs its own key in the string table; the
// suffix is added untranslated.
std::string stepText(std::string_view verbKey, const std::string& tipKey, std::string_view suffix = "...") {
    return LocalizedString(verbKey) + LocalizedString(tipKey) + std::string(suffix);
}

void postStep(const VEZDownloadFileObj::StepCallBack& callBack, std::string text, float overall, float step) {
    if (callBack) {
        // The task keeps its own copy of the callback and the text, since it may run after the
        // caller has returned.
        MainQueue::shared().async([callBack, text = std::move(text), overall, step] { callBack(text, overall, step); });
    }
}

// The text of a sector group; a group without one keeps the text of the group before it.
std::optional<std::string> groupText(const std::string& group) {
    static const std::map<std::string, std::string> kTexts{
        {"indices", "指数成分股"}, {"Industries", "行业"},  {"GE", "创业板"},  {"hotspot", "概念"},
        {"chinaIndustries", "A股行业"}, {"hgt", "沪港通"}, {"hhsgt", "深港通"},
    };
    // The letter case counts: "GE" is found, "ge" is not.
    const auto it = kTexts.find(group);
    return it == kTexts.end() ? std::nullopt : std::optional(it->second);
}

std::string lower(std::string text) {
    // The character goes in as unsigned because tolower() is undefined for negative values, which
    // the bytes of a non-ASCII name can be.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Has to be called before the download starts: hadLocalCopy records what is on disk at this moment
// and later decides whether the alert says that an existing file was kept.
VEZDownloadFileObj::FileEntry entry(DataFileKind kind, std::optional<std::string> unzipPath, std::string tips) {
    VEZDownloadFileObj::FileEntry file;
    file.fileName = kind;
    file.reqestPath = FileManager::getRequestFilePathWithFileName(kind).value_or(std::string());
    file.unzipPath = std::move(unzipPath);
    file.showTips = std::move(tips);
    // An archive refused once is gone while what it unpacked before stays, named in any letter case: either
    // is a copy to go on with.
    std::error_code ec;
    if (const auto local = FileManager::filePathWithName(kind)) file.hadLocalCopy = fs::exists(*local, ec);
    if (const auto unpacked = FileManager::getUnZipFilePathWithFileName(kind);
        unpacked && !file.hadLocalCopy) {
        const fs::path path(*unpacked);
        const auto found = CaseInsensitivePath::resolve(path.parent_path(), path.filename().string());
        file.hadLocalCopy = found && fs::exists(*found, ec);
    }
    return file;
}

// takeRefusedArchives() merges entries of the same name, so with one shared name a failure of the
// second broker file would vanish behind the first.
std::string alertNameOf(const VEZDownloadFileObj::FileEntry& entry) {
    return entry.fileName == kDataFileHKBN3 ? std::string(kBrokerShortNamesFile) : entry.showTips;
}

// Taiwan's rows join the master, and name the Taiwan list's rows, where Taiwan's quotes are offered.
// `read`: the group file as already read, or null to read it here.
void loadSecurityMasterFromDisk(const ReferenceTables& tables, bool withTaiwan,
                                std::shared_ptr<const CGroupFile> read) {
    if (!read) {
        auto fromDisk = std::make_shared<CGroupFile>();
        if (const auto path = FileManager::getUnZipFilePathWithFileName(kDataFileHKStock)) {
            if (const auto bytes = AtomicFile::readAll(*path)) {
                // If the file has no path or cannot be read, the master is still loaded, from a
                // group file that was given no data.
                fromDisk->readData(*bytes);
            }
        }
        read = std::move(fromDisk);
    }
    tables.securities->loadStockBaseInfoToMemory(*read, *tables.blockTree,
                                                 withTaiwan ? tables.taiwanInfo.get() : nullptr);
}

// The service's tables, which the master's load and the clean-up reach: none is a maker's fault, refused.
std::shared_ptr<ReferenceTables> requiredTables(std::shared_ptr<ReferenceTables> tables) {
    // Both the constructor and useReferenceTables() pass through here, so m_tables is never null,
    // and clean() and the load can use it without a test.
    if (!tables) {
        throw std::invalid_argument("VEZDownloadFileObj needs the service's reference tables");
    }
    return tables;
}

// The local file a reply of each name of the sector directory writes; none for a name refused (they come
// from the server).
std::vector<std::optional<std::string>> sectorFilesListed(const CDirFile& directory, const fs::path& blocks) {
    // Runs parallel to the directory's entries: a refused name leaves an empty slot instead of
    // being skipped, so that index i means the same file in both lists.
    std::vector<std::optional<std::string>> locals;
    for (const auto& index : directory.m_objs()) {
        const auto local = CaseInsensitivePath::resolve(blocks, index.fileName);
        locals.push_back(local ? std::optional(local->string()) : std::nullopt);
    }
    return locals;
}

// Every file of the sector folder the directory no longer lists goes, but the US sectors.
void removeSectorFilesNotListed(const fs::path& blocks, const std::string& directoryPath,
                                const CDirFile& directory,
                                const std::vector<std::optional<std::string>>& locals) {
    // The directory file heads the list, so that the sweep cannot delete it along with the files
    // it does not list.
    std::vector<std::string> keep{directoryPath};
    const auto keepOnce = [&keep](const std::string& local) {
        if (std::find(keep.begin(), keep.end(), local) == keep.end()) {
            keep.push_back(local);
        }
    };
    for (size_t i = 0; i < locals.size(); ++i) {
        if (locals[i] && lower(directory.m_objs()[i].fileName).find("usgroup") == std::string::npos) {
            keepOnce(*locals[i]);
        }
    }
    // The US sectors are the US sector archive's, which replaces them whole once a new one is accepted
    // (downloadSpecialFileWithCallBack): cleared here, a refused archive would leave none.
    std::error_code walkError;
    for (fs::recursive_directory_iterator it(blocks, walkError), end; !walkError && it != end;
         it.increment(walkError)) {
        // Matched on the path relative to the sector folder, so a parent folder that happens to
        // have "usgroup" in its name does not make every file count as a US sector.
        if (it->is_regular_file(walkError) &&
            lower(it->path().lexically_relative(blocks).string()).find("usgroup") != std::string::npos) {
            keepOnce(it->path().string());
        }
    }
    // The sweep compares paths as plain strings. The kept ones therefore have to be spelled the
    // way a walk from this same folder spells them.
    removeRedundantFileWithPath(blocks.string(), keep, true);
}

}  // namespace

VEZDownloadFileObj::VEZDownloadFileObj(std::shared_ptr<ReferenceTables> tables)
    : m_tables(requiredTables(std::move(tables))) {}

void VEZDownloadFileObj::useReferenceTables(std::shared_ptr<ReferenceTables> tables) {
    // Checked before the swap: a null argument throws and leaves the present tables in use.
    tables = requiredTables(std::move(tables));
    std::lock_guard lock(m_mutex);
    m_tables = std::move(tables);
}

std::shared_ptr<ReferenceTables> VEZDownloadFileObj::referenceTables() const {
    // The caller gets a share of its own, so the tables it works on stay alive even if
    // useReferenceTables() swaps them meanwhile.
    std::lock_guard lock(m_mutex);
    return m_tables;
}

std::vector<VEZDownloadFileObj::FileEntry> VEZDownloadFileObj::baseFileList() const {
    const std::string root = FileManager::rootPath();
    const std::string bin = FileManager::binPath();
    const std::string base = FileManager::codeTablePath();
    // The order here is the order of the requests and of the progress steps. Each entry names the
    // folder its archive is unpacked into.
    std::vector<FileEntry> list{
        entry(kDataFileHKStock, bin, "港股码表文件"),
        entry(kDataFileSHCodeTableJson, FileManager::SHENGcodeTablePath(), "上海英文码表文件"),
        entry(kDataFileSZCodeTableJson, FileManager::SZENGcodeTablePath(), "深圳英文码表文件"),
        entry(kDataFileSHBaseInfo, base, "上海码表文件"),
        entry(kDataFileSZBaseInfo, base, "深圳码表文件"),
    };
    std::function<bool()> taiwanOffered;
    {
        std::lock_guard lock(m_mutex);
        // Copied under the lock and called after its release, so the callback does not run while
        // the mutex is held.
        taiwanOffered = m_taiwanOffered;
    }
    if (taiwanOffered && taiwanOffered()) {
        list.push_back(entry(kDataFileTWBaseInfo, bin, "台股码表文件"));
    }
    // An entry without a folder is used as it arrives; the unpacking step passes over it.
    for (auto& file : std::vector<FileEntry>{
             entry(kDataFileSBBaseInfo, base, "三板码表文件"),
             entry(kDataFileBatsCode, root, "美股英文码表文件"),
             entry(kDataFileUSBaseInfo, base, "美股码表文件"),
             entry(kDataFileBlocksDir, std::nullopt, "板块目录文件"),
             entry(kDataFileHKClassify, std::nullopt, "港股分类文件"),
             entry(kDataFileGroupsMng, std::nullopt, "港股配置文件"),
             entry(kDataFileGroupsMngExt, bin, "涡轮牛熊文件"),
             entry(kDataFileHKStockBN2, std::nullopt, "经纪席位文件"),
             entry(kDataFileHKBN3, std::nullopt, "经纪席位文件"),
             entry(kDataFileUSWeight, base, "美股除权文件"),
             entry(kDataFileHKStockRcl, std::nullopt, "港股除权文件"),
             entry(kDataFilePower, base, "A股除权文件"),
             entry(kDataFileEmbedWeb, std::nullopt, "网页文件"),
             entry(kDataFileFuturesList, std::nullopt, "期指文件"),
             entry(kDataFileDarkpool, std::nullopt, "暗盘文件"),
             entry(kDataFileAH, std::nullopt, "A+H股文件"),
             entry(kDataFileRadarAlert, std::nullopt, "异动雷达配置文件"),
             entry(kDataFileBlockIndex, std::nullopt, "行业板块文件"),
         }) {
        list.push_back(std::move(file));
    }
    return list;
}

bool VEZDownloadFileObj::downloadBaseFileWithCallBack(const StepCallBack& callBack) {
    auto list = baseFileList();
    const auto count = static_cast<int64_t>(list.size());
    {
        std::lock_guard lock(m_mutex);
        // The sector stage reads this count to start its progress where the base files end.
        m_baseFileCount = count;
        m_baseFiles.clear();  // this start's own failures are kept from here on
    }
    downloadFilesWithEntries(list, [&](size_t i) {
        if (!list[i].showTips.empty()) {
            // The overall value counts from 1 on the common scale, the step value from 0 within
            // this list. With 23 files the first posts 1 / kProgressScale and 0, the last 23 /
            // kProgressScale and 22/23.
            postStep(callBack, isEnglish() ? std::string(kDownloading) : stepText("正在下载", list[i].showTips),
                     static_cast<float>(i + 1) / kProgressScale,
                     static_cast<float>(i) / static_cast<float>(count));
        }
    });
    // The result is not passed on: what could not be unpacked is recorded for
    // takeRefusedArchives() and for the continuation, and the start-up goes on.
    unzipFileWithfilesArray(list);
    return true;
}

void VEZDownloadFileObj::downloadFilesWithEntries(std::vector<FileEntry>& entries,
                                                  const std::function<void(size_t)>& willSend) {
    // The steps are still announced, so the progress looks the same, but the entries are left as
    // they are and no failure is noted.
    if (fetchesNothing()) {
        for (size_t i = 0; i < entries.size(); ++i) {
            willSend(i);
        }
        return;
    }
    std::vector<VEZFileWithTimeRequest> requests;
    requests.reserve(entries.size());
    for (const auto& file : entries) {
        requests.emplace_back(file.reqestPath);
        requests.back().setReqFileType(0);
        requests.back().setTimeOut(kBaseFileTimeOut);
    }
    // The pointers are taken only once the vector is complete: a vector that grows beyond its
    // capacity moves its elements and would leave them dangling.
    std::vector<VEZFileWithTimeRequest*> pointers;
    for (auto& fileRequest : requests) {
        pointers.push_back(&fileRequest);
    }
    const auto answers = requestAll(pointers, willSend);
    // Relies on one answer per request in the order of the requests, since answers, requests and
    // entries are read with the same index. Only 1 counts as fetched.
    for (size_t i = 0; i < entries.size(); ++i) {
        // Tells the unpacking step whether the archive is the one already unpacked, which it then
        // skips.
        entries[i].up2Date = requests[i].up2date();
        if (answers[i] != 1) {
            noteUnfinished(entries[i]);
        }
    }
}

// Records the failure twice: as a refusal that did not arrive, which refusalText() words as not
// fetched, and as an entry for the continuation. It takes the mutex itself, so the caller must not
// hold it.
void VEZDownloadFileObj::noteUnfinished(const FileEntry& entry) {
    KQ_LOG_WARN("reference file {} not fetched; the start-up goes on with the copy it has", entry.reqestPath);
    std::lock_guard lock(m_mutex);
    m_refusedArchives.push_back({alertNameOf(entry), ArchiveRefusal::Kind::None, false, entry.hadLocalCopy});
    keepForContinuingLocked(entry);
}

// The caller must hold m_mutex. A file is kept once even if both its fetch and its unpacking fail
// in the same run.
void VEZDownloadFileObj::keepForContinuingLocked(const FileEntry& entry) {
    const bool kept = std::any_of(m_baseFiles.begin(), m_baseFiles.end(),
                                  [&](const FileEntry& file) { return file.fileName == entry.fileName; });
    if (!kept) m_baseFiles.push_back(entry);
}

int16_t VEZDownloadFileObj::m_downloadFileWithFile(FileEntry& file) {
    // Answers as a success, so that nothing is noted as unfinished.
    if (fetchesNothing()) {
        return 1;
    }
    // The single-file counterpart of downloadFilesWithEntries(), with the same time limit and the
    // same record of a failure.
    VEZFileWithTimeRequest fileRequest(file.reqestPath);
    fileRequest.setReqFileType(0);
    fileRequest.setTimeOut(kBaseFileTimeOut);
    const int16_t answer = request(fileRequest);
    file.up2Date = fileRequest.up2date();
    if (answer != 1) {
        noteUnfinished(file);
    }
    return answer;
}

std::vector<int16_t> VEZDownloadFileObj::requestAll(const std::vector<VEZFileWithTimeRequest*>& requests,
                                                    const std::function<void(size_t)>& willSend) {
    if (const auto owner = delegate()) {
        return owner->requestFilesWithReqs(requests, filesAtOnce(), willSend);
    }
    // Without a delegate each step is still announced and each request gets -1, so that callers
    // handle it like any failed download.
    for (size_t i = 0; i < requests.size(); ++i) {
        willSend(i);
    }
    return std::vector<int16_t>(requests.size(), -1);
}

int16_t VEZDownloadFileObj::request(VEZFileWithTimeRequest& fileRequest) {
    const auto owner = delegate();
    return owner ? owner->requestFileWithReq(fileRequest) : -1;
}

// Works on whatever archives lie on disk, whether or not they were just fetched. The result turns
// false when an archive is refused; files that are skipped or arrived empty leave it true.
bool VEZDownloadFileObj::unzipFileWithfilesArray(const std::vector<FileEntry>& entries) {
    bool allUnpacked = true;
    for (const auto& file : entries) {
        const auto archive = FileManager::filePathWithName(file.fileName);
        // Passed over: an archive the server called current, a name without a local path, and a
        // file that needs no unpacking. An up2Date never set counts as not current, so that
        // archive is unpacked.
        if (file.up2Date.value_or(false) || !archive || !file.unzipPath) {
            continue;
        }
        std::error_code sizeError;
        // Both tests are needed. For an archive that is not there file_size() reports an error and
        // not 0, so it does not count as empty and goes on to the unpacking below.
        if (std::filesystem::file_size(*archive, sizeError) == 0 && !sizeError) {
            // The server answered with nothing: no archive to unpack, and nothing damaged.
            std::filesystem::remove(*archive, sizeError);
            KQ_LOG_WARN("reference file {} arrived empty; the start-up goes on without it", file.reqestPath);
            std::lock_guard lock(m_mutex);
            m_refusedArchives.push_back(
                {alertNameOf(file), ArchiveRefusal::Kind::None, true, file.hadLocalCopy, true});
            keepForContinuingLocked(file);
            continue;
        }
        ArchiveRefusal refused;
        // Every entry is a reference file its reader checks whole, within the size a file of its kind holds.
        if (!FileManager::archiverZlibFileFromPath(*archive, *file.unzipPath, &ReferenceFile::whyNotWhole,
                                                   &ReferenceFile::largestSize, &refused,
                                                   ReferenceFile::archiveBounds(file.fileName))) {
            allUnpacked = false;
            // The archive carries the server's time: kept, it would count as current at the next start and
            // its bad content would never be fetched again.
            std::error_code ec;
            std::filesystem::remove(*archive, ec);
            KQ_LOG_ERROR(
                "reference file {} refused, {}; the cached copy is kept and the file is fetched again at "
                "the next start",
                file.reqestPath,
                refused.reason.empty() ? std::string("it could not be unpacked") : refused.reason);
            // Nothing to tell of an archive that is not there: its fetch failed, and that is told apart.
            std::lock_guard lock(m_mutex);
            if (refused.kind != ArchiveRefusal::Kind::None) {
                m_refusedArchives.push_back({alertNameOf(file), refused.kind, true, file.hadLocalCopy});
            }
            // Kept for the continuation even when there is no refusal to tell of.
            keepForContinuingLocked(file);
        }
    }
    return allUnpacked;
}

bool VEZDownloadFileObj::downloadBlockFileWithCallBack(const StepCallBack& callBack) {
    if (fetchesNothing()) {
        return true;
    }
    const auto directoryPath = FileManager::filePathWithName(kDataFileBlocksDir);
    CDirFile directory;
    // Stops before anything is deleted. A directory without entries would otherwise keep no listed
    // sector file, and the sweep below would clear all but the US sectors.
    if (!directoryPath || !directory.loadWithFilePath(*directoryPath) || directory.m_objs().empty()) {
        return false;
    }
    const fs::path blocks = FileManager::blocksPath();
    const auto locals = sectorFilesListed(directory, blocks);
    removeSectorFilesNotListed(blocks, *directoryPath, directory, locals);
    // Worked out after the sweep, from the same list of local paths, so both steps agree on which
    // file belongs to which entry.
    const auto due = sectorFilesDue(directory, locals);
    // The sector files share what the base files leave, less a thirtieth. With a base of 0.1, a
    // step of 0.5 gives about 0.1 + 0.5 * 0.867 = 0.53, and a step of 1 gives 29/30 whatever the
    // base.
    const float base = static_cast<float>(baseFileCount()) / kProgressScale;
    return fetchSectorFiles(directory, due, [&](const DueSector& file) {
        if (file.text) {
            postStep(callBack,
                     isEnglish() ? std::string(kDownloading) : stepText("正在下载", *file.text, "板块..."),
                     base + file.step * (1.0f - base - 1.0f / 30.0f), file.step);
        }
    });
}

std::vector<VEZDownloadFileObj::DueSector> VEZDownloadFileObj::sectorFilesDue(
    const CDirFile& directory, const std::vector<std::optional<std::string>>& locals) {
    const auto& entries = directory.m_objs();
    std::vector<DueSector> due;
    std::optional<std::string> text;
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& index = entries[i];
        if (!locals[i]) {
            KQ_LOG_WARN("sector directory: refused the file name \"{}\"", index.fileName);
            continue;
        }
        const std::string& local = *locals[i];
        // A file is current when its size equals the listed one and its time is not older. The
        // fraction of a second is cut off: against a listed time of 1000, a file of 1000.4 is
        // current and one of 999.9 is fetched.
        const auto size = Tools::getFileSizeWithFilePath(local);
        if (size && static_cast<int64_t>(*size) == index.fileSize &&
            std::floor(Tools::getFileModifyDateWithFilePath(local)) >= index.lastModify) {
            continue;
        }
        // A group without a text of its own keeps the text of the group before it.
        const size_t separator = index.fileName.find('\\');
        if (const auto own = separator != std::string::npos ? groupText(index.fileName.substr(0, separator))
                                                            : std::nullopt) {
            text = own;
        }
        // Progress follows the place in the whole directory, not in the list of due files: the
        // third of four entries has the step 0.75 even if it is the only one due.
        due.push_back({i, text, static_cast<float>(i + 1) / static_cast<float>(entries.size())});
    }
    return due;
}

// Fetches the due files in one batch, tries the failures a second time, and remembers what failed
// twice. True means that nothing is left over.
bool VEZDownloadFileObj::fetchSectorFiles(const CDirFile& directory, const std::vector<DueSector>& due,
                                          const std::function<void(const DueSector&)>& willSend) {
    const std::string folder =
        FileManager::getRequestFilePathWithFileName(kDataFileBlockFolder).value_or("block\\");
    const auto& entries = directory.m_objs();
    // Two indexes are at work: `which` holds positions in `due`, and due[i].index is the position
    // in the directory. The positions returned are again those in `due`, so they can go straight
    // into another round.
    const auto fetch = [&](const std::vector<size_t>& which, const std::function<void(size_t)>& sending) {
        std::vector<VEZFileWithTimeRequest> requests;
        requests.reserve(which.size());
        for (const size_t i : which) {
            requests.emplace_back(folder + entries[due[i].index].fileName);
            // A member file cut between its records reads as whole: only the directory's size tells it.
            requests.back().setListedSize(entries[due[i].index].fileSize);
        }
        std::vector<VEZFileWithTimeRequest*> pointers;
        for (auto& fileRequest : requests) {
            pointers.push_back(&fileRequest);
        }
        const auto answers = requestAll(pointers, sending);
        std::vector<size_t> failed;
        for (size_t k = 0; k < answers.size(); ++k) {
            if (answers[k] != 1) {
                failed.push_back(which[k]);
            }
        }
        return failed;
    };
    std::vector<size_t> all(due.size());
    for (size_t i = 0; i < due.size(); ++i) {
        all[i] = i;
    }
    // In this first round position k in the batch is also position k in `due`, because `all`
    // counts up from 0. That does not hold for the second round, whose callback does nothing.
    const auto failedOnce = fetch(all, [&](size_t k) { willSend(due[k]); });
    // Once more, without a step of their own; what fails again is left to the next continuation.
    const auto failedTwice = fetch(failedOnce, [](size_t) {});
    std::lock_guard lock(m_mutex);
    for (const size_t i : failedTwice) {
        // Kept with the folder in front, ready to be requested as it stands. The size goes under
        // the same name, so that the continuation can check the length as well.
        const std::string name = folder + entries[due[i].index].fileName;
        m_blockFiles.push_back(name);
        m_blockSizes[name] = entries[due[i].index].fileSize;
    }
    return failedTwice.empty();
}

// Fetches and unpacks the US sector archive. The result speaks of the fetch alone; a refused
// archive is reported through the list of refusals.
bool VEZDownloadFileObj::downloadSpecialFileWithCallBack(const StepCallBack& callBack) {
    // Unpacked apart and lifted into the sector folder once whole: unpacked there, its "USGroup" would be
    // matched to the lifted folder of the last start, whatever its letter case.
    const fs::path staging = fs::path(FileManager::binPath()) / kUSGroupStaging;
    std::error_code ec;
    // Clears what an interrupted run may have left, so that the folder found after unpacking can
    // only come from this archive.
    fs::remove_all(staging, ec);
    fs::create_directories(staging, ec);
    FileEntry usGroup = entry(kDataFileUSGroup, staging.string(), "美股板块文件");
    postStep(callBack, isEnglish() ? std::string(kDownloading) : stepText("正在下载", usGroup.showTips),
             kUSSectorFetchStep, 0.5f);
    // The answer is not tested before unpacking: after a failed fetch, an archive still on disk
    // from before is unpacked instead.
    const int16_t answer = m_downloadFileWithFile(usGroup);
    postStep(callBack, isEnglish() ? std::string(kUnzipping) : stepText("正在解压", usGroup.showTips),
             kUSSectorUnzipStep, 1.0f);
    // Unpacked every time, current or not: the move below empties the unpacked folder.
    usGroup.up2Date = false;
    const bool whole = unzipFileWithfilesArray({usGroup});
    const auto unpacked = CaseInsensitivePath::resolve(staging, kUSGroupFolder);
    // Moved only when the archive was accepted and holds the folder. Otherwise the US sectors
    // already in the sector folder stay untouched.
    if (whole && unpacked && fs::is_directory(*unpacked, ec)) {
        FileManager::moveItemAtPath(unpacked->string(), FileManager::blocksPath());
    }
    fs::remove_all(staging, ec);
    return answer == 1;
}

void VEZDownloadFileObj::loadSystemAfterDownloadWithCallBack(const LoadCallBack& callBack) {
    const auto post = [&](std::string text, float overall) {
        if (callBack) {
            MainQueue::shared().async([callBack, text = std::move(text), overall] { callBack(text, overall); });
        }
    };
    post(LocalizedString("正在加载码表..."), kLoadCodeTablesStep);
    // Held through the load: the owner may let the tables go meanwhile, at its stop.
    const auto tables = referenceTables();
    std::function<void()> loader;
    std::function<bool()> taiwanOffered;
    std::function<std::shared_ptr<const CGroupFile>()> groupFileSource;
    {
        // The three callbacks are copied here and called without the lock, because a load can take
        // long and other threads need the mutex meanwhile.
        std::lock_guard lock(m_mutex);
        loader = m_securityMasterLoader;
        taiwanOffered = m_taiwanOffered;
        groupFileSource = m_groupFileSource;
    }
    // A loader set from outside replaces the load from disk entirely; the Taiwan test and the
    // group file source are then not called.
    if (loader) {
        loader();
    } else {
        loadSecurityMasterFromDisk(*tables, taiwanOffered && taiwanOffered(),
                                   groupFileSource ? groupFileSource() : nullptr);
    }
    post(LocalizedString("正在加载板块..."), kLoadSectorsStep);
    // Read after the master in both cases, and from the tables held above, so both steps fill the
    // same set even if the tables are swapped meanwhile.
    tables->blockTree->readBlockFile();
}

// Fetches the site list into the bin folder. The completion is called on this thread before the
// method returns, with no value on success.
void VEZDownloadFileObj::downloadINIFilesWithCompletion(const std::function<void(std::optional<Error>)>& completion) {
    std::string host;
    {
        std::lock_guard lock(m_mutex);
        host = m_configurationHost;
    }
    std::optional<Error> failure;
    // No request is made without a host; the completion gets the error code -1.
    if (host.empty()) {
        failure = Error{"VEZDownloadFileObj", -1, "no configuration host"};
    } else {
        const auto response = HttpClient::get(host + std::string(kSiteListPath));
        const fs::path target = fs::path(FileManager::binPath()) / FileManager::kVuvInternetFileName;
        Error error;
        // Three failures are told apart: no answer from the host, an answer with a status other
        // than success, and a file that could not be written.
        if (!response.ok()) {
            failure = response.error;
        } else if (!response.isSuccess()) {
            failure = Error{std::string(HttpClient::kErrorDomain), response.status, "HTTP status"};
        } else if (!FileManager::createFilePathIfNotExist(target.string(), false) ||
                   !AtomicFile::write(target, response.body, &error)) {
            failure = error;
        }
    }
    if (completion) {
        completion(failure);
    }
}

// Tries again what an earlier run left unfinished, base files first and sector files after them.
// It returns false if the callback asks to stop, or if the sector stage, run anew for a fetched
// directory, does not complete.
bool VEZDownloadFileObj::continueDownloadWithCallBack(const ContinueCallBack& callBack) {
    std::vector<FileEntry> baseList;
    std::vector<std::string> blockList;
    std::map<std::string, int64_t> blockSizes;
    {
        std::lock_guard lock(m_mutex);
        // What fails again is kept once more as it fails.
        baseList = std::exchange(m_baseFiles, {});
        blockList = m_blockFiles;
        blockSizes = m_blockSizes;
    }
    // Used as a divisor only inside the loops, which do not run for empty lists, so a total of 0
    // does no harm.
    const auto total = static_cast<float>(baseList.size() + blockList.size());
    const auto post = [&](std::string text, float overall, float step) {
        if (callBack) {
            MainQueue::shared().async(
                [callBack, text = std::move(text), overall, step] { callBack(text, overall, step, nullptr); });
        }
    };
    bool directoryAgain = false;
    for (size_t i = 0; i < baseList.size(); ++i) {
        if (!baseList[i].showTips.empty()) {
            post(stepText("正在下载", baseList[i].showTips), static_cast<float>(i) / total,
                 static_cast<float>(i) / static_cast<float>(baseList.size()));
        }
        // If the directory itself was missing, the remembered sector files say too little. The
        // whole sector stage then runs from the new directory in their place.
        directoryAgain = directoryAgain || baseList[i].fileName == kDataFileBlocksDir;
        m_downloadFileWithFile(baseList[i]);
    }
    unzipFileWithfilesArray(baseList);
    if (directoryAgain) {
        // The sector stage counts its overall value from the base files of a full start, which
        // does not fit here, so the step stands in for both values.
        return downloadBlockFileWithCallBack([post](const std::string& text, float, float step) {
            post(text, step, step);
        });
    }
    for (size_t i = 0; i < blockList.size(); ++i) {
        if (callBack) {
            bool stop = false;
            // Called directly and not through the main queue, since the answer in `stop` is needed
            // before the next request. The posted progress calls pass null there, so the callback
            // must test the pointer.
            callBack(std::string(), 0.0f, 0.0f, &stop);
            if (stop) {
                return false;
            }
        }
        const std::string& name = blockList[i];
        // These names carry the folder in front, so the group lies between the first and the
        // second backslash. In "block\GE\x" they stand at 5 and 8, which gives 8 - 5 - 1 = 2
        // characters, "GE". With a single backslash the rest of the name is taken.
        const size_t first = name.find('\\');
        const std::string group =
            first == std::string::npos ? std::string() : name.substr(first + 1, name.find('\\', first + 1) - first - 1);
        if (const auto text = groupText(group)) {
            post(stepText("正在下载", *text, "板块..."), static_cast<float>(baseList.size() + i) / total,
                 static_cast<float>(i) / static_cast<float>(blockList.size()));
        }
        VEZFileWithTimeRequest again(name);
        // Without the listed size, a file cut off between two records would pass as whole.
        if (const auto listed = blockSizes.find(name); listed != blockSizes.end()) {
            again.setListedSize(listed->second);
        }
        request(again);
    }
    return true;
}

// Passes on the delegate's answer, or -1 without a delegate. A failure here is not remembered for
// the continuation.
int8_t VEZDownloadFileObj::downloadFileWithFileURL(const std::string& serverPath) {
    VEZFileWithTimeRequest fileRequest(serverPath);
    fileRequest.setTimeOut(kFileURLTimeOut);
    return static_cast<int8_t>(request(fileRequest));
}

bool VEZDownloadFileObj::needLoadload() const {
    std::lock_guard lock(m_mutex);
    // True as long as a continuation has anything to fetch, be it a base file or a sector file.
    return !m_baseFiles.empty() || !m_blockFiles.empty();
}

void VEZDownloadFileObj::clean() {
    {
        std::lock_guard lock(m_mutex);
        m_baseFiles.clear();
        m_blockFiles.clear();
        m_blockSizes.clear();
    }
    // Outside the block above because referenceTables() takes the same mutex. The refusals are
    // left alone, so they can still be told after the clean-up.
    referenceTables()->blockTree->cleanCache();
}

// Hands over the collected refusals and empties the list, so a second call brings only what has
// been added since.
std::vector<VEZDownloadFileObj::RefusedArchive> VEZDownloadFileObj::takeRefusedArchives() {
    std::vector<RefusedArchive> taken;
    {
        std::lock_guard lock(m_mutex);
        taken = std::exchange(m_refusedArchives, {});
    }
    // A file is named once, for the first thing that went wrong with it.
    std::vector<RefusedArchive> once;
    // If a fetch failed and the older archive was then refused too, the user hears only that the
    // file was not fetched, as that was noted first.
    for (auto& refused : taken) {
        if (std::none_of(once.begin(), once.end(),
                         [&](const RefusedArchive& told) { return told.showTips == refused.showTips; }))
            once.push_back(std::move(refused));
    }
    return once;
}

// Puts together the alert line for one refusal: the file's name and the reason go into a sentence
// that depends on whether an earlier copy exists.
std::string VEZDownloadFileObj::refusalText(const RefusedArchive& refused) {
    using Kind = ArchiveRefusal::Kind;
    static const std::map<Kind, std::string_view> kWhy{
        {Kind::Damaged, "压缩包已损坏"},
        {Kind::TooManyEntries, "压缩包内文件过多"},
        {Kind::UnsafeName, "压缩包含有不安全的文件名"},
        {Kind::TooLarge, "解压后超出大小上限"},
        {Kind::NoKnownFile, "压缩包不含所需的文件"},
        {Kind::TooDeep, "压缩包内目录层级过深"},
        {Kind::Incomplete, "文件内容不完整"},
        {Kind::NotWritten, "文件无法写入"},
    };
    const auto why = kWhy.find(refused.kind);
    // The order of the tests matters: a file that never arrived and one that arrived empty both
    // carry the kind None, which is not in the table and would otherwise read as damaged.
    const std::string_view reason = !refused.arrived    ? kNotFetched
                                    : refused.empty     ? kNothingReceived
                                    : why == kWhy.end() ? kWhy.at(Kind::Damaged)
                                                        : why->second;
    std::string text = LocalizedString(refused.hadCopy ? kRefusedFormat : kRefusedWithoutCopyFormat);
    size_t at = 0;
    for (const std::string& part : {LocalizedString(refused.showTips), LocalizedString(reason)}) {
        // The search goes on behind the text just put in, so a "%@" within a file name is not
        // taken for the second placeholder. A translation with fewer placeholders simply gets
        // fewer parts.
        at = text.find("%@", at);
        if (at == std::string::npos) {
            break;
        }
        text.replace(at, 2, part);
        at += part.size();
    }
    return text;
}

int64_t VEZDownloadFileObj::baseFileCount() const {
    std::lock_guard lock(m_mutex);
    return m_baseFileCount;
}

std::vector<VEZDownloadFileObj::FileEntry> VEZDownloadFileObj::baseFiles() const {
    std::lock_guard lock(m_mutex);
    return m_baseFiles;
}

std::vector<std::string> VEZDownloadFileObj::blockFiles() const {
    std::lock_guard lock(m_mutex);
    return m_blockFiles;
}

bool VEZDownloadFileObj::fetchesNothing() const {
    std::lock_guard lock(m_mutex);
    return m_fetchesNothing;
}

std::shared_ptr<VEZDownloadFileObjDelegate> VEZDownloadFileObj::delegate() const {
    std::lock_guard lock(m_mutex);
    // The shared pointer keeps the delegate alive for the length of the call made through it; it
    // is null once the owner is gone.
    return m_delegate.lock();
}

void VEZDownloadFileObj::setDelegate(std::weak_ptr<VEZDownloadFileObjDelegate> delegate) {
    std::lock_guard lock(m_mutex);
    m_delegate = std::move(delegate);
}

void VEZDownloadFileObj::setTaiwanMarketOffered(std::function<bool()> offered) {
    std::lock_guard lock(m_mutex);
    m_taiwanOffered = std::move(offered);
}

void VEZDownloadFileObj::setFetchesNothing(bool fetchesNothing) {
    std::lock_guard lock(m_mutex);
    m_fetchesNothing = fetchesNothing;
}

void VEZDownloadFileObj::setConfigurationHost(std::string host) {
    std::lock_guard lock(m_mutex);
    m_configurationHost = std::move(host);
}

void VEZDownloadFileObj::setFilesAtOnce(size_t count) {
    std::lock_guard lock(m_mutex);
    // Zero is raised to 1, so a batch can always move forward.
    m_filesAtOnce = std::max<size_t>(count, 1);
}

size_t VEZDownloadFileObj::filesAtOnce() const {
    std::lock_guard lock(m_mutex);
    return m_filesAtOnce;
}

void VEZDownloadFileObj::setGroupFileSource(std::function<std::shared_ptr<const CGroupFile>()> source) {
    std::lock_guard lock(m_mutex);
    m_groupFileSource = std::move(source);
}

void VEZDownloadFileObj::setSecurityMasterLoader(std::function<void()> loader) {
    std::lock_guard lock(m_mutex);
    m_securityMasterLoader = std::move(loader);
}

// Deletes the files below a folder that are not in `keep`, then the folder itself if nothing is
// left in it. Without containsDir the subfolders are neither entered nor removed.
void removeRedundantFileWithPath(const std::string& folder, const std::vector<std::string>& keep, bool containsDir) {
    std::error_code error;
    std::vector<fs::path> items;
    // The paths are collected first, because deleting while the iterator runs leaves it open which
    // entries it still visits. If the folder cannot be read to its end, nothing is deleted.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        items.push_back(it->path());
    }
    if (error) {
        return;
    }
    for (const auto& item : items) {
        // Links are not followed: a link to a folder counts as a plain item, so the sweep may
        // delete the link but does not reach into its target.
        const auto status = fs::symlink_status(item, error);
        if (error || status.type() == fs::file_type::not_found) {
            continue;
        }
        if (status.type() == fs::file_type::directory) {
            if (containsDir) {
                removeRedundantFileWithPath(item.string(), keep, containsDir);
            }
        } else if (std::find(keep.begin(), keep.end(), item.string()) == keep.end()) {
            // Reached only when the path matches no kept one character for character; a different
            // spelling of the same file does not protect it.
            fs::remove(item, error);
        }
    }
    // Subfolders are handled before this point, so a chain of folders that has become empty goes
    // from the innermost outwards.
    if (fs::is_empty(folder, error) && !error) {
        fs::remove(folder, error);
    }
}

}  // namespace kq
