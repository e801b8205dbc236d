/*
 * Drives the A+H list screen with a recording service, a pair table read from a fixture file and a
 * clock moved by hand. The table gives the rows their codes, showing the screen sends a page
 * request, and a reply built byte by byte from that request is decoded and delivered to fill the
 * rows. The tests read the result through the list's rows and through the text of its cells. They
 * also cover replies that must be dropped, a system reset, repeated selections and an empty pair
 * table.
 */
#include "ListScreenSupport.h"
#include "features/marketlists/ui/KQAHMarketViewController.h"
#include "features/marketlists/ui/PagedQuoteListViewController.h"
#include "foundation/AppSetting.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotAHNewRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotAHNewResponse.h"
#include "marketdata/model/records/RecAH.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/reference/KQCBlock_AHReader.h"
#include "support/TestSupport.h"
#include "ui/KQTableCellViewLayer.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cstring>
#include <filesystem>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

// The A+H page service: records what the list asks.
class AHService : public SilentListService {
public:
    void send(std::shared_ptr<VEZBaseRequest> request, const std::string& code,
              std::weak_ptr<void> sender) override {
        // The cast makes a second owner, so the recorded page stays valid after the request is
        // moved to the base class. Other requests pass through unrecorded.
        if (auto page = std::dynamic_pointer_cast<VEZQueryPageSnapShotAHNewRequest>(request)) {
            // A page covers many pairs, so it is expected to be sent without a stock code.
            EXPECT_TRUE(code.empty());
            ahPages.push_back(page);
        }
        SilentListService::send(std::move(request), code, std::move(sender));
    }
    // In sending order and not cleared during a test, so the tests compare sizes and look at the
    // last entry.
    std::vector<std::shared_ptr<VEZQueryPageSnapShotAHNewRequest>> ahPages;
};

// One record of a reply. The bid fields are shown as the change: 52 against a previous close of 50
// goes with 0.04 and appears as "4.00%".
struct Pair {
    std::string h;
    std::string a;
    float prvcloseH, nominalH, bidH, prvcloseA, nominalA, bidA, premium;
};

// Appends the value's bytes as they lie in memory, so numbers go out in the machine's own byte
// order and without padding.
void put(Bytes& bytes, const void* value, size_t size) {
    const auto* raw = static_cast<const uint8_t*>(value);
    bytes.insert(bytes.end(), raw, raw + size);
}

// Reply 19036 from its byte table: int32 size, int16 type, int16 language, int32 sort id, int8 direction,
// int16 first, int16 count, 4 bytes, then 84-byte records (name 30, H code 9, A code 9, nine floats).
Bytes ahReply(const VEZQueryPageSnapShotAHNewRequest& request, int16_t pageFirst,
              const std::vector<Pair>& pairs) {
    Bytes bytes;
    const int32_t size = 0;
    const int16_t type = 19036;
    // Language, sort field and direction are taken from the request, so the reply counts as an
    // answer to that order. Once the list is sorted otherwise, the same reply is out of date.
    const int16_t lang = static_cast<int16_t>(request.lang());
    const auto sortID = static_cast<int32_t>(request.sortID());
    const int8_t direction = request.isAsc() ? 1 : 0;
    const auto count = static_cast<int16_t>(pairs.size());
    put(bytes, &size, 4);
    put(bytes, &type, 2);
    put(bytes, &lang, 2);
    put(bytes, &sortID, 4);
    put(bytes, &direction, 1);
    put(bytes, &pageFirst, 2);
    put(bytes, &count, 2);
    // The unused 4 bytes end the head at 4 + 2 + 2 + 4 + 1 + 2 + 2 + 4 = 21 bytes; three records
    // of 84 then make 273 in all.
    bytes.resize(bytes.size() + 4, 0);
    for (const auto& pair : pairs) {
        // Starts as zeros, so the name stays blank and a code shorter than its 9 bytes ends in
        // zeros. A longer H code would run into the A code at 39, and a longer A code past the
        // record's end at 48.
        Bytes record(48, 0);
        std::memcpy(record.data() + 30, pair.h.data(), pair.h.size());
        std::memcpy(record.data() + 39, pair.a.data(), pair.a.size());
        bytes.insert(bytes.end(), record.begin(), record.end());
        // Nine floats, 36 bytes, complete the 84. The fourth and eighth places have no field in
        // Pair and are sent as 0.
        const float values[] = {pair.prvcloseH, pair.nominalH, pair.bidH, 0,           pair.prvcloseA,
                                pair.nominalA,  pair.bidA,     0,         pair.premium};
        put(bytes, values, sizeof(values));
    }
    return bytes;
}

class KQAHMarketViewControllerTest : public ListScreenTest {
protected:
    void SetUp() override {
        ListScreenTest::SetUp();
        registerQuoteMessages();
        // Read before the screen is built, because the list takes its rows from this table.
        reader.readFileWithPath(kq::test::sourceFile(__FILE__).parent_path() / "fixtures" / "A_H.ini");
        screen = std::make_unique<KQAHMarketViewController>(ahService, &reader, user,
                                                            AppSetting::defaultSetting());
        screen->setNotificationCenter(center.get());
        screen->hooks().stockName = [](const std::string& code) { return "name " + code; };
        screen->view()->resize(1200, 400);
    }

    void TearDown() override {
        // The screen holds a plain pointer to the fixture's notification centre, so it goes before
        // the base class is torn down.
        screen.reset();
        ListScreenTest::TearDown();
    }

    // Fills a new cell on each call, so no text can be left over from another row or column.
    std::string cellText(const std::string& identifier, int64_t row) {
        KQTableCellViewLayer cell;
        screen->updateQuartzCellView(cell, identifier, row);
        return cell.string().toStdString();
    }

    // The screen is given this reader's address; being declared earlier, the reader outlives it.
    KQCBlock_AHReader reader;
    std::shared_ptr<AHService> ahService = std::make_shared<AHService>();
    std::unique_ptr<KQAHMarketViewController> screen;
};

TEST_F(KQAHMarketViewControllerTest, RowsComeFromThePairTableAndPagesFillThem) {
    // Bound before any page has arrived; the checks after each delivery read the rows through it
    // again.
    const auto& rows = screen->list()->rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->itemCode_H(), "E03968");
    EXPECT_EQ(rows[2]->itemCode_A(), "A000002");
    // Row numbers count from 1, so row 1 shows "2". Before a page arrives, price and premium show
    // a dash while the change shows zero per cent.
    EXPECT_EQ(cellText("column1", 1), "2");
    EXPECT_EQ(cellText("column4", 0), "-");
    EXPECT_EQ(cellText("column6", 0), "0.00%");
    EXPECT_EQ(cellText("column11", 0), "-");

    screen->view()->show();
    pump();
    ASSERT_EQ(ahService->ahPages.size(), 1u);
    const auto& request = *ahService->ahPages.back();
    EXPECT_EQ(request.sortID(), 5);
    EXPECT_TRUE(request.isAsc());
    EXPECT_EQ(request.pageCount(), 3);
    // The premium as the service gives it, signed, with the change as a percentage.
    const auto reply = VEZQueryPageSnapShotAHNewResponse::objectWithData(
        ahReply(request, 0,
                {{"E02318", "B601318", 50, 52, 0.04f, 45, 44, -0.0222f, 12.5f},
                 {"E03968", "B600036", 30, 30, 0, 33, 33, 0, -3.25f},
                 {"E02202", "A000002", 10, 9.5f, -0.05f, 12, 12.6f, 0.05f, 20}}));
    ASSERT_TRUE(reply);
    ahService->deliver(reply);
    // The pair table had E03968 in this row. A page writes its codes as well as its figures, so
    // the rows follow the service's order.
    EXPECT_EQ(rows[0]->itemCode_H(), "E02318");
    EXPECT_EQ(cellText("column6", 0), "4.00%");
    EXPECT_EQ(cellText("column10", 0), "-2.22%");
    EXPECT_EQ(cellText("column11", 0), "+12.50%");
    EXPECT_EQ(rows[1]->itemCode_H(), "E03968");
    EXPECT_EQ(cellText("column11", 1), "-3.25%");
    EXPECT_EQ(cellText("column3", 2), ReportBase::getStockTypeWithCode("E02202"));

    // A reply beyond the rows, and one to an older order, are dropped.
    screen->headerClicked("column11");
    // The test clock stands still by itself; this step gives a delayed request its time, and pump
    // lets it run.
    clock->advance(300ms);
    pump();
    ASSERT_EQ(ahService->ahPages.size(), 2u);
    EXPECT_EQ(ahService->ahPages.back()->sortID(), 9);
    EXPECT_FALSE(ahService->ahPages.back()->isAsc());
    ahService->deliver(reply);
    EXPECT_EQ(rows[0]->premiumPerc(), 12.5f);
    // Built from the latest request, so its order is right and only its range is wrong: first row
    // 2 plus 2 records makes 4, more than the 3 rows. The whole reply is dropped, even the record
    // that would fit row 2.
    const auto beyond = VEZQueryPageSnapShotAHNewResponse::objectWithData(
        ahReply(*ahService->ahPages.back(), 2,
                {{"E1", "B1", 1, 1, 0, 1, 1, 0, 1}, {"E2", "B2", 1, 1, 0, 1, 1, 0, 1}}));
    ahService->deliver(beyond);
    EXPECT_EQ(rows[2]->itemCode_H(), "E02202");
    EXPECT_EQ(rows[2]->premiumPerc(), 20.0f);
}

TEST_F(KQAHMarketViewControllerTest, AResetRebuildsTheRowsFromThePairTable) {
    screen->view()->show();
    pump();
    screen->headerClicked("column3");
    center->post(std::string(kNotificationWillResetSystem));
    EXPECT_TRUE(screen->list()->rows().empty());
    EXPECT_EQ(screen->list()->sortID(), 5);
    EXPECT_FALSE(screen->isTimerRunning());
    // Counted after the first notification, so the comparison below measures only what the second
    // one sends.
    const size_t before = ahService->ahPages.size();
    center->post(std::string(kNotificationDidResetSystem));
    EXPECT_EQ(screen->list()->rows().size(), 3u);
    EXPECT_EQ(ahService->ahPages.size(), before + 1);
    EXPECT_TRUE(screen->isTimerRunning());
}

TEST_F(KQAHMarketViewControllerTest, SamePairIsAnnouncedOnceUntilListShowsAgain) {
    std::vector<std::string> announced;
    // The observer writes to the list declared above it, which therefore outlives the token.
    auto token = center->addObserver(std::string(kNotificationCurrentSelectedMarketStock),
                                     [&](const Notification& note) {
                                         announced.push_back(note.userInfo["stockCode"].get<std::string>());
                                     });
    screen->view()->show();
    pump();
    screen->tableView()->onSelectionChanged(1);
    screen->tableView()->onSelectionChanged(1);
    // Hiding and showing makes the list forget the pair it last announced. Three selections of row
    // 1 thus give two announcements: the second is a repeat, the third follows the new showing. No
    // page is delivered, so the row keeps its code from the pair table.
    screen->view()->hide();
    screen->view()->show();
    pump();
    screen->tableView()->onSelectionChanged(1);
    EXPECT_EQ(announced, (std::vector<std::string>{"E02318", "E02318"}));
}

TEST_F(KQAHMarketViewControllerTest, AnEmptyPairTableAsksForNothing) {
    KQCBlock_AHReader empty;
    // Declared after the empty table it points to, so it is destroyed first. It shares the
    // fixture's service, whose own screen is not shown here and adds no requests.
    KQAHMarketViewController list(ahService, &empty, user, AppSetting::defaultSetting());
    list.setNotificationCenter(center.get());
    list.view()->resize(800, 300);
    list.view()->show();
    pump();
    EXPECT_TRUE(list.list()->rows().empty());
    EXPECT_TRUE(ahService->ahPages.empty());
    // Sorting takes another path to a request than showing does, and with no rows it must stay
    // silent too, even after the wait.
    list.headerClicked("column5");
    clock->advance(300ms);
    pump();
    EXPECT_TRUE(ahService->ahPages.empty());
}

}  // namespace
}  // namespace kq::test
