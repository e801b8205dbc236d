/*
 * Builds a security master on disk and in memory for benchmarks to share through data(). The
 * constructor first redirects the data folders, then encodes the group file and reads it straight
 * from memory, writes the three base-information files to the paths FileManager gives, and finally
 * calls load(). That order matters: the paths are asked for after the redirect, and load() takes
 * the group file already read. The folder is deleted with the instance.
 */
#pragma once

// The synthetic security master of the benchmarks: 60,000 rows (18,000 Hong Kong items from a group file,
// 20,000 Shanghai and Shenzhen and 12,000 US base-information records, 2,000 Taiwan rows added after the
// load), written with the tests' fixture writers into a temporary data folder.
#include "fixturewriters/BaseInfoFileWriter.h"
#include "fixturewriters/GroupFileWriter.h"
#include "foundation/FileManager.h"
#include "marketdata/reference/CGroupFile.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/TextCodec.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace kq::bench {

constexpr int kHongKong = 18000;
constexpr int kMainland = 20000;
constexpr int kUS = 12000;
constexpr int kTaiwan = 2000;

// Creates missing parent folders first, since opening an ofstream does not. Binary mode keeps the
// encoded bytes unchanged.
inline void writeFile(const std::filesystem::path& path, const fixtures::FixtureData& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The format must take exactly one int. The result holds at most 31 characters, as snprintf cuts
// off the rest; "%05d" with 1 gives "00001".
inline std::string numbered(const char* format, int number) {
    char text[32];
    std::snprintf(text, sizeof(text), format, number);
    return text;
}

struct MasterData {
    std::filesystem::path folder;
    CGroupFile groupFile;
    BlockManager blocks;
    StockBaseInfroManager master;

    MasterData() {
        // The process id in the name keeps benchmark processes running at the same time out of
        // each other's folder.
        folder = std::filesystem::temp_directory_path() / ("kq_master_bench_" + std::to_string(::getpid()));
        // The data tree and the settings live in the temporary folder, never in the user's own.
        ::setenv("XDG_CACHE_HOME", (folder / "cache").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
        const char* const hkNames[] = {"騰訊控股", "匯豐控股", "長江實業", "中國移動", "友邦保險"};
        const char* const hkInitials[] = {"TXKG", "HFKG", "CJSY", "ZGYD", "YBBX"};
        fixtures::GroupFileWriter group;
        for (int i = 0; i < kHongKong; ++i) {
            const std::string english = "HK COMPANY " + std::to_string(i);
            // Codes run from "00001" to "18000", while the five names and initials repeat, so many
            // items share a name but none shares a code.
            group.items.push_back({numbered("%05d", i + 1),
                                   fixtures::FixtureData(english.begin(), english.end()),
                                   TextCodec::encode(hkNames[i % 5], TextEncoding::Big5HKSCS).value(),
                                   static_cast<uint8_t>(i % 3 == 0 ? 2 : 1),
                                   {{17100, 21600}},
                                   "01",
                                   hkInitials[i % 5],
                                   0,
                                   20000101});
            // One default fund entry goes in per item, so both lists end up the same length.
            group.funds.push_back({});
        }
        groupFile.readData(group.bytes());

        const char* const cnNames[] = {"浦发银行", "平安银行", "贵州茅台", "腾讯音乐", "中国平安"};
        const char* const cnInitials[] = {"PFYH", "PAYH", "GZMT", "TXYY", "ZGPA"};
        fixtures::BaseInfoFileWriter shanghai;
        fixtures::BaseInfoFileWriter shenzhen;
        // Each pass adds one record to both exchanges, hence half the count: 10,000 each.
        for (int i = 0; i < kMainland / 2; ++i) {
            const auto name = TextCodec::encode(cnNames[i % 5], TextEncoding::GB18030).value();
            // The prefix and five digits make codes "B600000" to "B609999".
            shanghai.records.push_back({numbered("B6%05d", i), name, cnInitials[i % 5], "A", 0});
            // Every fourth record, starting with i = 0, gets type "J" instead of "A"; codes run
            // from "A000000" to "A009999".
            shenzhen.records.push_back({numbered("A%06d", i), name, cnInitials[i % 5], i % 4 ? "A" : "J", 0});
        }
        fixtures::BaseInfoFileWriter us;
        for (int i = 0; i < kUS; ++i) {
            // The width of four is only a minimum: i = 12 gives "NUS0012", but from i = 10000 the
            // code grows to five digits, "NUS10000". The last field cycles through 1, 2 and 3.
            us.records.push_back({numbered("NUS%04d", i),
                                  TextCodec::encode("美股公司", TextEncoding::GB18030).value(), "MGGS", "A",
                                  static_cast<uint16_t>(1 + i % 3)});
        }
        writeFile(*FileManager::getUnZipFilePathWithFileName(kDataFileSHBaseInfo), shanghai.bytes());
        writeFile(*FileManager::getUnZipFilePathWithFileName(kDataFileSZBaseInfo), shenzhen.bytes());
        writeFile(*FileManager::getUnZipFilePathWithFileName(kDataFileUSBaseInfo), us.bytes());
        load();
    }
    ~MasterData() { std::filesystem::remove_all(folder); }

    // Fills the master from the group file and the written files, then adds the Taiwan rows by
    // hand, as no file here carries them.
    void load() {
        master.loadStockBaseInfoToMemory(groupFile, blocks);
        for (int i = 0; i < kTaiwan; ++i) {
            auto row = std::make_shared<StockBaseInfor>();
            // Starting at 1000 gives four digits throughout, "W1000" to "W2999".
            row->stockCode = numbered("W%04d", 1000 + i);
            row->stockName = "台股公司";
            row->stockJP = "TGGS";
            row->SecurityType = "A";
            master.insertStockBaseInfo(std::move(row));
        }
    }
};

// The instance is built on the first call, so that call bears the whole cost of writing and
// loading; make it before a timed loop. Callers share one mutable object, and a change made by one
// benchmark is seen by the next.
inline MasterData& data() {
    static MasterData instance;
    return instance;
}

}  // namespace kq::bench
