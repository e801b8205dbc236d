/*
 * Hammers the reference-data holders with lookups on several threads while the test's own thread
 * reloads them. Each test fills a fixture, then gives lookUpDuringReloads one lambda that reads
 * and one that reloads the same objects. The tests take no lock around those objects, so the
 * classes under test have to order their own reads and writes. Where a result is checked, it must
 * be the loaded value or the empty one, since some rounds also clear the data.
 */
#include "marketdata/reference/BlockManager.h"
#include "marketdata/reference/CBnFile.h"
#include "marketdata/reference/CGroupFile.h"
#include "marketdata/reference/KQCBlock_AHReader.h"
#include "marketdata/reference/KQFreeTextTranslator.h"
#include "marketdata/reference/StockBaseInfroManager.h"

#include "../BrokerFixtures.h"
#include "../GroupFileFixtures.h"
#include "../SectorFixtures.h"
#include "fixturewriters/BaseInfoFileWriter.h"
#include "foundation/FileManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace kq {
namespace {

constexpr int kReaders = 8;
constexpr int kReloads = 30;

// Runs `lookup` on eight threads until `reload` has run kReloads times on this one.
void lookUpDuringReloads(const std::function<void()>& lookup, const std::function<void(int)>& reload) {
    std::atomic<bool> done{false};
    std::atomic<int> started{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < kReaders; ++i) {
        // The lambda captures this function's locals by reference, so the threads have to be
        // joined before it returns.
        readers.emplace_back([&] {
            ++started;
            while (!done.load()) {
                lookup();
            }
        });
    }
    // Without this wait the reloads could all be over before some thread was scheduled, and
    // nothing would overlap.
    while (started.load() < kReaders) {
        std::this_thread::yield();
    }
    for (int i = 0; i < kReloads; ++i) {
        reload(i);
    }
    done = true;
    for (auto& reader : readers) {
        reader.join();
    }
}

TEST(ReferenceReloadConcurrencyTest, SectorLookupsDuringReloads) {
    test::ReferenceTestEnvironment environment;
    const auto root = environment.folder("block");
    test::writeBlocksFolder(root);
    BlockManager manager;
    manager.readBlockFileFromPath(root);
    lookUpDuringReloads(
        [&] {
            // 3 is the answer from the fixture folder; 0 allows for a lookup made after cleanCache
            // and before the next read.
            const int tong = manager.isTongWithStockCode("B600036");
            EXPECT_TRUE(tong == 3 || tong == 0);
            manager.blocksOfStockCode("NAAPL");
            manager.getSubBlockLayerWithBlockID("Industries", "bank");
            manager.isRongWithStockCode("B600036");
            // Has to hold at every moment, also before the first setBoardList and right after
            // cleanCache.
            EXPECT_TRUE(manager.boardList(BlockManager::Board::block_HSA));
        },
        [&](int i) {
            manager.readBlockFileFromPath(root);
            // The second code changes with the round, so the list is replaced by a different one:
            // round 3 gives B600003, round 12 gives B6000012, and round 0 repeats B600000.
            manager.setBoardList(BlockManager::Board::block_HSA, {"B600000", "B60000" + std::to_string(i)});
            if (i % 5 == 0) {
                manager.cleanCache();
            }
        });
}

TEST(ReferenceReloadConcurrencyTest, BrokerLookupsDuringReloads) {
    test::ReferenceTestEnvironment environment;
    const auto bin = environment.folder("bin");
    test::ReferenceTestEnvironment::writeFile(bin / "HKSTOCK.BN2", test::brokerNumbers().bytes());
    test::ReferenceTestEnvironment::writeFile(bin / "HKBN3.CSV", std::string_view("12,x,y,z\r\n"));
    CBnFile file;
    // The initials map is built on the reloading thread here, so that its publication meets the readers too.
    file.setJianPinQueue(nullptr);
    ASSERT_TRUE(file.initBrkNameWithPaths(bin / "HKSTOCK.BN2", bin / "HKBN3.CSV"));
    lookUpDuringReloads(
        [&] {
            const auto name = file.brokerNameOfCode(12);
            EXPECT_TRUE(!name || *name == "大摩");
            // The results from here on are ignored: these calls only have to run alongside a
            // reload.
            file.brokerNameOfCode(12, true);
            file.brokerNameOfJianPin("GS");
            file.brokerNameOfChinese("摩");
            file.brokerNoArrayOfBrokerShortName("高盛");
        },
        [&](int i) {
            // Rounds 3, 10, 17 and 24 clear first and load after, so every round ends with a load.
            if (i % 7 == 3) {
                file.clean();
            }
            file.initBrkNameWithPaths(bin / "HKSTOCK.BN2", bin / "HKBN3.CSV");
        });
}

TEST(ReferenceReloadConcurrencyTest, GroupPairTranslationLookupsInReloads) {
    test::ReferenceTestEnvironment environment;
    const auto bin = environment.folder("bin");
    test::writeGb(bin / "A_H.ini",
                  "[ITEM1]\r\nLang_En=X\r\nItem_A=B601628\r\nItem_H=E02628\r\n[EXCHANGE]\r\nHKD=0.9\r\n");
    const auto groupFile = test::threeItemGroupFile().bytes();
    CGroupFile group;
    KQCBlock_AHReader pairs;
    KQFreeTextTranslator translator;
    // Nothing has been loaded yet, so the first lookups may meet empty objects.
    lookUpDuringReloads(
        [&] {
            group.FindItem2("E00700");
            group.corrStockOfCode("E00700", false);
            group.FindMatchItem("E10000");
            pairs.itemForStockCode("E02628");
            translator.translateWithStringValue("offer  price");
        },
        [&](int i) {
            group.readData(groupFile);
            pairs.readFileWithPath(bin / "A_H.ini");
            translator.setDataArray(std::make_shared<const KQFreeTextTranslator::Table>(
                KQFreeTextTranslator::Table{"offer price=招股价"}));
            // Here the clearing follows the load, in rounds 0, 4 and so on to 28, so the objects
            // stay empty until the next round fills them again.
            if (i % 4 == 0) {
                group.clean();
                pairs.clean();
                translator.clean();
            }
        });
}

TEST(ReferenceReloadConcurrencyTest, MasterLookupsSeeTheOldOrTheNewMaster) {
    test::ReferenceTestEnvironment environment;
    fixtures::BaseInfoFileWriter shanghai;
    for (int i = 0; i < 200; ++i) {
        // Codes run from B600100 to B600299.
        shanghai.records.push_back({"B600" + std::to_string(100 + i), {}, "", "A", 0});
    }
    // The load below is given no path, so the file has to be in place before it.
    test::ReferenceTestEnvironment::writeFile(*FileManager::getUnZipFilePathWithFileName(kDataFileSHBaseInfo),
                                              shanghai.bytes());
    CGroupFile group;
    group.readData(test::threeItemGroupFile().bytes());
    BlockManager blocks;
    StockBaseInfroManager master;
    master.loadStockBaseInfoToMemory(group, blocks);
    // Taken before any reader starts, as the size of a complete master.
    const size_t rows = master.count();
    lookUpDuringReloads(
        [&] {
            const auto row = master.searchStockByCode("B600150");
            EXPECT_TRUE(!row || row->stockCode == "B600150");
            size_t seen = 0;
            master.forEachRow([&](const StockBaseInfor&) {
                ++seen;
                return true;
            });
            // Any other number would mean that a walk saw a half-filled master or rows of two.
            EXPECT_TRUE(seen == 0 || seen == rows);
            const auto found = master.searchStockByKey("6001");
            // Of the 200 codes, B600100 to B600199 contain 6001, hence 100 matches or, on a
            // cleared master, none.
            EXPECT_TRUE(found.empty() || found.size() == 100);
            // The same blocks object is handed to every reload, so its list is read during the
            // loads too.
            EXPECT_TRUE(blocks.boardList(BlockManager::Board::block_SHA));
        },
        [&](int i) {
            // Round 29, the last, is one of those that clear; the load after it is what lets the
            // final count equal rows.
            if (i % 6 == 5) {
                master.clean();
            }
            master.loadStockBaseInfoToMemory(group, blocks);
        });
    EXPECT_EQ(master.count(), rows);
}

}  // namespace
}  // namespace kq
