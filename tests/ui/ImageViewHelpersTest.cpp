/*
 * Runs ImageViewHelpers through the ways a label can get its picture: the placeholder, the copy in
 * the cache folder and the download. Most tests pass their own Requester, which either keeps the
 * completion or answers at once, so the test settles when and how a download ends; the built-in
 * download is pointed at a one-shot HTTP server on loopback. Results arrive through the event
 * loop, so the tests wait with QTest::qWaitFor or finishQueuedWork before looking. Pictures are
 * one solid colour each, and a single pixel tells which one a label shows.
 */
#include "ui/ImageViewHelpers.h"

#include "ScreenTest.h"
#include "foundation/FileManager.h"
#include "platform/MainQueue.h"
#include "support/HeldPictureDecodes.h"
#include "support/QueuedWork.h"

#include <QBuffer>
#include <QLabel>
#include <QTest>

#include "platform/Asio.h"
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace kq {
namespace {

// An upper bound only: qWaitFor runs the event loop and returns as soon as its condition holds, so
// a passing test does not spend this long.
constexpr int kWaitMs = 30000;

QImage solid(const QColor& color) {
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// PNG is lossless, so a colour written here reads back exactly and the tests can compare with
// equality.
std::string png(const QColor& color) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    solid(color).save(&buffer, "PNG");
    return data.toStdString();
}

// Gives 0, fully transparent black, for a label without a picture; that equals none of the opaque
// colours used in these tests.
QRgb shown(const QLabel& view) {
    const QImage image = view.pixmap().toImage();
    return image.isNull() ? 0 : image.pixel(1, 1);
}

// Answers one HTTP request on loopback with a fixed reply, then stops.
class OneReplyServer {
public:
    // The thread starts in the constructor's body, when the acceptor and the flag it uses already
    // exist.
    OneReplyServer(int status, std::string body) {
        m_thread = std::thread([this, status, body = std::move(body)] {
            asio::ip::tcp::socket socket(m_io);
            std::error_code ec;
            m_acceptor.accept(socket, ec);
            // The flag tells the destructor's own connection from a real request; without it the
            // thread would go on to read a request that never comes.
            if (ec || m_stopping) {
                return;
            }
            asio::streambuf request;
            // Reads up to the blank line that ends the request's headers; no request body is
            // expected.
            asio::read_until(socket, request, "\r\n\r\n", ec);
            // Content-Length counts the bytes of `body`, which may be binary picture data with
            // zeros in it; std::string carries those unchanged.
            const std::string reply = "HTTP/1.1 " + std::to_string(status) +
                                      " X\r\nContent-Length: " + std::to_string(body.size()) +
                                      "\r\nConnection: close\r\n\r\n" + body;
            asio::write(socket, asio::buffer(reply), ec);
        });
    }
    ~OneReplyServer() {
        // Set before the connection below, so that an accept woken by it already sees the flag. If
        // the reply has gone out, the thread is past its accept and the extra connection changes
        // nothing.
        m_stopping = true;
        // Unblocks an accept that never got its request.
        std::error_code ec;
        asio::ip::tcp::socket poke(m_io);
        poke.connect(m_acceptor.local_endpoint(), ec);
        m_thread.join();
    }
    // Usable as soon as the constructor returns: the acceptor is bound and listening by then, even
    // if the thread has not reached its accept.
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_acceptor.local_endpoint().port()) + path;
    }

private:
    asio::io_context m_io;
    // Port 0 lets the system choose a free port, so tests running side by side do not collide;
    // url() reads the chosen one back.
    asio::ip::tcp::acceptor m_acceptor{m_io, {asio::ip::address_v4::loopback(), 0}};
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

class ImageViewHelpersTest : public test::ScreenTest {
protected:
    // Writes to the path the helpers themselves compute for the name. The stream is a temporary,
    // closed at the end of its statement, so the file is complete before a test asks for it.
    void writeCached(const std::string& fileName, const QColor& color) {
        const std::string path = ImageViewHelpers::cachedFilePath(fileName);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << png(color);
    }

    const QImage m_placeholder = solid(QColor(0x11, 0x11, 0x11));
};

// No event loop runs between the call and the checks: the placeholder has to be there when the
// call returns.
TEST_F(ImageViewHelpersTest, EmptyAddressShowsThePlaceholderAndAsksForNothing) {
    int requests = 0;
    const ImageViewHelpers::Requester requester = [&](const std::string&, const std::string&, auto) {
        ++requests;
    };
    QLabel view;
    ImageViewHelpers::xq_setImageWithURL(&view, "", m_placeholder, "head.png", requester);
    EXPECT_EQ(shown(view), m_placeholder.pixel(1, 1));
    EXPECT_EQ(requests, 0);
}

TEST_F(ImageViewHelpersTest, CachedCopyFirstThenTheDownloadOrThePlaceholder) {
    writeCached("head.png", Qt::blue);
    ImageViewHelpers::Completion pending;
    std::string askedUrl;
    std::string askedFile;
    const ImageViewHelpers::Requester requester = [&](const std::string& url, const std::string& file,
                                                      auto done) {
        askedUrl = url;
        askedFile = file;
        // Keeping the completion leaves the download open until the test ends it with a picture,
        // an error or nothing.
        pending = std::move(done);
    };
    QLabel view;
    ImageViewHelpers::xq_setImageWithURL(&view, "https://img.example/a.png", m_placeholder, "head.png",
                                         requester);
    // The placeholder while the cached copy decodes on a worker; the server is asked once it shows.
    EXPECT_EQ(shown(view), m_placeholder.pixel(1, 1));
    EXPECT_TRUE(askedUrl.empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(pending); }, kWaitMs));
    EXPECT_EQ(shown(view), QColor(Qt::blue).rgb());
    EXPECT_EQ(askedUrl, "https://img.example/a.png");
    EXPECT_EQ(askedFile, "head.png");
    // The exchange empties `pending` before the call, so that the next wait can be met only by a
    // new request and not by this old completion.
    std::exchange(pending, nullptr)(solid(Qt::green), std::nullopt);
    EXPECT_EQ(shown(view), QColor(Qt::green).rgb());

    // A failure replaces the cached copy with the placeholder; so does a file that is no image.
    ImageViewHelpers::xq_setImageWithURL(&view, "https://img.example/a.png", m_placeholder, "head.png",
                                         requester);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(pending); }, kWaitMs));
    std::exchange(pending, nullptr)(QImage(), Error{"HttpClient", 7, "refused"});
    EXPECT_EQ(shown(view), m_placeholder.pixel(1, 1));
    ImageViewHelpers::xq_setImageWithURL(&view, "https://img.example/a.png", m_placeholder, "head.png",
                                         requester);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(pending); }, kWaitMs));
    // A null picture without an error stands for a download that arrived but was no image.
    std::exchange(pending, nullptr)(QImage(), std::nullopt);
    EXPECT_EQ(shown(view), m_placeholder.pixel(1, 1));

    // A view closed before the picture came is left alone.
    auto closing = std::make_unique<QLabel>();
    ImageViewHelpers::xq_setImageWithURL(closing.get(), "https://img.example/a.png", m_placeholder,
                                         "head.png", requester);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(pending); }, kWaitMs));
    closing.reset();
    // No expectation follows: the point is that the completion can run after its label is
    // destroyed without touching it.
    pending(solid(Qt::green), std::nullopt);
}

// The order carries the test. Decodes are held first, so the blue copy starts decoding but cannot
// finish; then the time bound passes and the requester is asked, while the decode is still stuck.
// Only after that is the decode released, and its late blue picture must not replace the
// placeholder.
TEST_F(ImageViewHelpersTest, ACopyPastTheTimeBoundIsDroppedAndNotDecodedAgain) {
    test::HeldPictureDecodes decodes;
    writeCached("slow.png", Qt::blue);
    int requests = 0;
    const ImageViewHelpers::Requester requester = [&](const std::string&, const std::string&, auto done) {
        ++requests;
        // Answers within the request itself, so once `requests` has gone up and the wait returns,
        // the refusal has been delivered too.
        done(QImage(), Error{"HttpClient", 7, "refused"});
    };
    decodes.hold();
    QLabel view;
    ImageViewHelpers::xq_setImageWithURL(&view, "https://img.example/slow.png", m_placeholder, "slow.png",
                                         requester);
    ASSERT_TRUE(QTest::qWaitFor([&] { return decodes.started() == 1; }, kWaitMs));
    EXPECT_EQ(shown(view), m_placeholder.pixel(1, 1));
    decodes.passTimeBound();
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests == 1; }, kWaitMs));
    EXPECT_EQ(shown(view), m_placeholder.pixel(1, 1));
    decodes.release();
    ASSERT_TRUE(test::finishQueuedWork());
    EXPECT_EQ(shown(view), m_placeholder.pixel(1, 1));
    // The refused copy is gone: the next show, as the next launch's, has nothing to decode.
    EXPECT_FALSE(std::filesystem::exists(ImageViewHelpers::cachedFilePath("slow.png")));
    ImageViewHelpers::xq_setImageWithURL(&view, "https://img.example/slow.png", m_placeholder, "slow.png",
                                         requester);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests == 2; }, kWaitMs));
    // Still 1 after the second show: with the file gone, the helper went to the requester without
    // starting another decode.
    EXPECT_EQ(decodes.started(), 1);
    EXPECT_FALSE(decodes.anyOnMainThread());
}

// With neither a file name nor a requester given, the helper derives the name from the address and
// downloads by itself; the stored file is looked up under that same derived name.
TEST_F(ImageViewHelpersTest, BuiltInDownloadStoresThePictureInTheCache) {
    OneReplyServer server(200, png(Qt::red));
    QLabel view;
    const std::string url = server.url("/head/42.png");
    ImageViewHelpers::xq_setImageWithURL(&view, url, m_placeholder);
    EXPECT_EQ(shown(view), m_placeholder.pixel(1, 1));  // nothing cached yet
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(view) == QColor(Qt::red).rgb(); }, kWaitMs));
    const std::string stored = ImageViewHelpers::cachedFilePath(ImageViewHelpers::cacheFileNameForURL(url));
    EXPECT_EQ(std::filesystem::path(stored).parent_path(), std::filesystem::path(FileManager::cachePath()));
    EXPECT_TRUE(std::filesystem::exists(stored));
}

TEST_F(ImageViewHelpersTest, BuiltInDownloadReportsAFailedStatus) {
    OneReplyServer server(404, "missing");
    std::optional<Error> reported;
    bool done = false;
    // The error's code is the HTTP status, and the body of a failed reply must not end up in the
    // cache, where a later show would take it for a picture.
    ImageViewHelpers::requestHeadImageFromHttpWithURL(server.url("/gone.png"), "gone.png",
                                                      [&](QImage image, std::optional<Error> error) {
                                                          EXPECT_TRUE(image.isNull());
                                                          reported = std::move(error);
                                                          done = true;
                                                      });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, kWaitMs));
    ASSERT_TRUE(reported);
    EXPECT_EQ(reported->code, 404);
    EXPECT_FALSE(std::filesystem::exists(ImageViewHelpers::cachedFilePath("gone.png")));
}

TEST_F(ImageViewHelpersTest, TheBlockingReadTakesTheKeptPictureOfTheSameBytes) {
    writeCached("kept.png", Qt::red);
    // The counter is not reset between tests, so only its growth is compared.
    const uint64_t decodes = PictureDecoder::decodes();
    const QImage first = ImageViewHelpers::cachedPicture("kept.png");
    EXPECT_EQ(first.pixel(1, 1), QColor(Qt::red).rgb());
    // Equal cache keys mean both QImages share the same data, which is more than having equal
    // pixels: the second read got the kept picture.
    EXPECT_EQ(ImageViewHelpers::cachedPicture("kept.png").cacheKey(), first.cacheKey());
    EXPECT_EQ(PictureDecoder::decodes() - decodes, 1u);
    EXPECT_TRUE(ImageViewHelpers::cachedPicture("none.png").isNull());
}

// A FIFO in a kept logo's place (or any name that is no regular file) is no picture, and no thread of the
// pool waits on it for a writer.
TEST_F(ImageViewHelpersTest, AKeptCopyThatIsAFifoIsRefusedWithoutAThreadWaiting) {
    const std::string path = ImageViewHelpers::cachedFilePath("fifo.png");
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Opening a FIFO for reading normally blocks until a writer opens it, and here none ever does.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    // The optional separates a callback that never ran from one that ran with a null picture.
    std::optional<QImage> answered;
    ImageViewHelpers::loadCachedPicture("fifo.png", [&](QImage picture) { answered = std::move(picture); });
    ASSERT_TRUE(test::finishQueuedWork());
    ASSERT_TRUE(answered);
    EXPECT_TRUE(answered->isNull());
    EXPECT_TRUE(ImageViewHelpers::cachedPicture("fifo.png").isNull());
}

// The 64-bit hash of "a" is 12638187200555641996, which is above the signed maximum; less 2^64 it
// prints as -5808556873153909620, so names may begin with a minus sign.
TEST(ImageViewCacheNames, SameAddressSameNameOnEveryLaunch) {
    // FNV-1a of "a", printed signed: pinned, so a change of hash (which would orphan every cached picture)
    // is noticed.
    EXPECT_EQ(ImageViewHelpers::cacheFileNameForURL("a"), "-5808556873153909620");
    EXPECT_EQ(ImageViewHelpers::cacheFileNameForURL("https://x/1.png"),
              ImageViewHelpers::cacheFileNameForURL("https://x/1.png"));
    EXPECT_NE(ImageViewHelpers::cacheFileNameForURL("https://x/1.png"),
              ImageViewHelpers::cacheFileNameForURL("https://x/2.png"));
}

}  // namespace
}  // namespace kq
