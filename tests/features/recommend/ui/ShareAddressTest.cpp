/*
 * Drives the share button's QR item end to end against a local server: a picture is uploaded, the
 * address that comes back is drawn as a code, and the browser must hear nothing. The fixture
 * points the program's hosts and certificate file at that server, catches desktop openings, and
 * undoes this in TearDown. The test presses the button, triggers the menu item, waits for loading
 * to end, then reads the address both from the button and from the popover's pixels.
 */
#include "ScreenTest.h"
#include "foundation/AppUser.h"
#include "http/ResponseServersDomain.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/LocalApiServer.h"
#include "localmarket/SubjectDesk.h"
#include "platform/HttpClient.h"
#include "ui/KQShareButton.h"
#include "ui/KQShareButtonDelegate.h"
#include "ui/Popover.h"
#include "ui/controls/KQIndicatorView.h"

#include <QAction>
#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kq::test {
namespace {

// Stands in for the desktop's browser: every address the program asks it to open is written down.
class OpenedAddresses : public QObject {
    Q_OBJECT
public:
    std::vector<QUrl> opened;

public slots:
    // QDesktopServices calls this by the name given to setUrlHandler, through the meta-object, so
    // it has to stay a slot named open that takes one QUrl.
    void open(const QUrl& url) { opened.push_back(url); }
};

// Shares a plain picture of its own.
class PictureOwner : public KQShareButtonDelegate {
public:
    std::optional<uint64_t> shareTypeForShareButton(KQShareButton*) override {
        return KQShareButton::kShareTypeView;
    }
    // No address of its own, so the link in the code has to come from the upload of the view.
    std::optional<std::string> urlForShareButton(KQShareButton*) override { return std::nullopt; }
    QWidget* viewForShareButton(KQShareButton*) override { return &view; }
    std::optional<std::string> shareTitleForShareButton(KQShareButton*) override { return "subject"; }

    QWidget view;
};

class ShareAddressTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        m_api = std::make_unique<localmarket::LocalApiServer>(
            localmarket::DemoAccounts::parse("demo:demo1234"), m_dir / "ca");
        std::string error;
        ASSERT_TRUE(m_api->start(0, {}, &error)) << error;
        m_previousCaFile = HttpClient::caFile();
        HttpClient::setCaFile(m_api->caCertFile().string());
        ResponseServersDomain::Hosts hosts;
        const std::string base = m_api->baseUrl();
        // The host is set without its scheme: with https the separator starts at index 5, so the
        // copy runs from index 8.
        hosts.mainApiHost = base.substr(base.find("://") + 3);
        ResponseServersDomain::setHosts(hosts);
        // A scheme left out here would go to the real desktop and not be recorded; TearDown has to
        // name the same three.
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(scheme, &m_browser, "open");
        m_owner.view.resize(200, 100);
        m_page.resize(300, 120);
        // Owned by m_page as its child, so nothing here deletes it.
        m_button = new KQShareButton(&m_page);
        m_button->setGeometry(250, 10, 20, 20);
        m_button->setDelegate(&m_owner);
        m_page.show();
    }
    void TearDown() override {
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(scheme);
        m_button->setDelegate(nullptr);
        m_api->stop();
        HttpClient::setCaFile(m_previousCaFile);
        ResponseServersDomain::setHosts({});
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }
    // Null before shareButtonAction has made the menu, and null if no entry carries the QR tag.
    QAction* qrShareItem() {
        if (!m_button->shareMenu()) return nullptr;
        for (QAction* action : m_button->shareMenu()->actions()) {
            if (!action->isSeparator() && action->data().toInt() == KQShareButton::kTagQRCode) return action;
        }
        return nullptr;
    }

    std::unique_ptr<localmarket::LocalApiServer> m_api;
    std::string m_previousCaFile;
    OpenedAddresses m_browser;
    PictureOwner m_owner;
    QWidget m_page;
    KQShareButton* m_button = nullptr;
};

TEST_F(ShareAddressTest, TheUploadedPicturesAddressIsShownAsACodeAndNeverOpened) {
    m_button->shareButtonAction();
    QAction* item = qrShareItem();
    ASSERT_NE(item, nullptr);
    m_button->menuItemAction(item);
    ASSERT_TRUE(pumpEventsUntil([this] { return !m_button->loadingView()->isLoading(); }));
    ASSERT_NE(m_button->qrPopover(), nullptr) << m_button->lastPrompt().toStdString();
    EXPECT_TRUE(m_button->qrPopover()->isShown());
    const std::string link = m_button->lastQRAddress();
    EXPECT_NE(link.find(std::string(localmarket::SubjectDesk::kSharePagePath) + "?id="), std::string::npos)
        << link;
    // An image that cannot be decoded gives an empty string, which cannot equal a link that holds
    // "?id=".
    EXPECT_EQ(decodeQR(m_button->qrPopover()->grab().toImage()).value_or(""), link);
    // Nor by what was still queued: the address stays a picture for the user to scan.
    QApplication::processEvents();
    // The message is evaluated just when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(m_browser.opened.empty()) << m_browser.opened.front().toString().toStdString();
}

}  // namespace
}  // namespace kq::test

#include "ShareAddressTest.moc"
