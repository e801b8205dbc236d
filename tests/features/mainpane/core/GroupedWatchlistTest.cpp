#include "features/mainpane/core/GroupedWatchlist.h"

#include "PaneTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>

#include <string>
#include <vector>

namespace kq {
namespace {

using test::pane::lastSnapshotPush;
using test::pane::pageReply;
using test::pane::Quote;
using test::pane::RecordingManager;

class Facade : public GroupedWatchlistFacade {
public:
    bool hasPassportID() const override { return passport; }
    std::vector<std::string> portfolioCodes() const override { return codes; }
    bool needupdatePortfolio() const override { return pending; }
    bool removeStocksFromPortfolioWithStockCodes(const std::vector<std::string>& removed) override {
        for (const auto& code : removed) {
            log.push_back("remove " + code);
        }
        return true;
    }
    bool removeStockFromPortfolioWithStockCode(const std::string& code) override {
        log.push_back("remove " + code);
        return true;
    }
    bool exchangeObjectAtIndexWithCode(const std::string& a, const std::string& b) override {
        log.push_back("move " + a + " to " + b);
        return true;
    }
    void updatePortfolioFromLocalWithCompletion(std::function<void(bool, int16_t)> done) override {
        log.push_back("download");
        download = std::move(done);
    }
    void updatePortfolioWithCompletion(std::function<void(bool)> done) override {
        log.push_back("upload");
        upload = std::move(done);
    }

    bool passport = true;
    bool pending = false;
    std::vector<std::string> codes;
    std::vector<std::string> log;
    std::function<void(bool, int16_t)> download;
    std::function<void(bool)> upload;
};

class View : public GroupedWatchlistView {
public:
    RowRange visibleRowRange() const override {
        const int64_t count = rows ? rows() : 0;
        return count ? RowRange{0, std::min<int64_t>(20, count)} : RowRange{};
    }
    bool isDisplayInScreen() const override { return true; }
    int64_t selectedRow() const override { return selection.empty() ? kNoRow : selection.front(); }
    int64_t numberOfSelectedRows() const override { return static_cast<int64_t>(selection.size()); }
    std::vector<int64_t> selectedRows() const override { return selection; }
    void selectRow(int64_t row) override {
        selection.clear();
        if (row >= 0) {
            selection.push_back(row);
        }
    }
    void reloadRow(int64_t) override {}
    void scrollRowToVisible(int64_t) override {}
    void showPromptLabel(std::optional<std::string> text) override { prompt = std::move(text); }
    void setLoading(bool value) override { loading = value; }
    void showRecommendButton(bool show) override { recommend = show; }
    void showError(const std::string& text, const std::optional<std::string>&) override {
        errors.push_back(text);
    }
    bool confirm(const std::string& message, const std::string&, const std::string&,
                 const std::string&) override {
        asked = message;
        return true;
    }

    std::function<int64_t()> rows;
    std::vector<int64_t> selection;
    std::optional<std::string> prompt;
    bool loading = false;
    std::vector<std::string> errors;
    std::string asked;
    std::optional<bool> recommend;
};

class Delegate : public PortfolioTabBarControllerDelegate {
public:
    void selectRowForStockCode(const std::string& code) override { shown.push_back(code); }
    std::vector<std::string> shown;
};

class GroupedWatchlistTest : public ::testing::Test {
protected:
    GroupedWatchlistTest() {
        GroupedWatchlist::Environment environment;
        environment.localized = [](std::string_view key) { return std::string(key); };
        environment.source.hkAuthority = [] { return int64_t{0}; };
        environment.source.localized = environment.localized;
        environment.isLedrinox = [this] { return publicEdition; };
        list = std::make_shared<GroupedWatchlist>(&view, &facade, manager, 0, environment);
        list->setDelegate(&delegate);
        view.rows = [this] { return static_cast<int64_t>(list->source().showPortfolioArry().size()); };
    }
    std::vector<std::string> shownCodes() const {
        std::vector<std::string> out;
        for (const auto& row : list->source().showPortfolioArry()) {
            out.push_back(row.isHeader() ? "H" : row.entry->stockCode());
        }
        return out;
    }
    void load(const std::vector<std::string>& codes) {
        facade.codes = codes;
        list->viewWillAppear();
        std::vector<Quote> quotes;
        for (const auto& code : codes) {
            quotes.push_back({code, 10.0f, 10.0f});
        }
        manager->deliver(pageReply(quotes));
    }

    Facade facade;
    View view;
    Delegate delegate;
    std::shared_ptr<RecordingManager> manager = std::make_shared<RecordingManager>();
    std::shared_ptr<GroupedWatchlist> list;
    bool publicEdition = true;
};

TEST_F(GroupedWatchlistTest, FirstLoadFetchesServerCopyGroupsHongKongFirst) {
    load({"NAAPL", "A000001", "E00700"});
    EXPECT_EQ(facade.log.front(), "download");
    EXPECT_EQ(delegate.shown, (std::vector<std::string>{"E00700"}));  // Hong Kong wins the first pick
    EXPECT_EQ(shownCodes(), (std::vector<std::string>{"H", "E00700", "H", "A000001", "H", "NAAPL"}));
    EXPECT_EQ(manager->channelRequests(), (std::vector<std::string>{"+E00700", "+A000001", "+NAAPL"}));
    // A second fitting reply to the same request is ignored.
    manager->deliver(pageReply({{"NAAPL", 1, 1}, {"A000001", 1, 1}, {"E00700", 1, 1}}));
    EXPECT_EQ(list->source().getPortfolioBeanWithStockCode("E00700")->nominal(), 10.0f);
}

TEST_F(GroupedWatchlistTest, RecommendButtonAtMostOneCodePublicEditionOnly) {
    const std::vector<std::string> codes = {"E00700", "A000001"};
    for (size_t count = 0; count <= codes.size(); ++count) {
        for (const bool edition : {true, false}) {
            SCOPED_TRACE(testing::Message() << count << " codes, public " << edition);
            publicEdition = edition;
            facade.codes.assign(codes.begin(), codes.begin() + static_cast<std::ptrdiff_t>(count));
            view.recommend.reset();
            list->addStockToPortfolio(std::nullopt, {});
            EXPECT_EQ(view.recommend, std::optional<bool>(edition && count <= 1));
        }
    }
}

TEST_F(GroupedWatchlistTest, FailedFetchOfEmptyListPointsTheContainerAtIndex) {
    list->viewWillAppear();
    ASSERT_TRUE(facade.download);
    facade.download(false, GroupedWatchlist::kNoAnswer);
    EXPECT_EQ(delegate.shown, (std::vector<std::string>{"EHSI"}));
    EXPECT_EQ(view.prompt, std::string(GroupedWatchlist::kSyncFailedText));
    EXPECT_TRUE(manager->pageRequests().empty());
}

TEST_F(GroupedWatchlistTest, PushesFlashOnceAndKeepAPendingDirection) {
    load({"E00700"});
    auto bean = list->source().getPortfolioBeanWithStockCode("E00700");
    bean->setRise(0);
    const float change = bean->zde();
    const float percent = bean->zdf();
    manager->deliver(lastSnapshotPush("E00700", 10.0f));
    EXPECT_EQ(bean->rise(), 0);
    manager->deliver(lastSnapshotPush("E00700", 11.0f));
    EXPECT_EQ(bean->rise(), 1);
    manager->deliver(lastSnapshotPush("E00700", 9.0f));  // the rise is not yet drawn: it stays
    EXPECT_EQ(bean->rise(), 1);
    // No previous close anywhere: the change stays as it was rather than turn into the price.
    EXPECT_FLOAT_EQ(bean->zde(), change);
    EXPECT_FLOAT_EQ(bean->zdf(), percent);
}

TEST_F(GroupedWatchlistTest, SteppingCases) {
    load({"E00001", "E00002", "A000001"});  // H E1 E2 H A1 H
    struct Case {
        const char* name;
        std::optional<std::string> current;
        bool forward;
        int64_t lands;
    };
    const Case cases[] = {
        {"next from the last wraps to the first", "A000001", true, 1},
        {"previous from the first wraps to the first", "E00001", false, 1},
        {"across a header", "E00002", true, 4},
        {"back across a header", "A000001", false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list->onItemChangeWithStockCode(*c.current);
        list->onScrollWheelNext(c.forward);
        EXPECT_EQ(view.selectedRow(), c.lands);
    }
    list->onItemChangeWithStockCode("A000001");
    EXPECT_FALSE(list->canScrollWheelNext(true));
    EXPECT_TRUE(list->canScrollWheelNext(false));
    list->onItemChangeWithStockCode("N404");  // not listed: next only
    EXPECT_TRUE(list->canScrollWheelNext(true));
    EXPECT_FALSE(list->canScrollWheelNext(false));
    EXPECT_EQ(view.selectedRow(), GroupedWatchlistView::kNoRow);
}

TEST_F(GroupedWatchlistTest, UploadsWaitForTheLockAndManualSyncIsRefusedMeanwhile) {
    EXPECT_TRUE(list->updateStockCodeByUser("E00700"));
    EXPECT_TRUE(list->isLock());
    facade.pending = true;
    list->onUpdatePortfolioTimer();  // locked: the periodic upload waits
    list->uploadPortfolio();
    list->downloadPortfolio();
    EXPECT_EQ(view.errors, (std::vector<std::string>{std::string(GroupedWatchlist::kUploadBusyText),
                                                     std::string(GroupedWatchlist::kUploadBusyText)}));
    EXPECT_TRUE(facade.log.empty());
    list->delayUpdatePortfolio();
    ASSERT_TRUE(facade.upload);
    facade.upload(false);
    EXPECT_FALSE(list->isLock());
    EXPECT_EQ(view.errors.back(), std::string(GroupedWatchlist::kUploadFailedText));
    list->onUpdatePortfolioTimer();
    EXPECT_EQ(facade.log, (std::vector<std::string>{"upload", "upload"}));
    facade.passport = false;
    EXPECT_FALSE(list->updateStockCodeByUser("E00700"));
}

TEST_F(GroupedWatchlistTest, DeletingSeveralRowsAsksWithTheirCount) {
    load({"E00001", "E00002", "A000001"});
    view.selection = {0, 1, 2, 4};  // three stock rows and a header
    list->deletePortfolio(1);
    EXPECT_EQ(view.asked, "确定删除这3项吗？");
    EXPECT_EQ(facade.log.back(), "remove A000001");
    view.selection = {2};
    list->deletePortfolio(1);  // one selected: the right-clicked row, without asking
    EXPECT_EQ(facade.log.back(), "remove E00001");
    EXPECT_EQ(list->sortPortfolio(3), 2);
    EXPECT_EQ(list->sortPortfolio(9), 0);
}

}  // namespace
}  // namespace kq
