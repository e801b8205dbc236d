// A downloaded reference archive unpacked as the download runs it: the input's bytes, after its first byte,
// are the archive the server sent for one file of the base list (the first byte picks which; one past the
// list is the US sector archive), the download object unpacks it into that file's folder of a scratch data
// root, each entry checked whole and within the size a file of its name may hold before it is written. The
// other archives of the list are empty and refused at once. Whatever the archive says, every file that
// lands is one the check takes whole and no larger than its kind's bound, nothing lands outside the data
// root, no folder appears but those of the files that land, and an archive refused whole, before anything
// is written, leaves the file it would have replaced as it was (the US sectors whatever the refusal: they
// are lifted in only from an archive unpacked whole).

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "foundation/FileManager.h"
#include "marketdata/reference/ReferenceFile.h"
#include "marketdata/reference/ReferenceTables.h"
#include "marketdata/service/VEZDownloadFileObj.h"
#include "platform/AtomicFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <vector>

using namespace kq;
namespace fs = std::filesystem;

namespace {

fs::path g_archivesSandbox;  // holds the cache folder, which holds the data root, and nothing else
fs::path g_archivesCache;

// What the data root held before the archive: a file the archive would replace, there to be kept.
constexpr std::string_view kOldContent = "old";

std::set<fs::path> foldersBelow(const fs::path& root) {
    std::set<fs::path> folders;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_directory()) folders.insert(it->path());
    }
    return folders;
}

// Refused before a byte was written: what it would have replaced is as it was.
bool refusedWhole(ArchiveRefusal::Kind kind) {
    using Kind = ArchiveRefusal::Kind;
    return kind == Kind::TooManyEntries || kind == Kind::UnsafeName || kind == Kind::TooLarge ||
           kind == Kind::NoKnownFile || kind == Kind::TooDeep;
}

void writeArchive(const fs::path& path, ByteView bytes) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    KQ_FUZZ_CHECK(out.good());
}

// Every folder below `root` was there before, or holds a file that landed.
void checkFolders(const fs::path& root, const std::set<fs::path>& before) {
    std::set<fs::path> holdingFiles;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        for (fs::path up = it->path().parent_path(); up != root && up.has_relative_path();
             up = up.parent_path())
            holdingFiles.insert(up);
    }
    for (const auto& folder : foldersBelow(root)) {
        KQ_FUZZ_CHECK(before.count(folder) || holdingFiles.count(folder));
    }
}

}  // namespace

KQ_FUZZ_INITIALIZE(ReferenceArchives) {
    g_archivesSandbox = fuzz::scratchFolder("kq-fuzz-reference-archives");
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(g_archivesSandbox, ec);
    });
    g_archivesCache = g_archivesSandbox / "cache";
    fs::create_directories(g_archivesCache);
    ::setenv("XDG_CACHE_HOME", g_archivesCache.c_str(), 1);
    return 0;
}

KQ_FUZZ_TEST_ONE_INPUT(ReferenceArchives) {
    if (size == 0) {
        return 0;
    }
    static const fs::path root = fs::path(FileManager::rootPath());
    KQ_FUZZ_CHECK(root.string().rfind(g_archivesCache.string(), 0) == 0);
    std::error_code ec;
    fs::remove_all(root, ec);
    FileManager::createDefaultPath();

    VEZDownloadFileObj download(ReferenceTables::make());
    download.setFetchesNothing(true);
    std::vector<VEZDownloadFileObj::FileEntry> archives;
    for (const auto& file : download.baseFileList()) {
        if (file.unzipPath) archives.push_back(file);
    }
    const size_t chosen = data[0] % (archives.size() + 1);
    const ByteView archive(data + 1, size - 1);
    std::set<fs::path> written;
    for (size_t i = 0; i < archives.size(); ++i) {
        const auto path = FileManager::getFilePathWithFileName(archives[i].fileName);
        KQ_FUZZ_CHECK(path);
        writeArchive(*path, i == chosen ? archive : ByteView());
        written.insert(*path);
    }
    const bool sectors = chosen == archives.size();
    std::optional<fs::path> oldPath;
    if (sectors) {
        oldPath = fs::path(FileManager::blocksPath()) / "usgroup" / "old.blk";
    } else if (const auto unpacked = FileManager::getUnZipFilePathWithFileName(archives[chosen].fileName)) {
        oldPath = *unpacked;
    }
    KQ_FUZZ_CHECK(oldPath);
    writeArchive(*oldPath, asBytes(kOldContent));
    if (!sectors) {
        const auto folders = foldersBelow(root);
        download.downloadBaseFileWithCallBack({});
        for (const auto& refused : download.takeRefusedArchives()) {
            if (refused.showTips == archives[chosen].showTips && refusedWhole(refused.kind)) {
                KQ_FUZZ_CHECK(AtomicFile::readAll(*oldPath) == Bytes(kOldContent.begin(), kOldContent.end()));
            }
        }
        checkFolders(root, folders);
    } else {
        const auto path = FileManager::getFilePathWithFileName(kDataFileUSGroup);
        KQ_FUZZ_CHECK(path);
        writeArchive(*path, archive);
        written.insert(*path);
        const auto folders = foldersBelow(root);
        download.downloadSpecialFileWithCallBack({});
        if (!download.takeRefusedArchives().empty()) {
            KQ_FUZZ_CHECK(AtomicFile::readAll(*oldPath) == Bytes(kOldContent.begin(), kOldContent.end()));
        }
        checkFolders(root, folders);
    }

    // What landed is what the check let through.
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || written.count(it->path())) continue;
        const std::string name = it->path().filename().string();
        const auto content = AtomicFile::readAll(it->path());
        KQ_FUZZ_CHECK(content);
        if (it->path() == *oldPath && *content == Bytes(kOldContent.begin(), kOldContent.end())) continue;
        KQ_FUZZ_CHECK(content->size() <= ReferenceFile::largestSize(name));
        KQ_FUZZ_CHECK(!ReferenceFile::whyNotWhole(name, *content));
    }
    KQ_FUZZ_CHECK(fuzz::holdsOnly(g_archivesSandbox, g_archivesCache));
    KQ_FUZZ_CHECK(fuzz::holdsOnly(g_archivesCache, root));
    return 0;
}
