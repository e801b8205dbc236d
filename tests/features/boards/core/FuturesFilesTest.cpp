/*
 * Writes small files into a temporary folder and reads them back through FuturesListFile, checking
 * the products and the night session that come out. The models read from damaged lists also go
 * through a FuturesBoard, to see that its tabs, cells and row selection cope with them. The night
 * session that was read then serves as the measure for tradesAtNight.
 */
#include "features/boards/core/FuturesBoard.h"
#include "features/boards/core/FuturesListFile.h"

#include "platform/TextCodec.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kq {
namespace files {

constexpr uint64_t kSimplified = 1;

// Binary mode keeps line ends and odd bytes as given. The stream is a temporary that closes at the
// end of its statement, so the bytes are written before the path is returned. A repeated name
// replaces the earlier file.
std::string written(const test::TempDir& dir, const std::string& name, const std::string& bytes) {
    const auto path = dir / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

// The servers write their files in GB 18030.
std::string gb(const std::string& text) {
    const auto bytes = TextCodec::encode(text, TextEncoding::GB18030).value_or(Bytes{});
    return std::string(bytes.begin(), bytes.end());
}

struct Product {
    std::string title;
    std::string index;
    std::vector<std::pair<std::string, int32_t>> months;
    bool operator==(const Product&) const = default;
};

std::vector<Product> productsOf(const std::optional<std::vector<std::shared_ptr<KQQiZhiModel>>>& models) {
    std::vector<Product> out;
    // A refused file and one without products both come out empty here; a caller that needs the
    // difference must look at the optional itself.
    if (!models) return out;
    for (const auto& model : *models) {
        Product product{model->title(), model->stockCode(), {}};
        for (const auto& month : model->codeDate())
            product.months.emplace_back(month.stockCode(), month.date());
        out.push_back(std::move(product));
    }
    return out;
}

TEST(FuturesFilesTest, TheFuturesListIsReadSectionBySectionUntilTheFirstGap) {
    test::TempDir dir;
    struct Case {
        const char* name;
        std::string text;
        std::vector<Product> products;
    };
    // Reading stops at the first missing number, so [Item4] after [Item2] is not read. Months may
    // have keys of different names. A value with two commas or none keeps its place with an empty
    // code and date 0. A repeated m1 takes its last value, X3, but stays ahead of X2. A key before
    // the first section costs the whole file.
    const Case cases[] = {
        {"gap",
         "[Item1]\r\nName_GB=恒指期货\r\nMainItem=EHSI\r\nA=EHSIZ6,202612\r\n[Item2]\r\nName_GB=国企期货\r\n"
         "MainItem=EHSCEI\r\n[Item4]\r\nName_GB=小型国企期货\r\nMainItem=EHSCEI\r\n",
         {{"恒指期货", "EHSI", {{"EHSIZ6", 202612}}}, {"国企期货", "EHSCEI", {}}}},
        {"lower-case keys",
         "[item1]\r\nname_gb=恒指期货\r\nmainitem=EHSI\r\nm1=EHSIZ6,202612\r\nm2=EHSIF7,202701\r\n",
         {{"恒指期货", "EHSI", {{"EHSIZ6", 202612}, {"EHSIF7", 202701}}}}},
        {"two commas and none",
         "[Item1]\r\nName_GB=恒指期货\r\nMainItem=EHSI\r\nm1=EHSIZ6,2026,12\r\nm2=EHSIF7\r\nm3=EHSIG7,"
         "202702\r\n",
         {{"恒指期货", "EHSI", {{"", 0}, {"", 0}, {"EHSIG7", 202702}}}}},
        {"repeated key",
         "[Item1]\r\nName_GB=A\r\nm1=X1,202601\r\nm2=X2,202602\r\nm1=X3,202603\r\n",
         {{"A", "", {{"X3", 202603}, {"X2", 202602}}}}},
        {"comment only", "; futures products\r\n", {}},
        {"a key before any section does not parse", "Name_GB=恒指期货\r\n[Item1]\r\nName_GB=A\r\n", {}},
    };
    for (const Case& c : cases) {
        const auto models =
            FuturesListFile::readProducts(written(dir, "FuturesList.txt", gb(c.text)), kSimplified);
        EXPECT_EQ(productsOf(models), c.products) << c.name;
    }
    EXPECT_FALSE(FuturesListFile::readProducts((dir / "missing.txt").string(), kSimplified));
}

TEST(FuturesFilesTest, HostileFuturesListsGiveAnEmptyOrShortenedBoard) {
    test::TempDir dir;
    // Ten thousand contracts in one product and a hundred products.
    std::string many = "[Item1]\r\nName_GB=恒指期货\r\nMainItem=EHSI\r\n";
    // The keys have to differ, since a repeated key would replace a month instead of adding one.
    for (int i = 0; i < 10000; ++i)
        many += "m" + std::to_string(i) + "=EHSI" + std::to_string(i) + ",202612\r\n";
    for (int n = 2; n <= 100; ++n)
        many += "[Item" + std::to_string(n) + "]\r\nName_GB=P" + std::to_string(n) + "\r\n";
    const auto models = FuturesListFile::readProducts(written(dir, "many.txt", gb(many)), kSimplified);
    ASSERT_TRUE(models);
    ASSERT_EQ(models->size(), static_cast<size_t>(FuturesListFile::kMaxProducts));
    EXPECT_EQ(models->front()->codeDate().size(), FuturesListFile::kMaxMonths);
    EXPECT_EQ(models->front()->codeDate().front().stockCode(), "EHSI0");

    // These go to the file as raw bytes, without gb. The last string needs its length given,
    // because a constructor that takes just the pointer would stop at the first zero byte.
    const std::string hostile[] = {
        std::string("[Item1]\r\nName_GB=\x81\x30\xff\xfe\r\nMainItem=EHSI\r\nm=\xff,202612\r\n"),
        std::string("[Item1\r\nName_GB=A\r\n"),
        "[Item1]\r\nName_GB=A\r\nm=" + std::string(9000, 'E') + ",202612\r\n",
        std::string("[Item1]\r\n=\r\n==\r\n,=,\r\n", 21),
        std::string("[Item1]\0\r\nName_GB=A\0B\r\n", 24),
    };
    for (const std::string& text : hostile) {
        const auto read = FuturesListFile::readProducts(written(dir, "hostile.txt", text), kSimplified);
        // Refusing the file is accepted too; a list that is read must get through a whole board.
        if (!read) continue;
        FuturesBoard board;
        board.setModels(*read);
        // Tab 0 combines the products, 1 to size() show one each, and size() + 1 is past the end.
        // No result is compared: the calls just have to return.
        for (size_t tab = 0; tab <= read->size() + 1; ++tab) {
            board.cleanTableView();
            board.makeDataSource(tab);
            for (size_t row = 0; row < board.dataSource().size(); ++row) {
                for (const auto column : FuturesBoard::kColumns)
                    board.cell(row, column, true, kSimplified);
                board.selectRow(static_cast<int64_t>(row));
            }
            board.requestCode();
        }
    }
}

TEST(FuturesFilesTest, TheNightSessionMarksContractsWhoseLastSessionItIs) {
    test::TempDir dir;
    const auto night = FuturesListFile::readNightSession(
        written(dir, "EmbedWeb.ini", "[AFHT]\r\nBEGIN=1715\r\nEND=300\r\n[NEWS]\r\nURL=x\r\n"));
    ASSERT_TRUE(night);
    // The file gives hours and minutes and the result adds two digits for seconds, so 300 becomes
    // 30000.
    EXPECT_EQ(night->begin, 171500);
    EXPECT_EQ(night->end, 30000);
    // 99999999 times 100 is 9999999900, more than a 32-bit integer can hold.
    const auto huge =
        FuturesListFile::readNightSession(written(dir, "huge.ini", "[AFHT]\r\nBEGIN=99999999\r\n"));
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->begin, 0) << "no clock shows it; no overflow either";
    EXPECT_FALSE(FuturesListFile::readNightSession((dir / "none.ini").string()));

    using Sessions = std::vector<std::pair<int32_t, int32_t>>;
    // The night session has to come last and follow another one: after two day sessions it counts,
    // but alone or ahead of the afternoon session it does not. Its end is below its start because
    // it runs past midnight.
    const std::pair<Sessions, bool> cases[] = {
        {{{91500, 120000}, {130000, 163000}, {171500, 30000}}, true},
        {{{171500, 30000}}, false},
        {{{91500, 120000}, {171500, 30000}, {130000, 163000}}, false},
        {{{91500, 120000}, {130000, 163000}}, false},
        {{}, false},
    };
    for (const auto& [sessions, expected] : cases)
        EXPECT_EQ(FuturesListFile::tradesAtNight(sessions, *night), expected) << sessions.size();
}

}  // namespace files
}  // namespace kq
