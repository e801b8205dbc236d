/*
 * Drives the activities window and its picture cache against a loopback API whose answers the
 * tests replace. A test usually sets its routes, calls open(), which sends the first list request
 * at once, and then pumps events until rows, pictures or counters reach the expected state. The
 * picture tests hold or count decodes on the worker to check order, limits and refusals. Since
 * replies and decodes arrive through the event loop, a check that something did not happen comes
 * after a wait that would have let it happen.
 */
#include "features/activities/ui/ActivityPictureCache.h"
#include "features/activities/ui/KQPopularActivitiesView.h"
#include "features/activities/ui/KQPopularActivitiesViewCell.h"
#include "features/activities/ui/KQPopularActivitiesViewContriller.h"
#include "localmarket/ActivityDesk.h"
#include "peers/HostilePictures.h"
#include "peers/HttpApiPeer.h"
#include "support/HeldPictureDecodes.h"
#include "support/PictureBytes.h"
#include "support/QueuedWork.h"
#include "ui/LocalizedText.h"
#include "ui/PictureDecoder.h"
#include "ui/controls/KQIndicatorView.h"
#include "ui/controls/NSLabel.h"

#include "ActivitiesScreensTest.h"
#include "EnglishScreens.h"
#include "ServerTextChecks.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <optional>
#include <utility>

#include <gtest/gtest.h>

namespace kq::test {
namespace {

using localmarket::ActivityDesk;

// Owns the window under test together with its controller and cache. open() may be called several
// times in one test: each call builds a new controller, list and window, while the cache and the
// recorded addresses carry over.
class ActivitiesWindowTest : public ActivitiesScreensTest {
protected:
    KQPopularActivitiesViewContriller& open() {
        // The new controller replaces the old one while the old window still exists; that window
        // goes a few lines below, when m_window is assigned.
        m_controller = std::make_unique<KQPopularActivitiesViewContriller>(m_pictures);
        // Records the address and reports success, so no browser is started and a test can read
        // exactly what would have been opened.
        m_controller->setUrlOpener([this](const std::string& url) {
            m_opened.push_back(url);
            return true;
        });
        m_window = std::make_unique<QWidget>();
        m_window->resize(KQPopularActivitiesViewContriller::kWindowWidth,
                         KQPopularActivitiesViewContriller::kWindowHeight);
        m_controller->view()->setParent(m_window.get());
        m_controller->view()->resize(m_window->size());
        m_controller->setWindow(m_window.get());
        m_window->show();
        return *m_controller;
    }
    KQPopularActivitiesView& list() { return *m_controller->mKQPopularActivitiesView(); }

    // Shared with the controller. A test may reset this pointer to leave the window's side as the
    // sole holder, but must set it again before the next open().
    std::shared_ptr<ActivityPictureCache> m_pictures = std::make_shared<ActivityPictureCache>();
    std::unique_ptr<KQPopularActivitiesViewContriller> m_controller;
    std::unique_ptr<QWidget> m_window;
    // Addresses in the order they were opened. open() does not clear them, so an emptiness check
    // covers the whole test so far.
    std::vector<std::string> m_opened;
};

TEST_F(ActivitiesWindowTest, CardsComePageByPageAndAClickOpensTheirPage) {
    open();
    // Read before any event is pumped: the first request is sent while the window is being opened,
    // not on a later turn of the loop.
    EXPECT_EQ(m_controller->requestsSent(), 1u);
    ASSERT_TRUE(pumpEventsUntil([this] { return list().numberOfRowsInTableView() == 20; }));
    EXPECT_FALSE(list().noAactiviesView()->isVisible());
    EXPECT_FALSE(list().progressIndicator()->isVisible());
    const auto& first = list().dataSource()[0];
    // Rows appear before their pictures, so the picture needs its own wait. The reference points
    // into the list's data and is used only before the next page is loaded.
    ASSERT_TRUE(pumpEventsUntil([&] { return !m_pictures->cachedImage(first.image).isNull(); }));
    EXPECT_EQ(list().cellAt(0)->nameLabel()->text().value_or(QString()).toStdString(), first.noticeName);
    EXPECT_TRUE(list().dataSource()[ActivityDesk::kActivityWithoutPicture].image.empty());
    saveShot(*m_window, "activities-window");

    QScrollBar* bar = list().tableViewScrollView()->verticalScrollBar();
    // setValue clamps to the maximum. Until the layout gives the bar a range, the maximum is 0,
    // and scrolling to the end would change nothing and ask for no page.
    ASSERT_TRUE(pumpEventsUntil([bar] { return bar->maximum() > 0; }));
    bar->setValue(bar->maximum());
    ASSERT_TRUE(
        pumpEventsUntil([this] { return list().numberOfRowsInTableView() == ActivityDesk::kActivityCount; }));
    EXPECT_EQ(m_controller->requestsSent(), 2u);
    // The second page has moved the maximum, so this is a real scroll to the new end. With the
    // full count of cards shown, it must not send a third request.
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    EXPECT_EQ(m_controller->requestsSent(), 2u);

    // The indices just outside the valid range on either side, -1 and the card count itself,
    // neither open an address nor hide the window.
    list().tableViewSlectAction(-1);
    list().tableViewSlectAction(static_cast<int64_t>(ActivityDesk::kActivityCount));
    EXPECT_TRUE(m_opened.empty());
    EXPECT_TRUE(m_window->isVisible());
    QTest::mouseClick(list().cellAt(1), Qt::LeftButton);
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0], list().dataSource()[1].activiesUrl);
    EXPECT_FALSE(m_window->isVisible());
}

TEST_F(ActivitiesWindowTest, WithoutActivitiesOrServerTheWindowSaysSo) {
    answer(std::string(ActivityDesk::kActivityListPath),
           peers::HttpApiPeer::json(R"({"result":1,"msg":"","count":0,"data":[]})"));
    open();
    ASSERT_TRUE(pumpEventsUntil([this] { return list().noAactiviesView()->isVisible(); }));
    EXPECT_EQ(list().noAactiviesLabel()->text(), localizedText("暂无活动，敬请期待！！！"));
    saveShot(*m_window, "activities-window-empty");

    // A body that is not JSON must give the failure text, not the text for an empty list. The
    // route is replaced first because open() sends its request immediately.
    answer(std::string(ActivityDesk::kActivityListPath), peers::HttpApiPeer::html("<html>not json</html>"));
    open();
    ASSERT_TRUE(pumpEventsUntil([this] {
        return list().noAactiviesView()->isVisible() &&
               list().noAactiviesLabel()->text() == localizedText("请求失败！！！");
    }));
    EXPECT_FALSE(list().progressIndicator()->isVisible());
    // An empty message is not shown as a blank label: the list puts a stock text in its place.
    list().reloadActivies(QString());
    EXPECT_EQ(list().noAactiviesLabel()->text(), localizedText("暂无提示"));
}

TEST_F(ActivitiesWindowTest, HostileCardsNeverOpenOrShowWhatTheyMustNot) {
    peers::HttpTestServer::Reply huge;
    huge.contentType = "image/png";
    // 50 << 20 is 52,428,800 bytes, streamed by the server rather than built as a body in the
    // test.
    huge.streamedBytes = uint64_t{50} << 20;
    answer("/huge.png", huge);
    const std::string host = m_api->baseUrl();
    answer(std::string(ActivityDesk::kActivityListPath),
           peers::HttpApiPeer::json(nlohmann::json{
               {"result", 1},
               {"count", "3"},
               {"data",
                {{{"pt", "script"}, {"url", "javascript:alert(1)"}},
                 {{"pt", "file"}, {"url", "file:///etc/passwd"}, {"pp", host + "/huge.png"}},
                 7}}}.dump()));
    open();
    ASSERT_TRUE(pumpEventsUntil([this] { return list().numberOfRowsInTableView() == 3; }));
    EXPECT_TRUE(list().dataSource()[2].noticeName.empty());
    // The 50 MB picture is cut off at the cap: the placeholder stays.
    ASSERT_TRUE(pumpEventsUntil([&] {
        // Copied into a local so that begin and end belong to the same list while the server may
        // still be recording requests.
        const auto requests = m_server->requests();
        return std::any_of(requests.begin(), requests.end(),
                           [](const auto& request) { return request.path == "/huge.png"; });
    }));
    QApplication::processEvents();
    EXPECT_TRUE(m_pictures->cachedImage(host + "/huge.png").isNull());
    // Choosing the script card hides the window although nothing is opened. That is why the window
    // is opened again before the file card is tried.
    list().tableViewSlectAction(0);
    EXPECT_TRUE(m_opened.empty());
    EXPECT_FALSE(m_window->isVisible());
    open();
    ASSERT_TRUE(pumpEventsUntil([this] { return list().numberOfRowsInTableView() == 3; }));
    list().tableViewSlectAction(1);
    EXPECT_TRUE(m_opened.empty());
}

// A card whose title and description are markup asking for a 30,000-pixel picture shows both as they stand,
// on their one line, in both languages; the process barely grows.
TEST_F(ActivitiesWindowTest, AServersMarkupInACardShowsLiterally) {
    const std::string markup = kImageMarkup.toStdString();
    answer(std::string(ActivityDesk::kActivityListPath),
           peers::HttpApiPeer::json(
               nlohmann::json{{"result", 1},
                              {"count", "1"},
                              {"data", {{{"pt", markup}, {"pd", markup}, {"cd", "2026-12-01"}, {"url", ""}}}}}
                   .dump()));
    // Taken before the first window is built, so the growth checked at the end covers both
    // languages together.
    const size_t before = residentBytes();
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "en" : "zh");
        const ScreensInLanguage language(english, m_dir / "resources");
        open();
        ASSERT_TRUE(pumpEventsUntil([this] { return list().numberOfRowsInTableView() == 1; }));
        QApplication::processEvents();
        KQPopularActivitiesViewCell* cell = list().cellAt(0);
        ASSERT_NE(cell, nullptr);
        // A fatal assertion inside the helper would return only from the helper; this wrapper
        // makes it end the test as well.
        ASSERT_NO_FATAL_FAILURE(expectPlainLabel(*cell->contentLabel()));
        EXPECT_EQ(cell->contentLabel()->text(), kImageMarkup);
        EXPECT_EQ(cell->nameLabel()->text().value_or(QString()), kImageMarkup);
        // Grabbing paints the whole window, so the cost of drawing the markup is included in the
        // memory measured after the loop.
        EXPECT_FALSE(m_window->grab().isNull());
        saveShot(*m_window, english ? "activities-markup-en" : "activities-markup-zh");
    }
    EXPECT_LT(grownSince(before), kGrowthBound);
}

TEST_F(ActivitiesWindowTest, AFailedOrEmptyLaterPageKeepsTheCardsShown) {
    open();
    ASSERT_TRUE(pumpEventsUntil([this] { return list().numberOfRowsInTableView() == 20; }));
    QScrollBar* bar = list().tableViewScrollView()->verticalScrollBar();
    ASSERT_TRUE(pumpEventsUntil([bar] { return bar->maximum() > 0; }));

    // A later page that fails keeps the cards, and the next end of the list asks for it again.
    answer(std::string(ActivityDesk::kActivityListPath), peers::HttpApiPeer::html("<html>down</html>"));
    bar->setValue(bar->maximum());
    // Waits on replies handled, because a failed page leaves the row count at 20 and gives no
    // other sign that it has arrived.
    ASSERT_TRUE(pumpEventsUntil([this] { return m_controller->repliesHandled() == 2; }));
    EXPECT_EQ(list().numberOfRowsInTableView(), 20u);
    EXPECT_FALSE(list().noAactiviesView()->isVisible());
    // The page number stays at 1 after the failure, so the next scroll to the end asks for the
    // same page again instead of skipping it.
    EXPECT_EQ(list().numberOfPage(), 1);

    answer(std::string(ActivityDesk::kActivityListPath),
           peers::HttpApiPeer::json(R"({"result":1,"msg":"","count":24,"pageCount":2,"data":[]})"));
    // The bar is still at its maximum, and setting a value it already has emits no signal. Going
    // to 0 first makes the second call a change that triggers the request.
    bar->setValue(0);
    bar->setValue(bar->maximum());
    ASSERT_TRUE(pumpEventsUntil([this] { return m_controller->repliesHandled() == 3; }));
    EXPECT_EQ(m_controller->requestsSent(), 3u);
    EXPECT_EQ(list().numberOfRowsInTableView(), 20u);
    EXPECT_FALSE(list().noAactiviesView()->isVisible());
}

// Pictures within the bounds of bytes and sides that would still hurt a decoder: each is refused off the main
// thread before Qt decodes it, and the card keeps its placeholder.
TEST_F(ActivitiesWindowTest, AHostileCardPictureKeepsItsPlaceholder) {
    // The first case is 5700 × 5700, or 32,490,000 pixels: about 124 MiB at four bytes a pixel,
    // however small the file itself is.
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"huge-sided.png", hugeSidedPng(5700, 5700)},
        {"scan-bomb.jpg", peers::HostilePictures::progressiveJpeg(
                              1024, peers::HostilePictures::refinementsWithin(1024, 1024 * 1024))},
        {"lying.ico", peers::HostilePictures::icoHolding(hugeSidedPng(4000, 4000), 16)},
    };
    HeldPictureDecodes decodes;
    for (const auto& hostile : cases) {
        SCOPED_TRACE(hostile.name);
        peers::HttpTestServer::Reply reply;
        reply.contentType = "application/octet-stream";
        // Built from iterators, so zero bytes inside the picture do not cut the body short.
        reply.body = std::string(hostile.bytes.begin(), hostile.bytes.end());
        const std::string path = std::string("/") + hostile.name;
        answer(path, reply);
        const std::string url = m_api->baseUrl() + path;
        // Both counters run on across the cases, so each case compares with the values taken just
        // before its own load.
        const uint64_t decoded = PictureDecoder::decodes();
        const int started = decodes.started();
        bool handed = false;
        m_pictures->loadImage(url, [&](const QImage&) { handed = true; });
        ASSERT_TRUE(pumpEventsUntil([&] { return decodes.started() == started + 1; }));
        // Lets a late hand-over arrive before the flag is read. It also matters because the
        // callback refers to a local of this turn of the loop.
        ASSERT_TRUE(finishQueuedWork());
        const auto requests = m_server->requests();
        EXPECT_TRUE(std::any_of(requests.begin(), requests.end(),
                                [&](const auto& request) { return request.path == path; }));
        EXPECT_FALSE(handed);
        EXPECT_TRUE(m_pictures->cachedImage(url).isNull());
        EXPECT_EQ(PictureDecoder::decodes(), decoded);
    }
    EXPECT_FALSE(decodes.anyOnMainThread());
}

// Every card's picture a 4,096 × 4,096 PNG of a few kilobytes: what the window keeps, and what its cards
// hold, stays within the cache's bound, and all of it goes with the window.
TEST_F(ActivitiesWindowTest, HugePicturesStayWithinTheBoundAndGoWithTheWindow) {
    // At four bytes a pixel one such picture takes 64 MiB, so nineteen kept at full size would
    // need 1,216 MiB. Staying within the bound therefore depends on scaling them down.
    const Bytes huge = hugeSidedPng(4096, 4096);
    peers::HttpTestServer::Reply picture;
    picture.contentType = "image/png";
    picture.body = std::string(huge.begin(), huge.end());
    answer(std::string(ActivityDesk::kActivityPicturePath), picture);
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        std::optional<EnglishScreens> inEnglish;
        if (english) inEnglish.emplace(m_dir / "resources");
        m_pictures = std::make_shared<ActivityPictureCache>();
        // A weak pointer watches the cache without keeping it alive, so its expiry later shows
        // that no owner is left.
        const std::weak_ptr<ActivityPictureCache> kept = m_pictures;
        open();
        m_pictures.reset();  // the window holds it, as the shell does while it shows
        ASSERT_TRUE(pumpEventsUntil([this] { return list().numberOfRowsInTableView() == 20; }));
        const auto shownBytes = [this] {
            size_t bytes = 0;
            size_t shown = 0;
            for (size_t row = 0; row < list().numberOfRowsInTableView(); ++row) {
                const QImage& image = list().cellAt(row)->contentImageView()->image();
                // The width tells a loaded picture from the small placeholder. Bytes are added per
                // card even where images share their pixels, so the sum can be too high but not
                // too low.
                if (image.width() > 100) {
                    bytes += static_cast<size_t>(image.sizeInBytes());
                    ++shown;
                }
            }
            return std::pair(shown, bytes);
        };
        // Twenty rows less the one without a picture leaves 19.
        ASSERT_TRUE(pumpEventsUntil([&] { return shownBytes().first == 19; }));  // one card has none
        // A card's picture is as large as a screen draws it, no larger.
        const QImage& first = list().cellAt(0)->contentImageView()->image();
        EXPECT_LE(first.width(), ActivityPictureCache::kMaxKeptWidth);
        EXPECT_LE(first.height(), ActivityPictureCache::kMaxKeptHeight);
        EXPECT_LE(shownBytes().second, ActivityPictureCache::kMaxKeptBytes);
        ASSERT_FALSE(kept.expired());
        EXPECT_LE(kept.lock()->keptBytes(), ActivityPictureCache::kMaxKeptBytes);
        // One more, by another address: twenty in all, still within the bound.
        QImage twentieth;
        kept.lock()->loadImage(m_api->baseUrl() + std::string(ActivityDesk::kActivityPicturePath) + "?n=20",
                               [&](const QImage& image) { twentieth = image; });
        ASSERT_TRUE(pumpEventsUntil([&] { return !twentieth.isNull(); }));
        EXPECT_LE(shownBytes().second + static_cast<size_t>(twentieth.sizeInBytes()),
                  ActivityPictureCache::kMaxKeptBytes);
        EXPECT_LE(kept.lock()->keptBytes(), ActivityPictureCache::kMaxKeptBytes);
        twentieth = QImage();
        saveShot(*m_window,
                 english ? "activities-window-huge-pictures-en" : "activities-window-huge-pictures");

        m_controller.reset();
        m_window.reset();
        // Checked before the queued work is finished: work still pending must not keep the cache
        // alive after its window has gone.
        EXPECT_TRUE(kept.expired());
        // Leftover work is finished here so that it does not run into the next language's turn.
        ASSERT_TRUE(finishQueuedWork());
    }
}

TEST_F(ActivitiesWindowTest, ACardPicturePastTheTimeBoundKeepsItsPlaceholder) {
    HeldPictureDecodes decodes;
    // Set before the load, so the decode is sure to stall and can be overtaken by the time bound.
    decodes.hold();
    const std::string url = m_api->baseUrl() + std::string(ActivityDesk::kActivityPicturePath) + "?n=1";
    bool handed = false;
    m_pictures->loadImage(url, [&](const QImage&) { handed = true; });
    ASSERT_TRUE(pumpEventsUntil([&] { return decodes.started() == 1; }));
    decodes.passTimeBound();
    // Refused at its bound, the decode no longer counts as running; its picture, when it ends, goes nowhere.
    ASSERT_TRUE(pumpEventsUntil([] { return PictureDecodeWorker::runningCount() == 0; }));
    // Released only after the bound has been applied. In the opposite order the decode could
    // finish in time and hand its picture over, and the test would no longer exercise a late
    // result.
    decodes.release();
    ASSERT_TRUE(finishQueuedWork());
    EXPECT_FALSE(handed);
    EXPECT_TRUE(m_pictures->cachedImage(url).isNull());
    EXPECT_FALSE(decodes.anyOnMainThread());
}

// Twenty cards asking at once: only a few pictures are read and waiting for their decode at a time, so the
// bytes held before a decode stay within the fetches' bound; the rest wait as addresses and all come in turn.
TEST_F(ActivitiesWindowTest, OnlyAFewCardPicturesAreFetchedAndHeldAtOnce) {
    HeldPictureDecodes decodes;
    decodes.hold();
    const auto pictureRequests = [this] {
        const auto requests = m_server->requests();
        return static_cast<size_t>(std::count_if(requests.begin(), requests.end(), [](const auto& request) {
            // The path is compared without its query, so requests with different n values are
            // counted together.
            return request.path == ActivityDesk::kActivityPicturePath;
        }));
    };
    constexpr size_t kCards = 20;
    size_t handed = 0;
    for (size_t i = 0; i < kCards; ++i) {
        // A different n gives each card its own address, so twenty separate fetches are needed.
        m_pictures->loadImage(m_api->baseUrl() + std::string(ActivityDesk::kActivityPicturePath) +
                                  "?n=" + std::to_string(i + 1),
                              [&](const QImage&) { ++handed; });
    }
    const size_t atOnce = ActivityPictureCache::kMaxFetchesAtOnce;
    // No event has been pumped since the loads were asked for, so none can have finished: the
    // first ones hold the places and the remainder wait.
    EXPECT_EQ(m_pictures->fetchesUnderWay(), atOnce);
    EXPECT_EQ(m_pictures->fetchesWaiting(), kCards - atOnce);
    // Every picture under way read and at its decode (two decoding, held; the others waiting for them): no
    // turn has ended, so no other picture has been asked for.
    ASSERT_TRUE(pumpEventsUntil([&] {
        return pictureRequests() == atOnce && decodes.started() == PictureDecodeWorker::kMaxDecodesAtOnce;
    }));
    EXPECT_EQ(m_pictures->fetchesWaiting(), kCards - atOnce);
    // Each picture that ends its turn makes room for a waiting one, so a single release is enough
    // for all twenty to arrive.
    decodes.release();
    ASSERT_TRUE(pumpEventsUntil([&] { return handed == kCards; }));
    // Exactly one request per card: waiting for a turn neither loses an address nor asks for it
    // twice.
    EXPECT_EQ(pictureRequests(), kCards);
    EXPECT_EQ(m_pictures->fetchesUnderWay(), 0u);
    EXPECT_EQ(m_pictures->fetchesWaiting(), 0u);
}

// Calls the checked decode directly, without a server or window. The drawn picture that does
// decode is the control: it shows that the other inputs are refused for what they hold, not
// because nothing decodes.
TEST(ActivityPictureCacheTest, OnlyPicturesWithinTheBoundsDecode) {
    EXPECT_TRUE(ActivityPictureCache::decodeChecked(asBytes("")).isNull());
    EXPECT_TRUE(ActivityPictureCache::decodeChecked(asBytes("not a picture at all")).isNull());
    EXPECT_FALSE(ActivityPictureCache::decodeChecked(asBytes(ActivityDesk::drawActivityPicture(1))).isNull());
    std::string wide = ActivityDesk::drawActivityPicture(1);
    // The BMP header's width field, claiming 60000 pixels.
    wide[18] = static_cast<char>(0x60);
    // The field is little-endian: 60000 is 0xEA60, so the low byte 0x60 goes to offset 18 and the
    // high byte 0xEA to offset 19. The pixel data is unchanged, so only the claimed width is out
    // of bounds.
    wide[19] = static_cast<char>(0xEA);
    EXPECT_TRUE(ActivityPictureCache::decodeChecked(asBytes(wide)).isNull());
    // An unchanged count shows that the picture was refused from its claimed size, before a decode
    // was spent on it.
    const uint64_t decodes = PictureDecoder::decodes();
    EXPECT_TRUE(ActivityPictureCache::decodeChecked(hugeSidedPng(5700, 5700)).isNull());
    EXPECT_EQ(PictureDecoder::decodes(), decodes);
}

}  // namespace
}  // namespace kq::test
