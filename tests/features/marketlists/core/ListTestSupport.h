#pragma once

#include "ListFrames.h"
#include "ReferenceTestEnvironment.h"
#include "SectorFixtures.h"
#include "features/marketlists/core/PagedListView.h"
#include "features/marketlists/core/PagedQuoteList.h"
#include "foundation/AppUser.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/reference/BlockManager.h"
#include "marketdata/service/KQQuoteRouting.h"
#include "support/PortLookups.h"
#include "support/QuoteRoutes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kq::test::lists {

// The port as the lists see it, recording what they send; a page request that is replaced while queued is
// what the service does, not the list, so every request is recorded.
class RecordingDataService : public PortLookups {
public:
    struct Channel {
        std::string code;
        int8_t action;
        int32_t channelType;
    };

    // Page requests go into both pages and events, so a test can check their content and also
    // their order against subscribes and channel opens. They must come with the empty stock code,
    // the one their replies are heard under. A request of another kind leaves no record beyond
    // senderAlive.
    void send(std::shared_ptr<VEZBaseRequest> request, const std::string& stockCode,
              std::weak_ptr<void> sender) override {
        if (auto page = std::dynamic_pointer_cast<VEZQueryPageSnapShotRequest>(request)) {
            EXPECT_TRUE(stockCode.empty());
            pages.push_back(page);
            events.push_back("page");
        }
        EXPECT_FALSE(std::dynamic_pointer_cast<RDSREQUEST_ITEM_CHANNELRequest>(request))
            << "channels are leased, never sent";
        // Overwritten on each send, so it tells only whether the latest request's sender was still
        // alive at that moment.
        senderAlive = !sender.expired();
    }
    std::shared_ptr<ItemReport> itemReportOfStockCode(const std::string& stockCode) const {
        const auto found = reports.find(stockCode);
        return found == reports.end() ? nullptr : found->second;
    }
    bool isMarketOpen(const std::string& stockCode, float) const override {
        return openMarkets.contains(stockCode);
    }
    KQSubscription request(std::shared_ptr<VEZBaseRequest>, const std::string&, std::weak_ptr<void>,
                           QuoteHandler) override {
        ADD_FAILURE() << "the lists ask for no request of their own";
        return {};
    }
    // An interest with channels becomes a lease and its handler is dropped; one without goes to
    // routes and hears pushes. A lease must name exactly one code and no kinds, or the test fails.
    // Only page-reply subscriptions are logged, so one for stock codes alone works but leaves no
    // event.
    KQSubscription subscribe(QuoteInterest interest, QuoteHandler handler) override {
        if (!interest.channels.empty()) {
            // The lists lease their channels one code at a time, apart from the pushes they hear.
            EXPECT_EQ(interest.codes.size(), 1u);
            EXPECT_TRUE(interest.kinds.empty());
            return leaseChannels(std::move(interest.codes), std::move(interest.channels));
        }
        auto codes = std::move(interest.codes);
        auto kinds = std::move(interest.kinds);
        // The page replies are heard under the empty code.
        const bool pageReplies = std::find(codes.begin(), codes.end(), std::string()) != codes.end();
        // The shared pointer gives the route's handle a fixed address, which is its key in
        // subscribers, and lets the closure below keep the handle until the subscription ends.
        auto token = std::make_shared<KQSubscription>(
            routes.subscribe(std::move(codes), std::move(kinds), std::move(handler)));
        if (pageReplies) {
            subscribers.insert(token.get());
            events.push_back("subscribe");
        }
        // The route is dropped before the unsubscribe is logged. The closure holds a plain this,
        // so the service must still exist when it runs.
        return KQSubscription([this, token, pageReplies] {
            token->reset();
            if (pageReplies) {
                subscribers.erase(token.get());
                events.push_back("unsubscribe");
            }
        });
    }
    // A push or reply as the manager hands it on: to the subscribers that asked for its kind and code.
    void deliver(const std::shared_ptr<VEZBaseResponse>& push) { routes.publish(push); }

    // Lists codes in lease order with repeats: a code leased on two channels appears twice, and it
    // stays listed after its close. For the current state use openNow.
    std::vector<std::string> opened() const { return codesWith(1); }
    std::vector<std::string> closed() const { return codesWith(0); }
    // Codes whose channel is open now, by the count.
    std::set<std::string> openNow() const {
        std::set<std::string> codes;
        for (const auto& [code, count] : openCounts) {
            if (count > 0) {
                codes.insert(code);
            }
        }
        return codes;
    }
    // Keeps openCounts and subscribers, since they describe leases and subscriptions still in
    // force. After a clear, opened is empty while openNow still names a code leased earlier, and
    // that code's later close brings its count back to zero.
    void clearRecords() {
        pages.clear();
        channels.clear();
        events.clear();
    }

    std::set<const void*> subscribers;
    std::vector<std::shared_ptr<VEZQueryPageSnapShotRequest>> pages;
    std::vector<Channel> channels;
    std::vector<std::string> events;
    std::map<std::string, int> openCounts;
    std::map<std::string, std::shared_ptr<ItemReport>> reports;
    std::set<std::string> openMarkets;
    bool senderAlive = false;
    // Reads the reports map at call time, so a report that a test adds after the list has
    // subscribed is still found.
    QuoteRoutes routes{[this](const std::string& code) { return itemReportOfStockCode(code); }};

private:
    // Logs the opens at once and the matching closes when the returned subscription ends. For
    // E00700 on two channels the count goes 1, 2, then 1, 0, so openNow drops the code only at the
    // last close.
    KQSubscription leaseChannels(std::vector<std::string> codes, std::vector<int16_t> leased) {
        const auto record = [this](const std::string& code, int8_t action, int16_t channel) {
            channels.push_back({code, action, channel});
            events.push_back((action == 1 ? "open " : "close ") + code);
            // The manager's count of what reaches the server: first open, last close.
            openCounts[code] += action == 1 ? 1 : -1;
        };
        for (const auto& code : codes) {
            for (const int16_t channel : leased)
                record(code, 1, channel);
        }
        return KQSubscription([record, codes = std::move(codes), leased = std::move(leased)] {
            for (const auto& code : codes) {
                for (const int16_t channel : leased)
                    record(code, 0, channel);
            }
        });
    }
    std::vector<std::string> codesWith(int8_t action) const {
        std::vector<std::string> codes;
        for (const auto& channel : channels) {
            if (channel.action == action) {
                codes.push_back(channel.code);
            }
        }
        return codes;
    }
};

// The screen as the list sees it: a window onto the rows, recording what the list asks of it.
class RecordingView : public PagedListView {
public:
    RowRange visibleRowRange() const override { return visible; }
    double mainWindowHeight() const override { return windowHeight; }
    void reloadData() override { ++reloads; }
    void reloadRows(int64_t first, int64_t count) override { redrawn.push_back({first, count}); }
    void scrollRowToVisible(int64_t row) override { scrolledTo.push_back(row); }
    int64_t selectedRow() const override { return selected; }
    // Updates selected too, so the list reads its own choice back through selectedRow. The logged
    // RowRange is not a range here: its second number is the extend flag, so {5, 1} is row 5
    // selected with extend.
    void selectRow(int64_t row, bool extend) override {
        selected = row;
        selections.push_back({row, extend ? 1 : 0});
    }
    void delaySelectedWithRow(int64_t row) override { announced.push_back(row); }
    // Nothing fires after the delay; a test that wants the delayed request calls the list's
    // AfterDelayRequest itself.
    void schedulePStartRequest(double delay) override { scheduledDelays.push_back(delay); }
    bool isGridShown() const override { return gridShown; }
    void changeToMultipleColumnsViewController() override { ++gridRefills; }
    void postCurrentSelectedStock(const std::string& code, const std::string& name) override {
        posted.push_back(code + " " + name);
    }
    void setRemindTextValue(int32_t type) override { remindTexts.push_back(type); }

    RowRange visible{kNotFound, 0};
    double windowHeight = 725;
    int reloads = 0;
    std::vector<RowRange> redrawn;
    std::vector<int64_t> scrolledTo;
    int64_t selected = -1;
    std::vector<RowRange> selections;
    std::vector<int64_t> announced;
    std::vector<double> scheduledDelays;
    bool gridShown = false;
    int gridRefills = 0;
    std::vector<std::string> posted;
    std::vector<int32_t> remindTexts;
};

// Gives consecutive codes from first, with at least five digits: codesOf("E", 3) is E00001 to
// E00003, and codesOf("B", 12, 600000) is B600000 to B600011. The buffer holds 15 characters, so a
// long prefix would cut the number short.
inline std::vector<std::string> codesOf(const std::string& prefix, int count, int first = 1) {
    std::vector<std::string> codes;
    for (int i = 0; i < count; ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "%s%05d", prefix.c_str(), first + i);
        codes.push_back(text);
    }
    return codes;
}

// A sector folder with the trees the lists' bars read: Hong Kong indices with HSI and HSCEI, the two
// connects, the mainland industries and the US group.
inline void writeListSectors(const std::filesystem::path& root) {
    writeGb(root / "class.ini",
            "[INDICES]\r\nGB=指数\r\n[HGT]\r\nGB=沪股通\r\n[HHSGT]\r\nGB=深股通\r\n"
            "[CHINAINDUSTRIES]\r\nGB=沪深行业\r\n");
    writeGb(root / "indices" / "block.ini", "[HSI]\r\nGB=恒生指数\r\n[HSCEI]\r\nGB=国企指数\r\n");
    writeBlk(root / "indices" / "HSI.blk", {"E00005", "E00700", "E00388"});
    writeBlk(root / "indices" / "HSCEI.blk", {"E00939", "E01398"});
    writeGb(root / "hgt" / "block.ini", "[hgt]\r\nGB=沪股通\r\n[ggt]\r\nGB=港股通\r\n");
    writeBlk(root / "hgt" / "hgt.blk", {"B600000", "B600036", "B600519"});
    writeBlk(root / "hgt" / "ggt.blk", {"E00700", "E00005"});
    writeGb(root / "hhsgt" / "block.ini", "[sgt]\r\nGB=深股通\r\n");
    writeBlk(root / "hhsgt" / "sgt.blk", {"A000001", "A000002"});
    // Both codes also sit in a connect file above, B600036 in hgt.blk and A000001 in sgt.blk, so
    // one code belongs to two sectors.
    writeGb(root / "chinaIndustries" / "block.ini", "[bk1]\r\nGB=银行\r\n");
    writeBlk(root / "chinaIndustries" / "bk1.blk", {"B600036", "A000001"});
}

// A list over a recording service and view, with its own user and sector manager.
class ListFixture {
public:
    ListFixture() {
        writeListSectors(m_env.folder("blocks"));
        blocks.readBlockFileFromPath(m_env.folder("blocks"));
        blocks.setBoardList(BlockManager::Board::mainBoard, codesOf("E", 3000));
        blocks.setBoardList(BlockManager::Board::hk_CYB, codesOf("E", 10, 8001));
        blocks.setBoardList(BlockManager::Board::block_US, {"NAAPL", "NMSFT", "NBABA"});
        // These come out with five digits, A00001 to A00120, so none of them equals the six-digit
        // A000001 of the sector files.
        blocks.setBoardList(BlockManager::Board::block_HSA, codesOf("A", 120));
        blocks.setBoardList(BlockManager::Board::block_SHA, codesOf("B", 12, 600000));
        blocks.setBoardList(BlockManager::Board::block_KCB, codesOf("B", 5, 688001));
        user.setUSBMP(false);
        user.setUSCompliance(true);
    }

    // Stops after viewDidLoad, so a test that needs a list on screen calls viewWillAppear itself.
    // The two name look-ups answer every code, with different prefixes, so a test can tell which
    // one supplied a name. Lists made by one fixture share its service and view, and their records
    // mix.
    std::shared_ptr<PagedQuoteList> make(MarketListKind kind) {
        PagedQuoteList::Environment environment;
        environment.user = &user;
        environment.blocks = &blocks;
        environment.securityMasterName = [](const std::string& code) -> std::optional<std::string> {
            return "name of " + code;
        };
        environment.taiwanName = [](const std::string& code) -> std::optional<std::string> {
            return "tw " + code;
        };
        auto list = PagedQuoteList::create(kind, service, environment);
        list->setView(&view);
        list->viewDidLoad();
        return list;
    }

    // The view shows rows [first, first + count).
    void show(int64_t first, int64_t count) { view.visible = {first, count}; }

    ReferenceTestEnvironment m_env;
    BlockManager blocks;
    AppUser user;
    std::shared_ptr<RecordingDataService> service = std::make_shared<RecordingDataService>();
    RecordingView view;
};

}  // namespace kq::test::lists
