/*
 * Runs the head picture of a logged-in user through a local HTTPS peer, a file cache and the
 * navigation's label. The fixture puts a blue picture in the cache for user 77 and has the server
 * offer a red one, so the colour at the label's centre tells which source is on show. Each test
 * sets the reply or the gate first and then makes an AppPersonalCentre, which starts both the
 * cached decode and the request. Results arrive through worker threads and the event loop, so the
 * tests poll for them or drain the queued work before checking.
 */
#include "ShellTest.h"

#include "app/AppPersonalCentre.h"
#include "features/account/core/HeadImageCache.h"
#include "features/account/core/RequestUserHeadImg.h"
#include "features/navigation/ui/ModeNavigationViewController.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/KQUndoManager.h"
#include "http/ResponseServersDomain.h"
#include "peers/HttpApiPeer.h"
#include "peers/HttpTestServer.h"
#include "peers/TestCertificateAuthority.h"
#include "platform/HttpClient.h"
#include "support/HeldPictureDecodes.h"
#include "support/PictureBytes.h"
#include "support/QueuedWork.h"
#include "ui/PictureDecoder.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace kq::test {
namespace {

using peers::HttpTestServer;

// The tests compare cache files byte for byte with a fresh call of this, so it must give the same
// bytes for the same colour each time.
std::string headPngOf(QColor colour) {
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png.toStdString();
}

// A label without a picture gives an invalid QColor, which equals neither blue nor red, so a poll
// simply goes on until a picture is there.
QColor headColourOf(const QLabel& head) {
    const QImage shown = head.pixmap().toImage();
    return shown.isNull() ? QColor() : shown.pixelColor(shown.width() / 2, shown.height() / 2);
}

// The navigation's head picture at the start of a run: the cached one first, then the server's, which is
// kept for the next run.
class PersonalCentreHeadTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        const peers::TestCertificateAuthority* authority = peers::TestCertificateAuthority::shared();
        ASSERT_NE(authority, nullptr);
        m_previousCaFile = HttpClient::caFile();
        HttpClient::setCaFile(authority->caCertFile().string());
        m_peer = std::make_unique<peers::HttpApiPeer>(*authority);
        std::string error;
        m_peer->server().route("GET", std::string(RequestUserHeadImg::kPath),
                               [this](const HttpTestServer::Request&) {
                                   // Counted before the wait at the gate, so a test can see that
                                   // the request has arrived while its reply is still held.
                                   ++m_asked;
                                   {
                                       // Bounded: a test that never opens the gate still ends.
                                       std::unique_lock lock(m_gateMutex);
                                       // The wait gives up the mutex while it sleeps, which lets
                                       // openGate take it; after 30 seconds the reply goes out
                                       // even with the gate shut.
                                       m_gateOpened.wait_for(lock, std::chrono::seconds(30),
                                                             [this] { return m_gateOpen; });
                                   }
                                   HttpTestServer::Reply reply;
                                   reply.status = m_status;
                                   reply.body = m_served;
                                   reply.contentType = "image/png";
                                   return reply;
                               });
        ASSERT_TRUE(m_peer->start(&error)) << error;
        ResponseServersDomain::Hosts hosts;
        hosts.mainApiHost = m_peer->host();
        ResponseServersDomain::setHosts(hosts);
        AppUser::defaultUser().setUid(std::string("77"));
        AppUser::defaultUser().setUAPID(std::string("77"));
        const std::string blue = headPngOf(Qt::blue);
        // Stored under the same id as the user's uid, and before any centre exists, so that the
        // first centre finds it.
        ASSERT_TRUE(HeadImageCache::write("77", Bytes(blue.begin(), blue.end())));
        m_navigation.view();
        ASSERT_TRUE(m_navigation.imageView());
    }
    // The gate opens first, so a handler still waiting in it returns at once instead of sitting
    // out its bound while the peer is being destroyed.
    void TearDown() override {
        openGate();
        m_peer.reset();
        HttpClient::setCaFile(m_previousCaFile);
        ResponseServersDomain::setHosts({});
        ShellTest::TearDown();
    }

    // The server answers once the test opens its gate.
    void openGate() {
        std::lock_guard lock(m_gateMutex);
        // Changed under the mutex, so a handler can't test the old value and then miss the
        // notification. The gate stays open for later requests.
        m_gateOpen = true;
        m_gateOpened.notify_all();
    }

    // Before the server, whose thread uses them until it stops.
    std::atomic<int> m_asked{0};
    std::mutex m_gateMutex;
    std::condition_variable m_gateOpened;
    bool m_gateOpen = true;                     // guarded by m_gateMutex
    int m_status = 200;                         // set before the centre asks
    std::string m_served = headPngOf(Qt::red);  // set before the centre asks
    std::unique_ptr<peers::HttpApiPeer> m_peer;
    std::string m_previousCaFile;
    KQUndoManager m_undo;
    // The lambda runs while the fixture is constructed, before SetUp, and hands out the address of
    // m_undo, which therefore has to be declared above.
    ModeNavigationViewController m_navigation{[this] {
        ModeNavigationViewController::Environment environment;
        environment.undoManager = &m_undo;
        environment.user = &AppUser::defaultUser();
        environment.setting = &AppSetting::defaultSetting();
        return environment;
    }()};
};

TEST_F(PersonalCentreHeadTest, TheServersPictureFollowsTheCachedOneAndIsKept) {
    // Shut before the centre is made; with an open gate red could replace blue before the poll
    // ever saw blue.
    m_gateOpen = false;
    const QLabel& head = *m_navigation.imageView();
    AppPersonalCentre centre(m_navigation, [] {});
    // The cached picture, decoded on a worker, until the server's comes.
    ASSERT_TRUE(spinUntil([&] { return headColourOf(head) == QColor(Qt::blue); }));
    openGate();
    ASSERT_TRUE(spinUntil([&] { return headColourOf(head) == QColor(Qt::red); }));
    const std::string red = headPngOf(Qt::red);
    // Polled on its own, since the label turning red doesn't show that the file has been written
    // yet.
    EXPECT_TRUE(spinUntil([&] { return HeadImageCache::read("77") == Bytes(red.begin(), red.end()); }));
    EXPECT_EQ(m_asked, 1);
}

TEST_F(PersonalCentreHeadTest, AServedPictureOfHugeSidesLeavesTheCachedOneShown) {
    // 5700 by 5700 is 32,490,000 pixels, about 130 MB at four bytes each, though the label needs
    // only a small picture.
    const Bytes huge = hugeSidedPng(5700, 5700);
    m_served.assign(huge.begin(), huge.end());
    // The counter is shared by the whole process, so the test takes its value before the centre
    // starts and checks the difference.
    const uint64_t decodes = PictureDecoder::decodes();
    const QLabel& head = *m_navigation.imageView();
    AppPersonalCentre centre(m_navigation, [] {});
    ASSERT_TRUE(spinUntil([&] { return headColourOf(head) == QColor(Qt::blue); }));
    // Without this the checks below could pass merely because the served picture had not been
    // handled yet.
    ASSERT_TRUE(finishQueuedWork());
    EXPECT_EQ(m_asked, 1);
    EXPECT_EQ(headColourOf(head), QColor(Qt::blue));
    const std::string blue = headPngOf(Qt::blue);
    EXPECT_EQ(HeadImageCache::read("77"), Bytes(blue.begin(), blue.end()));
    // The cached picture was decoded; the served one was refused on its header.
    EXPECT_EQ(PictureDecoder::decodes() - decodes, 1u);
}

TEST_F(PersonalCentreHeadTest, AKeptPicturePastItsBoundIsNotDecodedAtTheNextLogIn) {
    // With no picture from the server, only the cached one could change the label.
    m_status = 404;
    HeldPictureDecodes decodes;
    // Held before the centre is made, so its decode can't finish before the bound is passed.
    decodes.hold();
    const QLabel& head = *m_navigation.imageView();
    const QColor before = headColourOf(head);
    {
        AppPersonalCentre centre(m_navigation, [] {});
        ASSERT_TRUE(spinUntil([&] { return decodes.started() == 1 && m_asked == 1; }));
        decodes.passTimeBound();
        // Refused at its bound, the kept copy goes; its decode's end, later, changes nothing.
        ASSERT_TRUE(spinUntil([] { return !HeadImageCache::read("77"); }));
        decodes.release();
        ASSERT_TRUE(finishQueuedWork());
        EXPECT_EQ(headColourOf(head), before);
        EXPECT_FALSE(HeadImageCache::read("77"));
    }
    // The next log-in finds nothing to decode.
    AppPersonalCentre next(m_navigation, [] {});
    // The count runs on over both centres: one request from the first, one from the second.
    ASSERT_TRUE(spinUntil([&] { return m_asked == 2; }));
    ASSERT_TRUE(finishQueuedWork());
    // Also a running count: still 1 after two centres, so the second started no decode.
    EXPECT_EQ(decodes.started(), 1);
    EXPECT_FALSE(decodes.anyOnMainThread());
    EXPECT_EQ(headColourOf(head), before);
}

}  // namespace
}  // namespace kq::test
