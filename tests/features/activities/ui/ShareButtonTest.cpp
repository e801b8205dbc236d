/*
 * Drives the share button through its delegate and checks the popover, menu, clipboard, files,
 * uploads and alerts that come of it. The type that ShareOwner answers picks the road: an address
 * goes straight to a QR code, while the other types used here open a menu whose items are then
 * triggered by tag. The menu exists after shareButtonAction, so that call comes before menuItem.
 * Uploads and launched programs finish later, and the tests pump events until they see the end.
 * Desktop entries are looked up in a temporary directory, which lets a test decide what chat
 * application is installed.
 */
#include "foundation/KQAppHaveRead.h"
#include "localmarket/SubjectDesk.h"
#include "peers/HttpApiPeer.h"
#include "platform/Bundle.h"
#include "ui/ChatApplications.h"
#include "ui/KQShareButton.h"
#include "ui/LocalizedText.h"
#include "ui/Popover.h"
#include "ui/controls/KQIndicatorView.h"
#include "ui/controls/XQButton.h"

#include "ActivitiesScreensTest.h"
#include "EnglishScreens.h"
#include "WholeTexts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kq::test {
namespace {

// An owner that answers what the test sets.
class ShareOwner : public KQShareButtonDelegate {
public:
    // Left empty, a press opens neither popover nor menu.
    std::optional<uint64_t> type;
    std::optional<std::string> url;
    // Not owned; the capture test points it at the fixture's page, which holds the button itself.
    QWidget* view = nullptr;
    std::optional<std::string> title;

    std::optional<uint64_t> shareTypeForShareButton(KQShareButton*) override { return type; }
    std::optional<std::string> urlForShareButton(KQShareButton*) override { return url; }
    QWidget* viewForShareButton(KQShareButton*) override { return view; }
    std::optional<std::string> shareTitleForShareButton(KQShareButton*) override { return title; }
};

class ShareButtonTest : public ActivitiesScreensTest {
protected:
    // The capture test looks for this colour at the places the button covers on screen.
    static inline const QColor kPageColor{0x12, 0x9A, 0x56};

    void SetUp() override {
        ActivitiesScreensTest::SetUp();
        std::filesystem::create_directories(m_dir / "apps" / "applications");
        // Entries are found under "applications" in these directories. The second variable names a
        // directory that is not created here, so chat applications installed on the machine stay
        // out of the results.
        m_dataHome = std::make_unique<ScopedVariable>("XDG_DATA_HOME", (m_dir / "apps").c_str());
        m_dataDirs = std::make_unique<ScopedVariable>("XDG_DATA_DIRS", (m_dir / "none").c_str());
        m_page = std::make_unique<QWidget>();
        m_page->resize(300, 120);
        m_page->setAutoFillBackground(true);
        QPalette palette = m_page->palette();
        palette.setColor(QPalette::Window, kPageColor);
        m_page->setPalette(palette);
        // The page is the parent and deletes the button. The button covers x 250 to 269 and y 10
        // to 29, and the capture test takes its sample points from that area.
        m_button = new KQShareButton(m_page.get());
        m_button->setGeometry(250, 10, 20, 20);
        m_button->setDelegate(&m_owner);
        m_page->show();
    }
    // Undoes SetUp in reverse. The delegate has to be cleared first, because resetting the page
    // deletes the button that m_button points to.
    void TearDown() override {
        m_button->setDelegate(nullptr);
        m_page.reset();
        m_dataDirs.reset();
        m_dataHome.reset();
        ActivitiesScreensTest::TearDown();
    }
    // Gives null before the menu is built or when no item has the tag. Separators are skipped
    // because an action without data reads as 0 and could pass for a tag of 0.
    QAction* menuItem(int tag) {
        if (!m_button->shareMenu()) return nullptr;
        for (QAction* action : m_button->shareMenu()->actions()) {
            if (!action->isSeparator() && action->data().toInt() == tag) return action;
        }
        return nullptr;
    }
    // Call it once the upload has started: with nothing loading, the wait ends at once. A failed
    // ASSERT returns from this helper, and the calling test goes on.
    void waitForUploadEnd() {
        ASSERT_TRUE(pumpEventsUntil([this] { return !m_button->loadingView()->isLoading(); }));
        EXPECT_TRUE(m_button->shareButton()->isVisible());
    }
    // Writes an entry whose program touches the marker, so a launch can be seen as a new file. The
    // quotes keep a path with spaces in one argument, and the stream closes on return, which
    // leaves the entry complete on disk.
    void installChatApp(const std::string& id, const std::filesystem::path& marker) {
        std::ofstream entry(m_dir / "apps" / "applications" / (id + ".desktop"));
        entry << "[Desktop Entry]\nType=Application\nName=Chat\nExec=/usr/bin/touch \"" << marker.string()
              << "\" %U\n";
    }

    ShareOwner m_owner;
    std::unique_ptr<QWidget> m_page;
    KQShareButton* m_button = nullptr;
    std::unique_ptr<ScopedVariable> m_dataHome;
    std::unique_ptr<ScopedVariable> m_dataDirs;
};

TEST_F(ShareButtonTest, AnAddressShowsAsAQRCodeAtOnceAndNothingIsUploaded) {
    m_button->shareButtonAction();
    EXPECT_EQ(m_button->qrPopover(), nullptr);
    EXPECT_EQ(m_button->shareMenu(), nullptr);

    // The type says address but the owner gives none: a prompt appears in place of the popover.
    m_owner.type = KQShareButton::kShareTypeURL;
    m_button->shareButtonAction();
    EXPECT_EQ(m_button->lastPrompt(), localizedText(KQShareButton::kMsgNoLink));
    EXPECT_EQ(m_button->qrPopover(), nullptr);

    m_owner.url = "https://example.test/page?id=7";
    m_button->shareButtonAction();
    ASSERT_NE(m_button->qrPopover(), nullptr);
    EXPECT_TRUE(m_button->qrPopover()->isShown());
    EXPECT_EQ(m_button->lastQRAddress(), *m_owner.url);
    // Decoding the drawn popover checks the picture a phone would scan, not just the address the
    // button remembers.
    const QImage code = m_button->qrPopover()->grab().toImage();
    EXPECT_EQ(decodeQR(code).value_or(""), *m_owner.url);
    saveShot(*m_button->qrPopover(), "share-qr-popover");
}

TEST_F(ShareButtonTest, TheMenuOffersCopySaveChatHandOffAndTheQRShareInOrder) {
    // With this entry installed the menu lists the application's item. The English menu test
    // installs none, and its expected menu has no such item.
    installChatApp("com.tencent.wechat", m_dir / "wechat-started");
    m_owner.type = 7;
    m_button->shareButtonAction();
    ASSERT_NE(m_button->shareMenu(), nullptr);
    // Separators are recorded as -1, so the comparison fixes their place as well as the order of
    // the items.
    std::vector<int> tags;
    for (QAction* action : m_button->shareMenu()->actions())
        tags.push_back(action->isSeparator() ? -1 : action->data().toInt());
    EXPECT_EQ(tags,
              (std::vector<int>{KQShareButton::kTagCopy, KQShareButton::kTagSave, KQShareButton::kTagWeChat,
                                KQShareButton::kTagDingTalk, -1, KQShareButton::kTagQRCode}));
    EXPECT_EQ(m_button->shareMenu()->objectName(), "MountainLionSharingMenu");
    ASSERT_TRUE(pumpEventsUntil([this] { return m_button->shareMenu()->isVisible(); }));
    // The menu's top edge must lie at or below the button's bottom edge, both in global
    // coordinates.
    EXPECT_GE(m_button->shareMenu()->geometry().top(),
              m_button->shareButton()->mapToGlobal(QPoint(0, m_button->shareButton()->height())).y());
    saveShot(*m_button->shareMenu(), "share-menu");
    m_button->shareMenu()->hide();

    // Type 7 shares the application icon: copy puts a PNG on the clipboard.
    m_button->menuItemAction(menuItem(KQShareButton::kTagCopy));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat("image/png"));

    // The chosen name has no extension; the file is expected as "shared.png".
    QString saved = QString::fromStdString((m_dir / "shared").string());
    // Answers in place of a file dialog, so saving needs no user.
    m_button->setSavePathChooser([&](QWidget*) { return saved; });
    m_button->menuItemAction(menuItem(KQShareButton::kTagSave));
    EXPECT_TRUE(std::filesystem::exists(m_dir / "shared.png"));
}

TEST_F(ShareButtonTest, ACaptureHidesTheButtonAndTheUploadGivesAQRCodeOfTheLink) {
    m_owner.type = KQShareButton::kShareTypeView;
    m_owner.view = m_page.get();
    m_button->shareButtonAction();
    m_button->menuItemAction(menuItem(KQShareButton::kTagCopy));
    const QImage captured = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(captured.isNull());
    const qreal ratio = captured.devicePixelRatio();
    // Points are in page coordinates and the image is in device pixels: at a ratio of 2, (265, 15)
    // is read at (530, 30). All three lie under the button, so page colour there means it was
    // hidden during the capture.
    for (const QPoint point : {QPoint(255, 20), QPoint(265, 15), QPoint(265, 25)}) {
        EXPECT_TRUE(sameRgb(captured.pixelColor(point * ratio), kPageColor, 2))
            << point.x() << "," << point.y();
    }
    EXPECT_TRUE(m_button->shareButton()->isVisible());

    // Set before the upload because the link carries the language: its last eight characters must
    // be "&lang=en".
    settings().setLang(3);
    m_button->menuItemAction(menuItem(KQShareButton::kTagQRCode));
    // No events are pumped after the press, so these two checks see the upload still under way.
    EXPECT_FALSE(m_button->shareButton()->isVisible());
    EXPECT_TRUE(m_button->loadingView()->isLoading());
    waitForUploadEnd();
    ASSERT_NE(m_button->qrPopover(), nullptr) << m_button->lastPrompt().toStdString();
    const std::string link = m_button->lastQRAddress();
    EXPECT_NE(link.find(std::string(localmarket::SubjectDesk::kSharePagePath) + "?id="), std::string::npos);
    EXPECT_EQ(link.substr(link.size() - 8), "&lang=en");
    const auto requests = m_server->requests();
    // Searches from the end to find the latest request to the share path.
    const auto upload = std::find_if(requests.rbegin(), requests.rend(), [](const auto& request) {
        return request.path == localmarket::SubjectDesk::kSharePath;
    });
    ASSERT_NE(upload, requests.rend());
    ASSERT_NE(upload->part("title"), nullptr);
    // The owner gave no title, so this text is sent in its place.
    EXPECT_EQ(upload->part("title")->content, localizedText("WhereIFrom").toStdString());
    EXPECT_EQ(upload->part("type")->content, "trade");
}

TEST_F(ShareButtonTest, EveryFailedUploadBringsTheButtonBackWithAPrompt) {
    m_owner.type = KQShareButton::kShareTypeImage;
    const std::string path(localmarket::SubjectDesk::kSharePath);
    // In order: a success without an address, a success with an empty one, a refusal whose own
    // message is shown as it came, and a body that is not JSON.
    const std::vector<std::pair<peers::HttpTestServer::Reply, QString>> cases = {
        {peers::HttpApiPeer::json(R"({"result":1,"msg":"","data":{}})"),
         localizedText(KQShareButton::kMsgNoLink)},
        {peers::HttpApiPeer::json(R"({"result":1,"data":{"url":""}})"),
         localizedText(KQShareButton::kMsgNoLink)},
        {peers::HttpApiPeer::json(R"({"result":0,"msg":"图片过大"})"), QStringLiteral("图片过大")},
        {peers::HttpApiPeer::html("<html>no json</html>"), QStringLiteral("加载失败")},
    };
    // The same button serves every round, so each failure must leave it ready for the next press.
    for (const auto& [reply, prompt] : cases) {
        SCOPED_TRACE(prompt.toStdString());
        answer(path, reply);
        m_button->shareButtonAction();
        m_button->menuItemAction(menuItem(KQShareButton::kTagQRCode));
        waitForUploadEnd();
        EXPECT_EQ(m_button->lastPrompt(), prompt);
    }
}

TEST_F(ShareButtonTest, TheChatHandOffTipsUntilToldNotToAndLaunchesTheEntry) {
    const auto marker = m_dir / "dingtalk-started";
    installChatApp("com.alibabainc.dingtalk", marker);
    m_owner.type = 7;
    const std::string tip = localizedText(KQShareButton::kTipsKey).toStdString();
    // The list of alerts grows through the whole test, so the counts are totals: 1, then 2, then
    // still 2.
    const auto tips = [this, &tip] {
        return std::count(m_alerts->texts.begin(), m_alerts->texts.end(), tip);
    };

    m_button->shareButtonAction();
    m_button->menuItemAction(menuItem(KQShareButton::kTagDingTalk));
    EXPECT_EQ(tips(), 1);
    // The program runs as a process of its own, so its marker may appear some time after the call
    // returns.
    ASSERT_TRUE(pumpEventsUntil([&] { return std::filesystem::exists(marker); }));
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat("image/png"));

    // The first hand-off was confirmed, so the tip comes a second time; this answer stores "NO",
    // and the third hand-off goes without it.
    m_alerts->confirm = false;  // "不再提示"
    m_button->menuItemAction(menuItem(KQShareButton::kTagDingTalk));
    EXPECT_EQ(tips(), 2);
    EXPECT_EQ(KQAppHaveRead::defaultRead().objectForKey(KQShareButton::kTipsFlagKey).value_or(""), "NO");
    m_button->menuItemAction(menuItem(KQShareButton::kTagDingTalk));
    EXPECT_EQ(tips(), 2);

    std::filesystem::remove(m_dir / "apps" / "applications" / "com.alibabainc.dingtalk.desktop");
    // Neither id names an entry in the test's directory, so the hand-off ends in the not-installed
    // prompt.
    ChatApplications::setEntryIds(ChatApplications::App::DingTalk, {"no.such.chat", "../escape"});
    m_button->menuItemAction(menuItem(KQShareButton::kTagDingTalk));
    EXPECT_EQ(m_button->lastPrompt(), localizedText(KQShareButton::kNotInstalledKey));
    // The ids are set through a static call and outlast this test, so later tests would look for
    // the made-up ones if they were not put back.
    ChatApplications::setEntryIds(ChatApplications::App::DingTalk,
                                  {std::string(ChatApplications::kDingTalkEntryId), "dingtalk"});
}

// The two alerts of the hand-off say what happens in every language of the shipped tables, not their keys.
TEST_F(ShareButtonTest, TheChatHandOffAlertsHaveTheirTextsInEveryLanguage) {
    // Reads the shipped tables. The language is passed to each lookup, so the current setting
    // plays no part.
    Bundle::setResourcesPath(sourceRoot() / "resources");
    for (const std::string_view language : {"zh-Hans", "zh-Hant", "en"}) {
        for (const std::string_view key : {KQShareButton::kTipsKey, KQShareButton::kNotInstalledKey}) {
            const std::string text = Bundle::localizedString(key, Bundle::kDefaultTable, language);
            EXPECT_FALSE(text.empty()) << language << " " << key;
            EXPECT_NE(text, key) << language;
        }
    }
    // The path is set for the whole process, so it goes back to the temporary directory before the
    // next test.
    Bundle::setResourcesPath(m_dir / "resources");
}

// In English the menu, its tip and its prompts read in English: the English table has every text of its own.
TEST_F(ShareButtonTest, TheMenuItsTipAndItsPromptsReadInEnglish) {
    // Has to live to the end of the test, as the menu and its texts are read while it is in place.
    const EnglishScreens english(m_dir / "resources");
    for (const std::string_view key :
         {KQShareButton::kToolTipKey, KQShareButton::kCopyKey, KQShareButton::kSaveKey,
          KQShareButton::kDingTalkKey, KQShareButton::kQRCodeKey, KQShareButton::kMsgNoLink,
          KQShareButton::kMsgShareFailed, KQShareButton::kMsgSaved, KQShareButton::kMsgCopied}) {
        const QString text = localizedText(key);
        EXPECT_FALSE(hasHan(text)) << text.toStdString();
    }
    m_owner.type = 7;
    m_button->shareButtonAction();
    ASSERT_NE(m_button->shareMenu(), nullptr);
    std::vector<std::string> texts;
    for (QAction* action : m_button->shareMenu()->actions()) {
        if (!action->isSeparator()) texts.push_back(action->text().toStdString());
    }
    // Comparing the whole list also catches an extra item or a changed order.
    EXPECT_EQ(texts, (std::vector<std::string>{"Copy Picture", "Save Picture…", "Send to DingTalk",
                                               "Share by QR Code"}));
    ASSERT_TRUE(pumpEventsUntil([this] { return m_button->shareMenu()->isVisible(); }));
    saveShot(*m_button->shareMenu(), "share-menu-en");
    m_button->shareMenu()->hide();
}

}  // namespace
}  // namespace kq::test
