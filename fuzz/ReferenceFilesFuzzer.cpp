// The reference files the market-data server sends: the first byte picks the kind, the rest is the file as
// it arrived. Each goes through the download check and then through its reader, whose promises are checked:
// a file the check takes whole is one the reader reads to its end. The readers that find their file
// themselves find it where the harness put it, in the data root of a scratch cache folder.

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "foundation/AppUser.h"
#include "foundation/DataFileKind.h"
#include "foundation/FileManager.h"
#include "marketdata/reference/CBlockLayer.h"
#include "marketdata/reference/CBnFile.h"
#include "marketdata/reference/CBnFile3.h"
#include "marketdata/reference/CDirFile.h"
#include "marketdata/reference/CGroupFile.h"
#include "marketdata/reference/CHKClassifyExt.h"
#include "marketdata/reference/CRCLFile.h"
#include "marketdata/reference/KQCBlock_AHReader.h"
#include "marketdata/reference/ReferenceFile.h"
#include "marketdata/reference/StockMasterFile.h"
#include "marketdata/reference/TWBaseInfo.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

using namespace kq;

namespace {

// The file names the download check knows, in the order of the kind byte.
constexpr std::string_view kNames[] = {
    "hkstock.igp",    "hkstock.rcl",      "HKSTOCK.BN2",   "blocks.dir",   "HKClassify.txt", "A_H.ini",
    "HKBN3.CSV",      "TWBaseInfo.csv",   "sector.blk",    "hkstock.csv",  "power.dat",      "SHBaseInfo.DAT",
    "BlockIndex.def", "SHCodeTable.json", "GroupsMng.INI", "Darkpool.ini", "RadarAlert.xml", "batscode.txt",
    "Groupsmng.ext",  "FuturesList.txt",  "EmbedWeb.ini",  "block.ini",
};

// The file a reader looks for by itself, its bytes replaced by every input.
fuzz::NamedMemoryFile& referenceFileAt(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    return *new fuzz::NamedMemoryFile(path);
}

fuzz::NamedMemoryFile& storedFile(DataFileKind kind) {
    const auto path = FileManager::getFilePathWithFileName(kind);
    KQ_FUZZ_CHECK(path);
    return referenceFileAt(*path);
}

void readKind(size_t kind, ByteView file) {
    switch (kind) {
    case 0: {
        CGroupFile group;
        group.readData(file);
        const auto read = group.snapshot();
        if (!ReferenceFile::whyNotWhole(kNames[kind], file)) {
            KQ_FUZZ_CHECK(read && read->extent <= static_cast<int64_t>(file.size()));
        }
        if (read) {
            (void)group.FindItem("E00700");
        }
        break;
    }
    case 1: {
        CRCLFile rcl;
        (void)rcl.readData(file);
        const fuzz::MemoryFile memory(file);
        CRCLFile stored;
        (void)stored.readFileFromPath(memory.path());
        break;
    }
    case 2: {
        CBnFile::Tables tables;
        (void)CBnFile::readBnFile(file, tables);
        break;
    }
    case 3: {
        CDirFile directory;
        (void)directory.loadWithData(file);
        break;
    }
    case 4: {
        CHKClassifyExt classes;
        classes.loadText(asText(file));
        (void)classes.isETF("E02800");
        break;
    }
    case 5: {
        static auto& stored = storedFile(kDataFileAH);
        stored.replace(file);
        KQCBlock_AHReader pairs;
        pairs.readFile();
        (void)pairs.itemForStockCode("A600000");
        break;
    }
    case 6: {
        static auto& stored = storedFile(kDataFileHKBN3);
        stored.replace(file);
        CBnFile3 names;
        names.readCSV();
        break;
    }
    case 7: {
        const fuzz::MemoryFile memory(file);
        TWBaseInfo taiwan;
        taiwan.readFileWithPath(memory.path());
        break;
    }
    case 8:
        (void)CBlockLayer::readMembers(file);
        break;
    case 9: {
        static auto& stored =
            referenceFileAt(*StockMasterFile::pathForOrganisation(AppUser::defaultUser().org()));
        stored.replace(file);
        StockMasterFile master;
        master.readCSV();
        break;
    }
    default:
        break;
    }
}

}  // namespace

KQ_FUZZ_INITIALIZE(ReferenceFiles) {
    fuzz::scratchCacheFolder("kq-fuzz-reference-files");
    // The master file sits in the folder of the user's organisation.
    AppUser::defaultUser().setOrg("KTH");
    return 0;
}

KQ_FUZZ_TEST_ONE_INPUT(ReferenceFiles) {
    if (size == 0) {
        return 0;
    }
    const size_t kind = data[0] % std::size(kNames);
    const ByteView file(data + 1, size - 1);
    (void)ReferenceFile::whyNotWhole(kNames[kind], file);
    readKind(kind, file);
    return 0;
}
