#pragma once

#include "ListFrames.h"
#include "ScreenTest.h"
#include "features/marketlists/core/PagedQuoteList.h"
#include "foundation/AppUser.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/reference/BlockManager.h"
#include "marketdata/service/KQQuoteRouting.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/PortLookups.h"
#include "support/QuoteRoutes.h"
#include "ui/OwnerTimers.h"

#include <QApplication>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kq::test {

// Takes what the lists send and answers nothing: the test delivers the replies.
class SilentListService : public PortLookups {
public:
    KQSubscription subscribe(QuoteInterest interest, QuoteHandler handler) override {
        auto codes = std::move(interest.codes);
        auto kinds = std::move(interest.kinds);
        // The page replies are heard under the empty code.
        const bool pageReplies = std::find(codes.begin(), codes.end(), std::string()) != codes.end();
        subscribes += pageReplies ? 1 : 0;
        auto token = std::make_shared<KQSubscription>(
            m_routes->subscribe(std::move(codes), std::move(kinds), std::move(handler)));
        return KQSubscription([routes = std::weak_ptr(m_routes), token, pageReplies, this] {
            token->reset();
            if (routes.lock()) {
                unsubscribes += pageReplies ? 1 : 0;
            }
        });
    }
    KQSubscription request(std::shared_ptr<VEZBaseRequest>, const std::string&, std::weak_ptr<void>,
                           QuoteHandler) override {
        return {};
    }
    // A reply as the service hands it on: to the subscribers of its kind.
    void deliver(const std::shared_ptr<VEZBaseResponse>& reply) { m_routes->publish(reply); }
    void send(std::shared_ptr<VEZBaseRequest> request, const std::string&, std::weak_ptr<void>) override {
        if (auto page = std::dynamic_pointer_cast<VEZQueryPageSnapShotRequest>(request)) {
            pages.push_back(page);
        }
    }

    std::shared_ptr<VEZQueryPageSnapShotRequest> last() const {
        return pages.empty() ? nullptr : pages.back();
    }

    std::vector<std::shared_ptr<VEZQueryPageSnapShotRequest>> pages;
    int subscribes = 0;
    int unsubscribes = 0;

private:
    std::shared_ptr<QuoteRoutes> m_routes = std::make_shared<QuoteRoutes>();
};

// A screen test with a manual clock for the screens' delayed calls, a private notification centre and a
// user and sector store of its own.
class ListScreenTest : public ScreenTest {
protected:
    static constexpr const char* kHongKongCodes[] = {"E00001", "E00002", "E00003", "E00004", "E00005",
                                                     "E00006", "E00007", "E00008", "E00009", "E00010"};

    void SetUp() override {
        ScreenTest::SetUp();
        OwnerTimers::setClock(clock);
        user.setUSBMP(false);
        user.setUSCompliance(true);
        user.setOpenPurchase(true);
        user.setHkAuthority(AppUser::kHkAuthorityRealTime);
        blocks.setBoardList(BlockManager::Board::mainBoard,
                            std::vector<std::string>(std::begin(kHongKongCodes), std::end(kHongKongCodes)));
        blocks.setBoardList(BlockManager::Board::block_US, {"NAAPL", "NMSFT", "NIBM", "NGE", "NF"});
        blocks.setBoardList(BlockManager::Board::block_HSA, {"B600000", "A000001", "B600001"});
        environment.user = &user;
        environment.blocks = &blocks;
        environment.securityMasterName = [](const std::string& code) -> std::optional<std::string> {
            return "name " + code;
        };
        environment.localized = [](std::string_view key) { return std::string(key); };
    }

    void TearDown() override {
        pump();
        OwnerTimers::setClock(nullptr);
        ScreenTest::TearDown();
    }

    // Runs the main queue and the window system's events.
    static void pump() {
        for (int round = 0; round < 3; ++round) {
            MainQueue::shared().drain();
            QApplication::processEvents();
        }
    }

    // A reply to `request` with rows of the given codes from its first row on.
    static std::shared_ptr<VEZQueryPageSnapShotResponse> replyTo(const VEZQueryPageSnapShotRequest& request,
                                                                 const std::vector<std::string>& codes) {
        lists::Head head;
        head.sortID = request.sortID();
        head.ascending = request.isASC();
        head.pageFirst = request.pageFirst();
        head.pageCount = request.pageCount();
        head.byType = static_cast<uint8_t>(request.byType());
        head.groupCode = request.cGroupCode();
        head.securityType = request.cSecurityType();
        // The names travel in the head only for a block, and for a Taiwan board over its group code.
        if (request.byType() == VEZQueryPageSnapShotRequest::kByBlock ||
            request.cGroupCode() == VEZQueryPageSnapShotRequest::kTaiwanGroupCode) {
            head.className = request.className().value_or("");
            head.groupName = request.groupName().value_or("");
        }
        std::vector<lists::Quote> quotes;
        for (const auto& code : codes) {
            lists::Quote quote;
            quote.code = code;
            quote.prvClose = 10;
            quote.nominal = 10.5f;
            quote.high = 11;
            quote.low = 9;
            quotes.push_back(quote);
        }
        // A page past the board's end comes with empty rows up to the count asked.
        while (quotes.size() < static_cast<size_t>(request.pageCount())) {
            quotes.emplace_back();
        }
        return lists::pageReply(head, quotes);
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<NotificationCenter> center = NotificationCenter::create();
    AppUser user;
    BlockManager blocks;
    PagedQuoteList::Environment environment;
    std::shared_ptr<SilentListService> service = std::make_shared<SilentListService>();
};

}  // namespace kq::test
