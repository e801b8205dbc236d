/*
 * Checks where a broker's icon comes from and how often it is decoded. A bundled picture is shown
 * at once; otherwise the placeholder stands in while the picture is fetched from a test server on
 * loopback, whose address the fixture writes into the configuration. Each icon can go to a label
 * alone, or to a label and a menu action, and the action's icon serves as the signal that the
 * download was handled. Refused pictures leave the placeholder in the label and a transparent icon
 * in the menu. The process-wide decode counter is compared before and after, never read as an
 * absolute number.
 */
#include "ui/brokers/TraderToolsIcons.h"

#include "peers/HostilePictures.h"
#include "peers/HttpTestServer.h"
#include "peers/TestCertificateAuthority.h"
#include "platform/Bundle.h"
#include "platform/HttpClient.h"
#include "platform/PropertyList.h"
#include "support/HeldPictureDecodes.h"
#include "support/PictureBytes.h"
#include "support/TestSupport.h"
#include "ui/ImageUtils.h"
#include "ui/ImageViewHelpers.h"
#include "ui/PictureDecoder.h"

#include <QAction>
#include <QBuffer>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace kq {
namespace {

namespace fs = std::filesystem;

QImage solid(const QColor& color) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// PNG is lossless, so the tests can compare the decoded pixels with the exact colour that was
// encoded.
std::string png(const QColor& color) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    solid(color).save(&buffer, "PNG");
    return data.toStdString();
}

// An empty label gives 0, which is fully transparent and so equals none of the opaque colours the
// tests compare with. That makes it usable inside a wait condition.
QRgb shown(const QLabel& view) {
    const QImage image = view.pixmap().toImage();
    return image.isNull() ? 0 : image.pixel(1, 1);
}

// Resources of the test's own (a bundled icon for "OWN", the placeholder) and the configuration server on
// loopback, which serves the icon of "WEB".
class TraderToolsIconsTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* authority = peers::TestCertificateAuthority::shared();
        ASSERT_NE(authority, nullptr);
        // The server has to run before the configuration is written, because its port is known
        // only then. The resources path is set once the files are there, and the cleared image
        // cache keeps pictures of earlier tests out.
        m_server = std::make_unique<peers::HttpTestServer>(*authority);
        ASSERT_TRUE(m_server->start());
        // Kept for TearDown, since the CA file is a setting of the whole process.
        m_previousCaFile = HttpClient::caFile();
        HttpClient::setCaFile(authority->caCertFile().string());
        test::writeFile(m_dir / "resources/images/OWN.png", png(Qt::red));
        test::writeFile(m_dir / "resources/images/brokerIconPalcehold.png", png(Qt::gray));
        ASSERT_TRUE(PropertyList::writeFile(
            m_dir / "resources/AppConfiguration.plist",
            PlistValue::dictionary({{"ConfigServerHost", "127.0.0.1:" + std::to_string(m_server->port())}}),
            PropertyList::Format::Xml));
        Bundle::setResourcesPath(m_dir / "resources");
        ImageUtils::clearImageCache();
        m_server->route("GET", "/qel_mac/WEB/Image/WEB.png",
                        peers::HttpTestServer::Reply{200, {}, png(Qt::blue), "image/png"});
        // 5700 by 5700 is 32.49 million pixels, about 130 MB at four bytes each, although the
        // reply is served like any other logo.
        const Bytes huge = test::hugeSidedPng(5700, 5700);
        m_server->route(
            "GET", "/qel_mac/HUGE/Image/HUGE.png",
            peers::HttpTestServer::Reply{200, {}, std::string(huge.begin(), huge.end()), "image/png"});
    }
    // The menu form of the icon, which tells when its download has been read.
    QImage menuIconOf(const std::string& org) {
        // A refused picture also gives the action a non-null icon, a transparent one, so the wait
        // ends for good and bad logos alike. Callers tell them apart by the alpha of the middle
        // pixel. Both targets live on this stack frame, which stays in place while the wait runs
        // the event loop.
        QAction item;
        QLabel view;
        TraderToolsIcons::brokerIconForOrg(org, &item, &view);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !item.icon().isNull(); }, 30000));
        return item.icon().pixmap(16, 16).toImage();
    }
    void TearDown() override {
        HttpClient::setCaFile(m_previousCaFile);
        m_server->stop();
        Bundle::setResourcesPath({});
        ImageUtils::clearImageCache();
    }

    test::TempDir m_dir;
    // Comes after m_dir because its initializer uses it, and members are initialised in the order
    // of declaration. Each test thereby has its own cache folder and starts without kept
    // downloads.
    test::ScopedVariable m_cache{"XDG_CACHE_HOME", (m_dir / "cache").c_str()};
    std::unique_ptr<peers::HttpTestServer> m_server;
    std::string m_previousCaFile;
};

TEST_F(TraderToolsIconsTest, BundledIconAtOnceElseTheServersAfterThePlaceholder) {
    QLabel own;
    TraderToolsIcons::brokerIconForOrg("OWN", &own);
    EXPECT_EQ(shown(own), QColor(Qt::red).rgb());
    // The bundled icon was found without asking the server, not merely shown before an answer.
    EXPECT_TRUE(m_server->requests().empty());

    QLabel web;
    TraderToolsIcons::brokerIconForOrg("WEB", &web);
    // Checked before any event loop runs: the placeholder is set inside the call, and the server's
    // picture can replace it only later.
    EXPECT_EQ(shown(web), QColor(Qt::gray).rgb());
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(web) == QColor(Qt::blue).rgb(); }, 30000));

    // A code that is no plain name asks the server nothing.
    QLabel odd;
    TraderToolsIcons::brokerIconForOrg("../x", &odd);
    EXPECT_EQ(shown(odd), QColor(Qt::gray).rgb());
}

TEST_F(TraderToolsIconsTest, MenuItemGetsASixteenPointCopy) {
    QAction item;
    QLabel view;
    TraderToolsIcons::brokerIconForOrg("WEB", &item, &view);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item.icon().isNull(); }, 30000));
    // No second wait is needed: when the action has its icon, the label has already been given the
    // picture.
    EXPECT_EQ(shown(view), QColor(Qt::blue).rgb());
    const QImage icon = item.icon().pixmap(16, 16).toImage();
    EXPECT_EQ(icon.size(), QSize(16, 16));
    EXPECT_EQ(icon.pixel(8, 8), QColor(Qt::blue).rgb());

    // The 32 by 32 source is scaled down to 16 by 16 and fills the copy up to both opposite
    // corners, without a margin.
    const QImage drawn = TraderToolsIcons::p_drawImageWithIcon(solid(Qt::green));
    EXPECT_EQ(drawn.size(), QSize(16, 16));
    EXPECT_EQ(drawn.pixel(0, 0), QColor(Qt::green).rgb());
    EXPECT_EQ(drawn.pixel(15, 15), QColor(Qt::green).rgb());
    EXPECT_EQ(qAlpha(TraderToolsIcons::p_drawImageWithIcon(QImage()).pixel(8, 8)), 0);
}

TEST_F(TraderToolsIconsTest, AHugeSidedLogoShowsThePlaceholderUndecoded) {
    const uint64_t decodes = PictureDecoder::decodes();
    const QImage icon = menuIconOf("HUGE");
    EXPECT_EQ(qAlpha(icon.pixel(8, 8)), 0);
    // The download is kept, and refused again when the login form shows it.
    QLabel logo;
    TraderToolsIcons::brokerIconForOrg("HUGE", &logo);
    EXPECT_EQ(shown(logo), QColor(Qt::gray).rgb());
    EXPECT_EQ(qAlpha(menuIconOf("HUGE").pixel(8, 8)), 0);
    // menuIconOf has run the event loop once more since the last check, which gives a late result
    // for the label time to arrive. The placeholder must still be there.
    EXPECT_EQ(shown(logo), QColor(Qt::gray).rgb());
    // Two menu shows and one label show have left the counter where it was.
    EXPECT_EQ(PictureDecoder::decodes(), decodes);
}

// Logos within the bounds of bytes and sides that would still hurt a decoder: refused off the main thread
// before Qt decodes them, at the download and again at the next show of the kept copy.
TEST_F(TraderToolsIconsTest, AHostileLogoIsRefusedOffTheMainThread) {
    const struct {
        // Neither picture is a PNG, though both are served under a .png name as image/png. The
        // first is a progressive JPEG with as many refinements as fit in 1024 * 1024 bytes, the
        // second an ICO around a PNG of 4000 by 4000, which is 16 million pixels.
        const char* org;
        Bytes bytes;
    } cases[] = {
        {"BOMB", peers::HostilePictures::progressiveJpeg(
                     1024, peers::HostilePictures::refinementsWithin(1024, 1024 * 1024))},
        {"LYING", peers::HostilePictures::icoHolding(test::hugeSidedPng(4000, 4000), 16)},
    };
    // Created before the loop so that it watches both cases. The thread check after the loop
    // covers them together.
    test::HeldPictureDecodes decodes;
    for (const auto& hostile : cases) {
        SCOPED_TRACE(hostile.org);
        const std::string org = hostile.org;
        m_server->route("GET", "/qel_mac/" + org + "/Image/" + org + ".png",
                        peers::HttpTestServer::Reply{
                            200, {}, std::string(hostile.bytes.begin(), hostile.bytes.end()), "image/png"});
        const uint64_t decoded = PictureDecoder::decodes();
        const int started = decodes.started();
        EXPECT_EQ(qAlpha(menuIconOf(org).pixel(8, 8)), 0);
        QLabel logo;
        TraderToolsIcons::brokerIconForOrg(org, &logo);
        EXPECT_EQ(shown(logo), QColor(Qt::gray).rgb());
        // Together with the next line: work on the picture did start, yet it ended before a decode
        // was counted.
        EXPECT_GE(decodes.started(), started + 1);
        EXPECT_EQ(PictureDecoder::decodes(), decoded);
    }
    EXPECT_FALSE(decodes.anyOnMainThread());
}

TEST_F(TraderToolsIconsTest, ALogoIsDecodedOnceForEveryShowOfTheSameBytes) {
    const uint64_t decodes = PictureDecoder::decodes();
    EXPECT_EQ(menuIconOf("WEB").pixel(8, 8), QColor(Qt::blue).rgb());
    for (int show = 0; show < 5; ++show) {
        QLabel logo;
        TraderToolsIcons::brokerIconForOrg("WEB", &logo);
        // The kept picture, once the cached file's bytes are read off the main thread.
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown(logo) == QColor(Qt::blue).rgb(); }, 30000)) << show;
        EXPECT_EQ(menuIconOf("WEB").pixel(8, 8), QColor(Qt::blue).rgb()) << show;
    }
    // One menu show and five rounds of label and menu make eleven shows, for a single decode.
    EXPECT_EQ(PictureDecoder::decodes() - decodes, 1u);
}

TEST_F(TraderToolsIconsTest, ALogoOfOtherBytesIsDecodedAnew) {
    const uint64_t decodes = PictureDecoder::decodes();
    EXPECT_EQ(menuIconOf("WEB").pixel(8, 8), QColor(Qt::blue).rgb());
    // Same code and address, other bytes. The second menu show fetches again and gets green, so
    // the decoded picture is reused by its bytes and not by the broker's code, and the count rises
    // to 2.
    m_server->route("GET", "/qel_mac/WEB/Image/WEB.png",
                    peers::HttpTestServer::Reply{200, {}, png(Qt::green), "image/png"});
    EXPECT_EQ(menuIconOf("WEB").pixel(8, 8), QColor(Qt::green).rgb());
    EXPECT_EQ(PictureDecoder::decodes() - decodes, 2u);
}

}  // namespace
}  // namespace kq
