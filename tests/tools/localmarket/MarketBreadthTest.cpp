/*
 * Checks generated market data from both ends: what the server answers for lists, blocks and
 * files, and what the client's own readers make of those files. The fixture writes a data root
 * from one universe, serves it with a quote desk on a loopback port and logs a client in. Tests
 * then compare pages and unpacked files with that same universe, which acts as the expected
 * result. The price tests leave the network aside and step the simulation by hand, and the last
 * one builds a second desk with its own rate.
 */
#include "localmarket/MarketBreadth.h"

#include "FileExchange.h"
#include "LoopbackClient.h"
#include "Records.h"
#include "foundation/FileManager.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/QuoteDesk.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/VQPowerDataClass.h"
#include "marketdata/reference/BlockLayer.h"
#include "marketdata/reference/BlockManager.h"
#include "marketdata/reference/CBnFile.h"
#include "marketdata/reference/CBnFile3.h"
#include "marketdata/reference/CDirFile.h"
#include "marketdata/reference/CHKClassifyExt.h"
#include "marketdata/reference/ReferenceFile.h"
#include "marketdata/reference/ReferenceTestEnvironment.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "marketdata/reference/TWBaseInfo.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace kq {
namespace {

namespace fs = std::filesystem;
using localmarket::DataRootWriter;
using localmarket::DemoAccounts;
using localmarket::MarketBreadth;
using localmarket::MarketDataServer;
using localmarket::QuoteDesk;
using localmarket::SecurityUniverse;
using Exchange = SecurityUniverse::Exchange;

// Holds a logged-in client and its server for one test. gtest builds a new fixture object per
// test, so files fetched or prices moved in one test do not carry over through these members.
class MarketBreadthTest : public ::testing::Test {
protected:
    // The order matters: the root is filled and the desk attached before the server starts, and
    // the log-in comes last because it needs the port. A fatal failure here keeps gtest from
    // running the test body.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(DataRootWriter::write(m_universe, m_root.path(), &error)) << error;
        // A rate so low that the desk's own clock moves nothing: the test moves the market.
        m_desk = std::make_shared<QuoteDesk>(m_universe, 5, 1e-9);
        m_server = std::make_unique<MarketDataServer>(DemoAccounts::parse("demo:demo1234"), m_root.path());
        m_server->attachQuoteDesk(m_desk);
        // Port 0 leaves the choice of a free port to the system, so the client has to ask the
        // server for the number after the start.
        ASSERT_TRUE(m_server->start(0, &error)) << error;
        m_client = test::LoopbackClient::connect(m_server->port());
        ASSERT_TRUE(m_client);
        ASSERT_TRUE(m_client->send(test::Records::loginA(11017, "demo", "demo1234")));
        // Waiting for the reply makes sure the log-in has been answered before a test sends its
        // first request. The state inside the reply is not looked at here.
        ASSERT_TRUE(m_client->take(10002));
    }

    // The codes of the rows of a page as the market lists ask for it.
    std::vector<std::string> page(VEZQueryPageSnapShotRequest request) {
        // The request came in by value, so these settings leave the caller's copy alone. They also
        // overwrite a request type, sort or page count that the caller had set.
        request.setReqType(3);
        request.setSortID(16);
        // This is the cap that the block test repeats in its std::min; change the two together.
        request.setPageCount(200);
        EXPECT_TRUE(m_client->send(request.toData()));
        const auto frame = m_client->take(18018);
        EXPECT_TRUE(frame);
        std::vector<std::string> codes;
        // EXPECT_TRUE records a failure and carries on, so the null case has to leave before the
        // dereference below. The caller then sees an empty list.
        if (!frame) return codes;
        const auto reply = VEZQueryPageSnapShotResponse::objectWithData(*frame);
        EXPECT_TRUE(reply && reply->snapShots());
        if (!reply || !reply->snapShots()) return codes;
        for (const auto& row : *reply->snapShots()) {
            // Rows without a code are dropped, so the size of the result counts the rows that name
            // a security and can be smaller than the number of rows sent.
            if (!row->itemCode().empty()) codes.push_back(row->itemCode());
        }
        return codes;
    }

    // Fetches a file of the start-up list; an archive is unpacked into `folder` (under the data root).
    fs::path fetch(const std::string& name, std::optional<fs::path> folder = std::nullopt) {
        const auto reply = test::fetchFile(*m_client, name);
        EXPECT_TRUE(reply) << name;
        // Returns an empty path after a failed exchange; a reader given that path then fails as
        // well, next to the message that carries the file name.
        if (!reply) return {};
        // A name should be fetched once per test: when a local copy already matches, the server
        // answers that it is current, and this line would fail.
        EXPECT_FALSE(reply->up2date()) << name;
        // A file the server lacks arrives as an existing file of zero bytes, so the size, not the
        // existence, shows that it was really served.
        EXPECT_GT(fs::file_size(reply->filePath()), 0u) << name;
        if (folder) {
            EXPECT_TRUE(FileManager::archiverZlibFileFromPath(reply->filePath(), folder->string())) << name;
        }
        return reply->filePath();
    }

    // ASSERT_TRUE needs a function returning void and leaves this function alone. The caller goes
    // on after a missing code, so it must test the pointer again before using it.
    void expectNamed(const std::string& code) {
        const auto* security = m_universe.find(code);
        ASSERT_TRUE(security) << code;
        EXPECT_FALSE(security->nameHans.empty()) << code;
        EXPECT_FALSE(security->nameHant.empty()) << code;
        EXPECT_FALSE(security->nameEn.empty()) << code;
        EXPECT_FALSE(security->initials.empty()) << code;
    }

    // Members are destroyed in reverse order, so the fixture lets go of the client first, then of
    // the server, and the temporary root goes after both. The universe comes first because SetUp
    // builds the data root and the desk from it.
    const SecurityUniverse m_universe = SecurityUniverse::generate(5);
    test::ReferenceTestEnvironment m_environment;
    test::TempDir m_root;
    std::shared_ptr<QuoteDesk> m_desk;
    std::unique_ptr<MarketDataServer> m_server;
    std::shared_ptr<test::LoopbackClient> m_client;
};

// Sends one page request per menu entry and holds each returned code against a predicate over the
// universe. The check runs one way: a code that does not belong fails, while a member left out of
// the page goes unnoticed.
TEST_F(MarketBreadthTest, EveryBoardOfTheMenusListsNamedMembers) {
    struct Case {
        const char* menu;
        uint8_t market;
        uint8_t securityType;
        std::function<bool(const SecurityUniverse::Security&)> member;
    };
    using S = SecurityUniverse::Security;
    // Several predicates below capture this lambda by reference, so it has to be declared before
    // the table and live as long as it.
    const auto stock = [](const S& s) { return s.type == 'A'; };
    // Board membership is read from the code's prefix. A stock E08001 meets the second predicate
    // and fails the first, and a stock A300001 meets the one for A3 but not the one for A002. The
    // rows with market 255 have no exchange of their own in the request.
    const Case cases[] = {
        {"港股 主板", 'E', 'A', [&](const S& s) { return stock(s) && !s.code.starts_with("E08"); }},
        {"港股 创业板", 'E', 'C', [&](const S& s) { return stock(s) && s.code.starts_with("E08"); }},
        {"美股 全部美股", 'N', 'A', stock},
        {"A股 沪深A股", 255, 'A', stock},
        {"A股 上海A股", 'B', 'A', [&](const S& s) { return stock(s) && s.code.front() == 'B'; }},
        {"A股 深圳A股", 'A', 'A', [&](const S& s) { return stock(s) && s.code.front() == 'A'; }},
        {"A股 中小板", 255, 'M', [&](const S& s) { return stock(s) && s.code.starts_with("A002"); }},
        {"A股 创业板", 255, 'C', [&](const S& s) { return stock(s) && s.code.starts_with("A3"); }},
        {"A股 基金", 255, 'J', [](const S& s) { return s.type == 'J'; }},
        {"A股 科创板", 'B', 'K', [&](const S& s) { return stock(s) && s.code.starts_with("B688"); }},
        {"台股 台股", 'W', 'A', [&](const S& s) { return stock(s) && s.code.front() == 'W'; }},
        {"台股 指数", 'W', 'I', [](const S& s) { return s.type == 'I' && s.code.front() == 'W'; }},
        {"台股 窝轮", 'W', 'W', [](const S& s) { return s.type == 'W' && s.code.front() == 'W'; }},
        {"台股 其他", 'W', 'O', [](const S& s) { return s.type == 'O' && s.code.front() == 'W'; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu);
        VEZQueryPageSnapShotRequest request;
        request.setByType(1);
        request.setCGroupCode(c.market);
        request.setCSecurityType(c.securityType);
        // The Taiwan lists name their board by class name, as the terminal's do.
        if (c.market == 'W') request.setClassName(std::string("WA"));
        const auto codes = page(request);
        // Without this an empty page would pass, since the loop below would have nothing to check.
        EXPECT_FALSE(codes.empty());
        for (const auto& code : codes) {
            expectNamed(code);
            const auto* security = m_universe.find(code);
            // A code the universe does not know was already reported by expectNamed, so here it is
            // just passed over.
            if (security) {
                EXPECT_TRUE(c.member(*security)) << code;
            }
        }
    }
}

// Walks the families and their blocks twice over: first in the universe itself, then through the
// server, where a block is asked for by family and id. An empty list in the map means that the
// family must exist but no particular block is demanded of it.
TEST_F(MarketBreadthTest, EveryBlockOfTheSectorFilesListsNamedMembers) {
    // The families each menu takes its blocks from.
    const std::map<std::string, std::vector<std::string>> expected = {
        {"Industries", {}},
        {"indices", {"HSI", "HSCEI"}},
        {"hotspot", {}},
        {"chinaIndustries", {}},
        {"hgt", {"hgt", "ggt"}},
        {"hhsgt", {"sgt", "ggts"}},
        {"usgroup", {}},
        {"usgroup constituents",
         {"标准普尔500指数成份股", "道琼斯指数成份股", "纳斯达克100指数成份股", "中国概念股及adr",
          "中国相关etf-做多", "中国相关etf-做空"}},
        {"etf", {}},
    };
    // The equal count together with the contains check in the loop leaves no room for an extra
    // family, and none can be missing as long as no id occurs twice.
    ASSERT_EQ(m_universe.families().size(), expected.size());
    for (const auto& family : m_universe.families()) {
        SCOPED_TRACE(family.id);
        ASSERT_TRUE(expected.contains(family.id));
        for (const auto& id : expected.at(family.id))
            EXPECT_TRUE(m_universe.findBlock(family.id, id)) << id;
        EXPECT_FALSE(family.blocks.empty());
        for (const auto& block : family.blocks) {
            SCOPED_TRACE(block.id);
            EXPECT_FALSE(block.nameHans.empty());
            EXPECT_FALSE(block.codes.empty());
            for (const auto& code : block.codes)
                expectNamed(code);
            // The market lists ask for a block by its family and id and get its members.
            VEZQueryPageSnapShotRequest request;
            request.setByType(2);
            // The constituents family has an id of its own in the universe but is requested under
            // usgroup, the class name it shares with the US sectors.
            request.setClassName(family.id == "usgroup constituents" ? std::string("usgroup") : family.id);
            request.setGroupName(block.id);
            const auto codes = page(request);
            // Compares counts, not the codes themselves. A block of 35 codes must give 35 rows,
            // and one of 230 gives 200 because the page ends there.
            EXPECT_EQ(codes.size(), std::min<size_t>(block.codes.size(), 200));
        }
    }
    // The well-known names a newcomer searches for.
    EXPECT_EQ(m_universe.find("E00700")->initials, "TYKG");
    EXPECT_EQ(m_universe.find("W2330")->nameHans, "台芯电");
    EXPECT_EQ(m_universe.find("NBABA")->nameEn, "Aliyunji Group ADR");
    EXPECT_FALSE(m_universe.find("B688888")) << "that code belongs to another part of the local market";
}

// Follows each file from the server to the class that parses it, then compares a few known entries
// with the universe or with DataRootWriter. Every fetch has to precede its reader, as the readers
// work on the local copies.
TEST_F(MarketBreadthTest, TheTerminalReadsEveryBreadthFileWithItsOwnReaders) {
    const fs::path bin = FileManager::binPath();
    const fs::path base = FileManager::codeTablePath();

    CHKClassifyExt classify;
    ASSERT_TRUE(classify.loadWithPath(fetch("bin\\HKClassify.txt")));
    EXPECT_TRUE(classify.isETF("E02800"));
    EXPECT_TRUE(classify.isREIT("E00823"));
    EXPECT_TRUE(classify.isCYB("E08001"));
    EXPECT_FALSE(classify.isETF("E00700"));

    CBnFile3 greyMarket;
    greyMarket.readCSVWithPath(fetch("bin\\HKBN3.CSV"));
    const auto broker = DataRootWriter::brokerName(2);
    // The broker's own number and the number nine above it must both lead to the same short name.
    for (int offset : {0, 9}) {
        const auto name =
            greyMarket.shortNameOfCode(CBnFile::codeText(DataRootWriter::brokerNumber(2) + offset));
        ASSERT_TRUE(name);
        EXPECT_EQ(*name, broker.shortName);
    }

    // The request names the archive in one spelling and the unpacked file is opened in another,
    // with DAT in capitals; the opening must match the name inside the archive where the file
    // system tells case apart.
    fetch("Data\\Base\\SBBaseInfo.dat.Zip", base);
    const auto thirdBoard = ReferenceFile::readAll(base / "SBBaseInfo.DAT");
    ASSERT_TRUE(thirdBoard);
    EXPECT_FALSE(ReferenceFile::whyNotWhole("SBBaseInfo.DAT", *thirdBoard));
    EXPECT_EQ(thirdBoard->size(), 64u) << "a header and no third-board securities";

    // Both archives are unpacked into the folder handed to CMarket, so they have to be there
    // before either of its load calls.
    fetch("Data\\Base\\USBaseInfo.dat.Zip", base);
    fetch("Data\\Base\\USWeight.DAT.Zip", base);
    const auto us = CMarket::initWithMarketType('N', base.string(), "US");
    ASSERT_TRUE(us->loadBaseInfoFromFile(StockBaseInfroManager()));
    us->loadUSPowerDataFromFile();
    const auto apple = us->findStockWithStockCode("NAAPL");
    ASSERT_TRUE(apple);
    // Fatal on purpose: the next two lines index the first element, which must exist.
    ASSERT_EQ(apple->powerData().size(), 3u);
    EXPECT_EQ(apple->powerData()[0]->m_time, 20190510);
    EXPECT_FLOAT_EQ(apple->powerData()[0]->m_fProfit, 0.77f);
    EXPECT_EQ(us->findStockWithStockCode("NBABA")->powerData().size(), 1u);

    fetch("data\\base\\TWBaseInfo.csv.zip", bin);
    // One manager serves two readers: it is passed to the Taiwan reader here and loads the sector
    // folder further down.
    BlockManager blocks;
    TWBaseInfo taiwan(blocks);
    taiwan.readFileWithPath(bin / "TWBaseInfo.csv");
    const auto rows = taiwan.m_MapCode();
    ASSERT_TRUE(rows);
    // The Taiwan total takes in more than stocks; the index WTWII is looked up among the same rows
    // below.
    EXPECT_EQ(rows->size(), m_universe.ofExchange(Exchange::Taiwan).size());
    ASSERT_TRUE(rows->contains("W2330"));
    EXPECT_EQ(rows->at("W2330")->stockName, "台芯电");
    EXPECT_EQ(rows->at("WTWII")->SecurityType, "I");

    const auto darkPool = fetch("bin\\Darkpool.ini");
    EXPECT_TRUE(fs::exists(darkPool));

    // The sector folder: the families the directory lists, then the US groups from their archive, moved up
    // into the folder as the start-up list does.
    const fs::path folder = FileManager::blocksPath();
    // The directory must come first, since its entries supply the names of the sector files
    // requested in the loop. It is stored in the blocks folder without a target being given, which
    // is where the loader looks for it.
    fetch("block\\blocks.dir");
    CDirFile directory;
    ASSERT_TRUE(directory.loadWithFilePath(folder / "blocks.dir"));
    // An entry whose file the server does not have fails inside fetch, at the size check.
    for (const auto& index : directory.m_objs())
        fetch("block\\" + index.fileName);
    fetch("bin\\USGroup.Zip", folder);
    ASSERT_TRUE(fs::is_directory(folder / "USGroup"));
    FileManager::moveItemAtPath((folder / "USGroup").string(), folder.string());
    // Runs after the sector files have arrived and the US groups have been moved, so that one pass
    // over the folder finds them all.
    blocks.readBlockFileFromPath(folder);
    const auto tree = blocks.blocks();
    ASSERT_TRUE(tree);
    std::map<std::string, std::vector<std::string>> names;  // id → node names
    // An id may belong to several nodes, so the names are gathered in a list in tree order. The
    // check on usgroup below depends on that order.
    for (const auto& node : *tree)
        names[node->blockID()].push_back(node->name());
    for (const char* family : {"Industries", "indices", "hotspot", "chinaIndustries", "hgt", "hhsgt"}) {
        EXPECT_TRUE(names.contains(family)) << family;
    }
    ASSERT_TRUE(names.contains("usgroup"));
    EXPECT_EQ(names["usgroup"], (std::vector<std::string>{"成份股", "美股"}));
    EXPECT_TRUE(names.contains("usgroup\\etf"));
    const auto hsi = blocks.getSubBlockLayerWithBlockID("indices", "HSI");
    ASSERT_TRUE(hsi && hsi->childStockCodes());
    EXPECT_EQ(*hsi->childStockCodes(), m_universe.findBlock("indices", "HSI")->codes);
    // Tests the lowest bit alone, so a value of 1 or 3 passes here, while the next line accepts
    // nothing but 2.
    EXPECT_EQ(blocks.isTongWithStockCode("B600000") & 1, 1);
    EXPECT_EQ(blocks.isTongWithStockCode("A000001"), 2);
    const auto dow = blocks.getSubBlockLayerWithBlockID("usgroup", "道琼斯指数成份股");
    ASSERT_TRUE(dow && dow->childStockCodes());
    EXPECT_FALSE(dow->childStockCodes()->empty());
    // The US group's own sectors, behind the constituents node of the same id: a US plate lists its members.
    size_t usSectors = 0;
    for (const auto& family : m_universe.families()) {
        if (family.id != "usgroup") continue;
        for (const auto& sector : family.blocks) {
            if (sector.codes.empty()) continue;
            ++usSectors;
            const auto found = blocks.getSubBlockLayerWithBlockID("usgroup", sector.id);
            ASSERT_TRUE(found && found->childStockCodes()) << sector.id;
            EXPECT_EQ(*found->childStockCodes(), sector.codes) << sector.id;
        }
    }
    EXPECT_GT(usSectors, 0u);
}

// No folder is given, so archives are transferred but not unpacked. Each kind must have a request
// name, and its file must arrive with content and not be reported as current.
TEST_F(MarketBreadthTest, EveryFileOfTheStartUpListIsServed) {
    // The start-up list's kinds (the Taiwan base information included) and the US group archive.
    for (const DataFileKind kind :
         {0, 28, 29, 1, 2, 5, 3, 30, 4, 14, 11, 12, 13, 18, 27, 9, 10, 8, 20, 21, 22, 25, 26, 7, 16}) {
        const auto name = FileManager::getRequestFilePathWithFileName(kind);
        ASSERT_TRUE(name) << kind;
        fetch(*name);
    }
}

// Calls test::fetchFile directly, because the fixture's fetch treats an empty file as a failure,
// and an empty file is the expected answer here.
TEST_F(MarketBreadthTest, AMissingFileComesAsAnEmptyFileNeverAsCurrent) {
    const auto reply = test::fetchFile(*m_client, "bin\\Absent.ini");
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->up2date());
    ASSERT_TRUE(fs::exists(reply->filePath()));
    EXPECT_EQ(fs::file_size(reply->filePath()), 0u);
}

// Turns a code into its position in the universe's securities, the index the simulation works
// with: a pointer to the fourth element gives 3. The code must exist, because the subtraction has
// no meaning for a null result, and the universe must be the one the desk was built from.
size_t indexOf(const SecurityUniverse& universe, const std::string& code) {
    return static_cast<size_t>(universe.find(code) - universe.securities().data());
}

// Checks three price rules on the simulation directly: opening prices, the band that paired
// securities stay in, and an index as the average of its members. The desk's own clock is slowed
// almost to a halt, so prices move through the step calls made here.
TEST_F(MarketBreadthTest, QuotesOpenAtAnAuctionAndFollowTheirPairsAndIndexMembers) {
    auto& simulation = m_desk->simulation();
    size_t opened = 0;
    for (size_t i = 0; i < m_universe.securities().size(); ++i) {
        const auto quote = simulation.quote(i);
        if (quote.open != quote.previousClose) ++opened;
    }
    // A security may open unchanged, so the test asks for a share and not for all. With 1001
    // securities the integer product gives 750, and at least 751 must differ.
    EXPECT_GT(opened, m_universe.securities().size() * 3 / 4);

    // An hour of trading at the default rate, two trades a second, for the pairs' securities.
    const auto premium = [&](const SecurityUniverse::Security& a) {
        // The partner's price is converted with the fixed rate before the division. At a rate of
        // 0.9, a price of 10.80 against a partner at 10.00 is 10.80 / 9.00 - 1, a premium of 0.2.
        const double h = simulation.quote(indexOf(m_universe, a.pairCode)).last;
        return simulation.quote(indexOf(m_universe, a.code)).last / (h * SecurityUniverse::kRMBPerHKD) - 1;
    };
    std::vector<size_t> legs;
    for (const auto& security : m_universe.securities()) {
        // Just one side of a pair is expected to carry a positive ratio; the count asserted after
        // the loop would be too high if both did.
        if (security.pairRatio <= 0) continue;
        legs.push_back(indexOf(m_universe, security.code));
        legs.push_back(indexOf(m_universe, security.pairCode));
    }
    ASSERT_EQ(legs.size(), 2 * SecurityUniverse::kPairCount);
    for (int second = 0; second < 3600; ++second) {
        for (int trade = 0; trade < 2; ++trade) {
            for (const size_t leg : legs)
                simulation.step(leg);
        }
        // Checks at seconds 59, 119 and so on up to 3599, sixty times in the hour, so an excursion
        // between two checks is not seen.
        if (second % 60 != 59) continue;
        for (const auto& security : m_universe.securities()) {
            if (security.pairRatio <= 0) continue;
            // The band is widened by two percentage points on each side, since the two prices of a
            // pair are stepped one after the other.
            EXPECT_GT(premium(security), MarketBreadth::kLowPremium - 0.02) << security.code;
            EXPECT_LT(premium(security), MarketBreadth::kHighPremium + 0.02) << security.code;
        }
    }

    // An index stands at its previous close times its constituents' average move.
    const size_t hscei = indexOf(m_universe, "EHSCEI");
    // The index is stepped after the last trade of its members and before their quotes are read.
    // No step comes in between, so both sides of the comparison describe the same moment.
    simulation.step(hscei);
    double ratio = 0;
    const auto members = MarketBreadth::constituentsOf(m_universe, hscei);
    // Also keeps the member count from being zero in the division below.
    ASSERT_FALSE(members.empty());
    for (const size_t member : members) {
        const auto quote = simulation.quote(member);
        ratio += quote.last / quote.previousClose;
    }
    const auto index = simulation.quote(hscei);
    // Every member weighs the same, whatever its price. Two members at 1.02 and 1.00 times their
    // previous close average 1.01, so an index that closed at 5000 must stand at 5050.
    EXPECT_NEAR(index.last, index.previousClose * ratio / static_cast<double>(members.size()), 0.01);
}

// Asks the second desk for a page without a server or client. The page helper would not do, as it
// reaches the fixture's desk, whose market barely moves.
TEST_F(MarketBreadthTest, TheVolumeRatioDiffersBetweenRowsAndStaysBelievable) {
    // A desk of its own at the default rate, moved by hand: about two minutes of trading in the first minute.
    QuoteDesk desk(m_universe, 5, 2.0);
    // The argument grows with the universe to keep the activity per security equal: 1000
    // securities give 240000, an average of 240 each.
    desk.tick(m_universe.securities().size() * 2 * 120);
    VEZQueryPageSnapShotRequest request;
    request.setByType(1);
    request.setCGroupCode('E');
    request.setCSecurityType('A');
    request.setReqType(3);
    request.setSortID(16);
    request.setPageCount(60);
    const auto frames = desk.answer(1, 18017, request.toData());
    ASSERT_EQ(frames.size(), 1u);
    const auto reply = VEZQueryPageSnapShotResponse::objectWithData(frames.front());
    ASSERT_TRUE(reply && reply->snapShots());
    std::set<float> ratios;
    for (const auto& row : *reply->snapShots()) {
        if (row->itemCode().empty()) continue;
        EXPECT_GT(row->liangBi(), 0.3) << row->itemCode();
        EXPECT_LT(row->liangBi(), 12) << row->itemCode();
        // Rounding to two decimals keeps tiny differences from counting as distinct: 1.231 and
        // 1.234 both become 1.23. The page holds at most 60 rows, and more than 20 different
        // values must remain.
        ratios.insert(std::round(row->liangBi() * 100) / 100);
    }
    EXPECT_GT(ratios.size(), 20u);
}

}  // namespace
}  // namespace kq
