// Server files that no other target reads, the first byte choosing the reader and the rest the file: the
// grey-market venues (Darkpool.ini), the server and system notice files, the site list, the free-text
// translation table, the warrant links, the item and fundamental records of the base-information file, and
// the terminal's own unzip of a downloaded archive, which must write nothing outside its folder.

#include "FuzzSupport.h"
#include "features/notices/core/KQServerNotifyReader.h"
#include "features/notices/core/KQSystemNotifyReader.h"
#include "foundation/FileManager.h"
#include "marketdata/login/VEZChooseSite.h"
#include "marketdata/model/records/KQDarkPool.h"
#include "marketdata/reference/CFundamental.h"
#include "marketdata/reference/CItem.h"
#include "marketdata/reference/CWarrantLink.h"
#include "marketdata/reference/KQFreeTextTranslator.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

using namespace kq;
namespace fs = std::filesystem;

namespace {

fs::path g_sandbox;  // the unzip's destination folder lives here, emptied after every input

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_sandbox = fuzz::scratchCacheFolder("kq-fuzz-server-files");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const ByteView file(data + 1, size - 1);
    const fuzz::MemoryFile memory(file);
    switch (data[0] % 9) {
    case 0:
        KQDarkPool().readDataFromPath(memory.path());
        break;
    case 1:
        KQServerNotifyReader().readFileAtPath(memory.path());
        break;
    case 2:
        KQSystemNotifyReader().readFileAtPath(memory.path());
        break;
    case 3:
        VEZChooseSite().readFileWithPath(memory.path());
        break;
    case 4:
        KQFreeTextTranslator().readFileWithPath(memory.path());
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
        const fs::path root = g_sandbox / "unzip";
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
