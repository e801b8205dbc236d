#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "foundation/DataFileKind.h"
#include "foundation/FileManager.h"
#include "platform/Error.h"

namespace kq {

class CDirFile;
class CGroupFile;
class VEZDownloadFileObjDelegate;
struct ReferenceTables;
class VEZFileWithTimeRequest;

// The reference files fetched from the market-data server after log-in and after a reset: which ones, in
// which order, which are archives to unpack and where; the sector files listed by the sector directory, kept
// in step with it; the US sector archive; then loading the security master and the sector tree. Each step is
// reported as a text and a fraction of a scale of 300, on the main queue; a step's text is posted as its
// request goes out. Every operation blocks its caller (a background queue) while the files are fetched
// through the delegate, a few at once, so that a distant server's round trips overlap.
class VEZDownloadFileObj {
public:
    // (text, overall fraction, step fraction)
    using StepCallBack = std::function<void(const std::string&, float, float)>;
    // (text, overall fraction)
    using LoadCallBack = std::function<void(const std::string&, float)>;
    // (text, overall fraction, step fraction, stop flag or null)
    using ContinueCallBack = std::function<void(const std::string&, float, float, bool*)>;

    static constexpr float kProgressScale = 300.0f;
    static constexpr double kBaseFileTimeOut = 12.0;
    static constexpr double kFileURLTimeOut = 6.0;
    static constexpr std::string_view kSiteListPath = "/qel_nuvexa/VUV_Internet.ini";
    // File requests under way at once in the base and sector steps.
    static constexpr size_t kFilesAtOnce = 4;

    struct FileEntry {
        DataFileKind fileName = 0;           // the kind
        std::string reqestPath;              // server path
        std::optional<std::string> unzipPath;  // folder the archive is unpacked into
        std::string showTips;                // string-table key of the step's text
        std::optional<bool> up2Date;         // set after the request
        bool hadLocalCopy = false;           // a copy lay on disk (or shipped) when the list was made
    };

    // A file the start-up goes on without: a fetched archive refused whole or in part, or a file whose
    // transfer did not finish (no answer in time, dropped past a bound, refused whole as it ended). The
    // files it would have replaced, where there are any, are kept.
    struct RefusedArchive {
        std::string showTips;  // string-table key of the file's name in the alert
        ArchiveRefusal::Kind kind = ArchiveRefusal::Kind::Damaged;
        bool arrived = true;  // false: its transfer did not finish, and `kind` says nothing
        bool hadCopy = true;  // false: there is no earlier copy to go on with
        bool empty = false;   // the server's answer held no bytes
    };

    // Over the reference tables its maker hands it, required (std::invalid_argument without them): the
    // security master and the sector tree are loaded into them and emptied in them.
    explicit VEZDownloadFileObj(std::shared_ptr<ReferenceTables> tables);
    VEZDownloadFileObj(const VEZDownloadFileObj&) = delete;
    VEZDownloadFileObj& operator=(const VEZDownloadFileObj&) = delete;

    bool downloadBaseFileWithCallBack(const StepCallBack& callBack);
    bool downloadBlockFileWithCallBack(const StepCallBack& callBack);
    bool downloadSpecialFileWithCallBack(const StepCallBack& callBack);
    void loadSystemAfterDownloadWithCallBack(const LoadCallBack& callBack);
    // The site list from the configuration host into <root>/bin; the completion gets the error, none on
    // success, on the calling thread.
    void downloadINIFilesWithCompletion(const std::function<void(std::optional<Error>)>& completion);
    bool continueDownloadWithCallBack(const ContinueCallBack& callBack);
    int8_t downloadFileWithFileURL(const std::string& serverPath);
    bool needLoadload() const;
    void clean();
    // The files gone without since the last call, in the order their transfers ended or their archives
    // were unpacked; the list is emptied.
    std::vector<RefusedArchive> takeRefusedArchives();
    // What the user is told of one, in the language of the moment: the file, why, and whether an old one
    // stays.
    static std::string refusalText(const RefusedArchive& refused);

    // The base list of this moment, in fetching order.
    std::vector<FileEntry> baseFileList() const;
    int64_t baseFileCount() const;
    std::vector<FileEntry> baseFiles() const;
    std::vector<std::string> blockFiles() const;

    std::shared_ptr<VEZDownloadFileObjDelegate> delegate() const;
    void setDelegate(std::weak_ptr<VEZDownloadFileObjDelegate> delegate);
    // Whether the Taiwan market (number 7) is offered to the current trading organisation; the broker
    // configuration answers. Unset: not offered.
    void setTaiwanMarketOffered(std::function<bool()> offered);
    // A test-environment build that is not an external-test build fetches nothing.
    void setFetchesNothing(bool fetchesNothing);
    // The configuration host, "https://<host>"; a setting of the build, never written here.
    void setConfigurationHost(std::string host);
    // How many file requests may be under way at once (1: one after another); kFilesAtOnce unless set.
    void setFilesAtOnce(size_t count);
    size_t filesAtOnce() const;
    // The group file already read for this bring-up, which the security master takes instead of reading it
    // again; unset or null: read from disk.
    void setGroupFileSource(std::function<std::shared_ptr<const CGroupFile>()> source);
    // Loads the security master; unset: from the group file and code tables on disk.
    void setSecurityMasterLoader(std::function<void()> loader);
    // Other tables in place of those it holds, as the service gets them; null is refused
    // (std::invalid_argument), as the service hands its own empty ones once the owner frees the run's.
    void useReferenceTables(std::shared_ptr<ReferenceTables> tables);

private:
    int16_t m_downloadFileWithFile(FileEntry& entry);
    // The entries' requests, a few at once; `willSend(i)` just before entry i's goes out.
    void downloadFilesWithEntries(std::vector<FileEntry>& entries,
                                  const std::function<void(size_t)>& willSend);
    // The requests' exchanges, a few at once; one answer per request.
    std::vector<int16_t> requestAll(const std::vector<VEZFileWithTimeRequest*>& requests,
                                    const std::function<void(size_t)>& willSend);
    int16_t request(VEZFileWithTimeRequest& request);
    // Whether every archive due was unpacked whole.
    bool unzipFileWithfilesArray(const std::vector<FileEntry>& entries);
    // The start-up goes on without the file of `entry`: its transfer did not finish.
    void noteUnfinished(const FileEntry& entry);
    // A base file the start-up goes on without is fetched again when continuing. Under m_mutex.
    void keepForContinuingLocked(const FileEntry& entry);

    // A sector file whose copy is not the one the directory lists: fetched by fetchSectorFiles(), each failed
    // one tried once more and then left to the next continuation.
    struct DueSector {
        size_t index;                     // in the directory
        std::optional<std::string> text;  // the step text of its group
        float step;
    };
    // The listed files whose copy is not the listed one (`locals`: the local file of each listed name, none
    // for a name refused), each with the step it reports as its request goes out.
    static std::vector<DueSector> sectorFilesDue(const CDirFile& directory,
                                                 const std::vector<std::optional<std::string>>& locals);
    bool fetchSectorFiles(const CDirFile& directory, const std::vector<DueSector>& due,
                          const std::function<void(const DueSector&)>& willSend);
    bool fetchesNothing() const;
    std::shared_ptr<ReferenceTables> referenceTables() const;

    mutable std::mutex m_mutex;
    std::weak_ptr<VEZDownloadFileObjDelegate> m_delegate;  // guarded by m_mutex
    std::vector<FileEntry> m_baseFiles;                    // guarded by m_mutex
    std::vector<std::string> m_blockFiles;                 // guarded by m_mutex; server paths
    std::map<std::string, int64_t> m_blockSizes;           // guarded by m_mutex; the directory's, by path
    int64_t m_baseFileCount = 0;                           // guarded by m_mutex
    std::function<bool()> m_taiwanOffered;                 // guarded by m_mutex
    bool m_fetchesNothing = false;                         // guarded by m_mutex
    std::string m_configurationHost;                       // guarded by m_mutex
    std::function<void()> m_securityMasterLoader;          // guarded by m_mutex
    size_t m_filesAtOnce = kFilesAtOnce;                   // guarded by m_mutex
    std::function<std::shared_ptr<const CGroupFile>()> m_groupFileSource;  // guarded by m_mutex
    std::vector<RefusedArchive> m_refusedArchives;                         // guarded by m_mutex
    std::shared_ptr<ReferenceTables> m_tables;                             // guarded by m_mutex; never null
};

// Deletes every file below `folder` that `keep` does not name (exact paths), looking into sub-folders when
// `containsDir`, then the folder itself when it is left empty.
void removeRedundantFileWithPath(const std::string& folder, const std::vector<std::string>& keep, bool containsDir);

}  // namespace kq
