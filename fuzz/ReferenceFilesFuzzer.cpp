// The reference files the market-data server sends: the first byte picks the kind, the rest is the file as
// it arrived. Each goes through the download check and then through its reader, whose promises are checked:
// a file the check takes whole is one the reader reads to its end. The readers that find their file
// themselves find it where the harness put it, in the data root of a scratch cache folder. Beyond the files
// of the market's own reference (kinds 0 to 9) the readers of the mainland and US files run too: the
// ex-rights files of the mainland and US markets, the base information of each exchange and the sector
// indices as the markets and the security master read them, its English code tables, the market-group
// configuration, the CBBC extension file, the futures board's product list and night session and the stock
// pages' F10 addresses; the group, broker, classification and master files are also asked for codes and
// names the way the screens ask.

#include "FuzzMarkets.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "features/boards/core/FuturesListFile.h"
#include "features/news/core/StockInfoTabRules.h"
#include "foundation/AppUser.h"
#include "foundation/DataFileKind.h"
#include "foundation/FileManager.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/records/tagQSO_BaseInfo_STRUCT.h"
#include "marketdata/reference/BlockManager.h"
#include "marketdata/reference/CBlockLayer.h"
#include "marketdata/reference/CBnFile.h"
#include "marketdata/reference/CBnFile3.h"
#include "marketdata/reference/CDirFile.h"
#include "marketdata/reference/CExtDataFile.h"
#include "marketdata/reference/CGroupFile.h"
#include "marketdata/reference/CHKClassifyExt.h"
#include "marketdata/reference/CRCLFile.h"
#include "marketdata/reference/KQCBlock_AHReader.h"
#include "marketdata/reference/ReferenceFile.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "marketdata/reference/StockMasterFile.h"
#include "marketdata/reference/TWBaseInfo.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <utility>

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

fuzz::NamedMemoryFile& storedUnzippedFile(DataFileKind kind) {
    const auto path = FileManager::getUnZipFilePathWithFileName(kind);
    KQ_FUZZ_CHECK(path);
    return referenceFileAt(*path);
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
            // Codes the way the screens look them up: whole, bare and cut short.
            for (const char* code : {"E00700", "00700", "E0", "E"}) {
                (void)group.FindItem(code);
                (void)group.FindItem2(code);
                (void)group.FindMatchItem(code);
                (void)group.FindMatchItem2(code);
                (void)group.corrStockOfCode(code, false);
                (void)group.corrStockOfCode(code, true);
            }
        }
        KQ_FUZZ_CHECK(StockBaseInfroManager::hongKongRows(group).size() <= file.size());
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
        // The broker numbers as the screens ask for them, for a file the download check takes (the name
        // tables it builds cost too much for every input): the file read from where it was downloaded to
        // (a second file beside it with the short names), then every name lookup.
        if (CBnFile::whyNotWhole(file)) break;
        static auto& stored = storedFile(kDataFileHKStockBN2);
        stored.replace(file);
        const fuzz::MemoryFile memory(file);
        // One for the run, as the terminal keeps one: a file that does not read leaves the last one's names.
        static CBnFile brokers;
        (void)brokers.initBrkNameWithPaths(memory.path(), memory.path() + ".absent");
        brokers.fileHasChanged(
            std::filesystem::path(*FileManager::filePathWithName(kDataFileHKStockBN2)).filename().string());
        for (const char* name : {"HSBC", "匯豐", "汇丰", "HF", "1000"}) {
            (void)brokers.brokerNameOfChinese(name);
            (void)brokers.brokerNameOfJianPin(name);
            (void)brokers.brokerNoArrayOfBrokerShortName(name);
            (void)brokers.brokerEnNameOfCnName(name);
            (void)brokers.brokerCnNameOfEnName(name);
        }
        break;
    }
    case 3: {
        CDirFile directory;
        (void)directory.loadWithData(file);
        const fuzz::MemoryFile memory(file);
        (void)CDirFile().loadWithFilePath(memory.path());
        break;
    }
    case 4: {
        CHKClassifyExt classes;
        classes.loadText(asText(file));
        (void)classes.isETF("E02800");
        const fuzz::MemoryFile memory(file);
        (void)CHKClassifyExt().loadWithPath(memory.path());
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
        BlockManager blocks;
        TWBaseInfo taiwan(blocks);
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
        for (const char* key : {"E00700", "00700", "7", "TENCENT"}) {
            (void)master.StockOfCode(key, 0);
            (void)master.returnStockArr(key, 0);
            (void)master.FuzzySearchForCode(key, 0);
        }
        break;
    }
    case 10: {
        // Both ex-rights files begin alike: the same bytes are the mainland's and the US market's, each
        // market holding the codes of the local market's files.
        static auto& mainland = storedUnzippedFile(kDataFilePower);
        static auto& us = storedUnzippedFile(kDataFileUSWeight);
        mainland.replace(file);
        us.replace(file);
        (void)ReferenceFile::whyNotWhole("USWeight.DAT", file);
        static constexpr std::pair<char, const char*> kCodes[] = {{'A', "A000001"}, {'A', "A000002"},
                                                                  {'B', "B600000"}, {'B', "B600036"},
                                                                  {'N', "NAAPL"},   {'N', "NMSFT"}};
        const auto markets = fuzz::marketsHolding(std::filesystem::temp_directory_path(), kCodes);
        markets->findMarketWithType('A')->loadPowerDataFromFile();
        markets->findMarketWithType('B')->loadPowerDataFromFile();
        markets->findMarketWithType('N')->loadUSPowerDataFromFile();
        break;
    }
    case 11: {
        const StockBaseInfroManager::EnglishNames english{{"A000001", "Ping An Bank"}, {"NAAPL", "Apple"}};
        for (const DataFileKind exchange :
             {kDataFileSHBaseInfo, kDataFileSZBaseInfo, kDataFileSBBaseInfo, kDataFileUSBaseInfo}) {
            std::map<BlockManager::Board, BlockLayer::Codes> boards;
            const auto rows = StockBaseInfroManager::baseInfoRows(file, exchange, &english, boards);
            KQ_FUZZ_CHECK(rows.size() <= file.size() / tagQSO_BaseInfo_STRUCT::kSize);
        }
        if (const auto record = tagQSO_BaseInfo_STRUCT::fromBytes(file)) {
            (void)record->iCode();
        }
        // The same bytes as each market's file where the market reads it.
        static const std::filesystem::path marketFolder = fuzz::scratchFolder("kq-fuzz-market-files");
        static fuzz::NamedMemoryFile shanghaiFile(marketFolder / "SHBaseInfo.DAT");
        static fuzz::NamedMemoryFile usFile(marketFolder / "USBaseInfo.DAT");
        static fuzz::NamedMemoryFile futuresFile(marketFolder / "GFSecurity.def");
        for (auto* stored : {&shanghaiFile, &usFile, &futuresFile}) {
            stored->replace(file);
        }
        CMarketGroup markets;
        markets.addMarketWithType('B', marketFolder.string(), "SH");
        markets.addMarketWithType('N', marketFolder.string(), "US");
        markets.addMarketWithType('F', marketFolder.string(), "GF");
        const StockBaseInfroManager securities;
        (void)markets.findMarketWithType('B')->loadBaseInfoFromFile(securities);
        (void)markets.findMarketWithType('N')->loadNYBaseInfo(securities);
        (void)markets.findMarketWithType('F')->loadGFBaseInfo();
        break;
    }
    case 12:
        KQ_FUZZ_CHECK(StockBaseInfroManager::blockIndexRows(file).size() <=
                      file.size() / StockBaseInfroManager::kBlockIndexRecordSize);
        break;
    case 13:
        (void)StockBaseInfroManager::mainlandEnglishNames(asText(file));
        break;
    case 14: {
        static auto& stored = referenceFileAt(std::filesystem::path(FileManager::binPath()) /
                                              std::string(CMarketGroup::kGroupsFileName));
        stored.replace(file);
        CMarketGroup group;
        group.createMarketGroups();
        KQ_FUZZ_CHECK(static_cast<size_t>(group.getAllMarketsCount()) <= file.size() + 1);
        break;
    }
    case 17:
        KQ_FUZZ_CHECK(StockBaseInfroManager::usEnglishNames(asText(file)).size() <= file.size());
        break;
    case 18: {
        const fuzz::MemoryFile memory(file);
        CExtDataFile extension;
        extension.openFileWithPath(memory.path());
        (void)extension.LTDObjectForKey("60000");
        (void)extension.nCBBC_TypeForKey("60000");
        (void)extension.CallPriceForKey("60000");
        (void)extension.FinChargeForKey("60000");
        break;
    }
    case 19: {
        const fuzz::MemoryFile memory(file);
        for (const uint64_t lang : {0, 2, 3}) {
            if (const auto products = FuturesListFile::readProducts(memory.path(), lang)) {
                KQ_FUZZ_CHECK(products->size() <= static_cast<size_t>(FuturesListFile::kMaxProducts));
            }
        }
        break;
    }
    case 20: {
        const fuzz::MemoryFile memory(file);
        if (const auto night = FuturesListFile::readNightSession(memory.path())) {
            KQ_FUZZ_CHECK(night->begin >= 0 && night->begin <= 240000 && night->end >= 0 &&
                          night->end <= 240000);
        }
        // The stock pages' F10 addresses: only web addresses are taken.
        if (const auto addresses = F10Address::readUrlMap(memory.path())) {
            for (const auto& [market, address] : *addresses) {
                KQ_FUZZ_CHECK(address.starts_with("https://") || address.starts_with("http://"));
            }
        }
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
