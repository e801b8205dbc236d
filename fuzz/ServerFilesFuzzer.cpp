// Server files that no other target reads, the first byte choosing the reader and the rest the file: the
// grey-market venues (Darkpool.ini), the server and system notice files, the site list, the free-text
// translation table, the warrant links, the item and fundamental records of the base-information file, and
// the terminal's own unzip of a downloaded archive, which must write nothing outside its folder. The
// grey-market venues and the translation table are read from where the terminal looks for them; the notice
// readers look for their files too, which name no organisation here, before they read the input's.

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "features/notices/core/KQServerNotifyReader.h"
#include "features/notices/core/KQSystemNotifyReader.h"
#include "foundation/DataFileKind.h"
#include "foundation/FileManager.h"
#include "marketdata/login/VEZChooseSite.h"
#include "marketdata/model/records/KQDarkPool.h"
#include "marketdata/reference/CFundamental.h"
#include "marketdata/reference/CItem.h"
#include "marketdata/reference/CWarrantLink.h"
#include "marketdata/reference/KQFreeTextTranslator.h"
#include "platform/Bundle.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

using namespace kq;
namespace fs = std::filesystem;

namespace {

fs::path g_serverFilesSandbox;  // the unzip's destination folder lives here, emptied after every input
std::unique_ptr<fuzz::NamedMemoryFile> g_darkPool;    // the grey-market settings in the data root
std::unique_ptr<fuzz::NamedMemoryFile> g_translator;  // the translation table among the resources

std::unique_ptr<fuzz::NamedMemoryFile> serverFileAt(const fs::path& path) {
    fs::create_directories(path.parent_path());
    return std::make_unique<fuzz::NamedMemoryFile>(path);
}

}  // namespace

KQ_FUZZ_INITIALIZE(ServerFiles) {
    g_serverFilesSandbox = fuzz::scratchCacheFolder("kq-fuzz-server-files");
    const auto darkPool = FileManager::getFilePathWithFileName(kDataFileDarkpool);
    KQ_FUZZ_CHECK(darkPool.has_value());
    g_darkPool = serverFileAt(*darkPool);
    Bundle::setResourcesPath(g_serverFilesSandbox / "resources");
    g_translator = serverFileAt(g_serverFilesSandbox / "resources" /
                                (std::string(KQFreeTextTranslator::kResourceName) + "." +
                                 std::string(KQFreeTextTranslator::kResourceType)));
    return 0;
}

KQ_FUZZ_TEST_ONE_INPUT(ServerFiles) {
    if (size == 0) {
        return 0;
    }
    const ByteView file(data + 1, size - 1);
    const fuzz::MemoryFile memory(file);
    switch (data[0] % 9) {
    case 0:
        g_darkPool->replace(file);
        KQDarkPool().readData();
        break;
    case 1: {
        KQServerNotifyReader reader;
        reader.readFile();
        reader.readFileAtPath(memory.path());
        break;
    }
    case 2: {
        KQSystemNotifyReader reader;
        reader.readFile();
        reader.readFileAtPath(memory.path());
        break;
    }
    case 3:
        VEZChooseSite().readFileWithPath(memory.path());
        break;
    case 4:
        g_translator->replace(file);
        KQFreeTextTranslator().readFile();
        break;
    case 5:
        CWarrantLink().readFile(file, 0);
        break;
    case 6:
        CItem().readData(file, 0);
        break;
    case 7:
        CFundamental().readData(file, 0);
        break;
    default: {
        const fs::path root = g_serverFilesSandbox / "unzip";
        const fs::path folder = root / "folder";
        std::error_code ec;
        fs::create_directories(root, ec);
        FileManager::archiverZlibFileFromPath(memory.path(), folder.string());
        KQ_FUZZ_CHECK(fuzz::holdsOnly(root, folder));
        fs::remove_all(root, ec);
        break;
    }
    }
    return 0;
}
