#include "features/account/core/HeadImageCache.h"
#include "features/account/core/PhoneBindRules.h"
#include "features/account/core/SettingBindPhoneLogic.h"
#include "features/account/ui/AccountNavigationController.h"
#include "features/account/ui/AccountPictures.h"
#include "features/account/ui/JZVRegisterViewController.h"
#include "features/account/ui/KQMyInfoViewController.h"
#include "features/account/ui/KQPersonalCentreWindow.h"
#include "features/account/ui/KQSetOnlyPasswordViewController.h"
#include "foundation/AppSetting.h"
#include "foundation/VEZServicePackage.h"
#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "support/PictureBytes.h"
#include "support/TestSupport.h"
#include "ui/LocalizedText.h"
#include "ui/Panel.h"
#include "ui/PictureDecoder.h"
#include "ui/controls/NSActionImageView.h"
#include "ui/controls/NSTrackingButton.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQTextField.h"

#include "AccountScreensTest.h"
#include "EnglishScreens.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>

namespace kq::test {
namespace {

// What the test's own active-day count posts when it changes.
constexpr std::string_view kDayliveChangedNotification = "PersonalCentreTestDayliveChangedNotification";

std::shared_ptr<VEZServicePackage> package(int32_t id, int64_t days) {
    auto p = std::make_shared<VEZServicePackage>();
    p->setPackID(id);
    p->setDays(days);
    p->setExpireDate(20270131);
    return p;
}

class PersonalCentreTest : public AccountScreensTest {
protected:
    KQPersonalCentreWindow& open() {
        KQMyInfoViewController::Hooks hooks;
        hooks.user = &AppUser::defaultUser();
        hooks.setting = &AppSetting::defaultSetting();
        hooks.daylive = [this] { return m_daylive; };
        hooks.observeDaylive = [this](std::function<void()> changed) {
            return m_dayliveChanges->addObserver(std::string(kDayliveChangedNotification),
                                                 DispatchQueue::main(),
                                                 [changed](const Notification&) { changed(); });
        };
        hooks.completionSetHeadImage = [this](const QImage& image) { m_navigationHead = image; };
        hooks.choosePicture = [this](QWidget*) { return m_chosen; };
        hooks.openLV2 = [this] { ++m_lv2; };
        m_window = std::make_unique<KQPersonalCentreWindow>(std::move(hooks));
        m_window->show(QImage());
        EXPECT_TRUE(pumpEventsUntil([this] { return m_window->panel()->isVisible(); }));
        return *m_window;
    }
    KQMyInfoViewController& info() { return *m_window->myInfo(); }

    std::unique_ptr<KQPersonalCentreWindow> m_window;
    QImage m_navigationHead;
    std::optional<QString> m_chosen;
    int m_lv2 = 0;
    int32_t m_daylive = 12;
    std::shared_ptr<NotificationCenter> m_dayliveChanges = NotificationCenter::create();
};

TEST_F(PersonalCentreTest, PublicEditionOffersThePhoneAndListsPackages) {
    AppUser& user = AppUser::defaultUser();
    user.setNickName(std::string("演示用户"));
    user.setOpenPurchase(true);
    user.setServicePackages(AppUser::ServicePackages{package(30000, 20), package(30500, 5)});
    open();
    EXPECT_TRUE(info().notBindLabel()->isVisible());
    EXPECT_TRUE(info().notBindMobileButton()->isVisible());
    EXPECT_FALSE(info().phoneNumberLabel()->isVisible());
    EXPECT_EQ(info().passportLabel()->text(), "demo");
    EXPECT_EQ(info().passportLabel2()->text(), localizedText("凯拓汇号:"));
    EXPECT_EQ(info().dayLiveValueLabel()->text(), "12天");
    // One named package with 20 days left: the renew button shows.
    EXPECT_EQ(info().serviceLabel()->text().count('\n'), 1);
    EXPECT_TRUE(info().buyButton()->isVisible());
    EXPECT_EQ(info().buyButtonImageName(), "xu");
    saveShot(*m_window->panel(), "personal-centre-public");

    user.setMobilePhone(std::string("13912345678"));
    ASSERT_TRUE(pumpEventsUntil([this] { return info().phoneNumberLabel()->isVisible(); }));
    EXPECT_EQ(info().phoneNumberLabel()->text(), "13912345678");
    EXPECT_FALSE(info().notBindMobileButton()->isVisible());

    info().buyButton()->click();
    EXPECT_EQ(m_lv2, 1);
}

TEST_F(PersonalCentreTest, BrokerEditionHidesThePhoneRowAndShowsBasicQuotes) {
    AppUser& user = AppUser::defaultUser();
    user.setLedrinox(false);
    user.setUid(std::nullopt);
    user.setUAPID(std::string("JQW.12345"));
    user.setHkAuthority(2);
    user.setUSBMP(true);
    user.setOpenPurchase(false);
    user.setServicePackages(AppUser::ServicePackages{});
    open();
    EXPECT_FALSE(info().phoneNumberLabel2()->isVisible());
    EXPECT_FALSE(info().notBindMobileButton()->isVisible());
    EXPECT_EQ(info().passportLabel2()->text(), localizedText("通行证ID:"));
    EXPECT_EQ(info().serviceLabel2()->text(), localizedText("行情权限："));
    EXPECT_EQ(info().BMPLabel()->text(), "延时");
    EXPECT_EQ(info().serviceLabel()->text(), localizedText("您还没有购买相关服务。"));
    EXPECT_FALSE(info().buyButton()->isVisible());
    saveShot(*m_window->panel(), "personal-centre-broker");
}

// The screen shows and follows the user it is handed: one made without it, or without the settings its
// texts' language comes from, says so at once.
TEST_F(PersonalCentreTest, AScreenWithoutTheUserOrTheSettingsFailsAtOnce) {
    KQMyInfoViewController::Hooks hooks;
    hooks.setting = &AppSetting::defaultSetting();
    EXPECT_THROW(KQMyInfoViewController{hooks}, std::invalid_argument);
    hooks.user = &AppUser::defaultUser();
    hooks.setting = nullptr;
    EXPECT_THROW(KQMyInfoViewController{hooks}, std::invalid_argument);
    hooks.setting = &AppSetting::defaultSetting();
    EXPECT_NO_THROW(KQMyInfoViewController{hooks});
}

// The captions and prompts of the personal centre and the phone binding read in traditional Chinese and
// English too: a key without its entry would show in simplified characters.
TEST_F(PersonalCentreTest, CaptionsAndPromptsHaveTraditionalAndEnglishEntries) {
    Bundle::setResourcesPath(test::sourceRoot() / "resources");
    Bundle::clearStringTables();
    const std::string_view keys[] = {"个人中心",
                                     "用  户  名:",
                                     "凯拓汇号:",
                                     "通行证ID:",
                                     "手机号码：",
                                     "未认证",
                                     "认证手机号",
                                     "行情权限：",
                                     "订阅服务：",
                                     "活跃天数:",
                                     "绑定手机",
                                     "请输入图形验证码",
                                     KQMyInfoViewController::kMsgNickFailed,
                                     KQMyInfoViewController::kMsgUploadFailed,
                                     KQMyInfoViewController::kMsgBadPicture,
                                     KQMyInfoViewController::kPictureFilesName,
                                     PhoneBindRules::kMsgEmptyPassword,
                                     PhoneBindRules::kMsgEmptyConfirmation,
                                     PhoneBindRules::kMsgPasswordsDiffer,
                                     KQSetOnlyPasswordViewController::kMsgFailed,
                                     KQSetOnlyPasswordViewController::kTips,
                                     JZVRegisterViewController::kMsgAlreadyBound,
                                     SettingBindPhoneLogic::kMsgTestFailed};
    for (const char* language : {"zh-Hant", "en"}) {
        for (const std::string_view key : keys) {
            EXPECT_NE(Bundle::localizedString(key, Bundle::kDefaultTable, language), key)
                << language << " " << key;
        }
    }
    Bundle::clearStringTables();
}

TEST_F(PersonalCentreTest, NicknameIsSavedOrTheOldOneComesBack) {
    AppUser::defaultUser().setNickName(std::string("旧名"));
    open();
    const QString old = info().userNameLabel()->text();
    info().setUserNickNameAction();
    ASSERT_TRUE(info().editorNickNameTextField()->isVisible());
    info().editorNickNameTextField()->setText("新名");
    info().controlTextDidEndEditing();
    EXPECT_FALSE(info().editorNickNameTextField()->isVisible());
    EXPECT_EQ(info().userNameLabel()->text(), "新名");
    ASSERT_TRUE(pumpEventsUntil([this] { return desk().nicknameOf("demo") == "新名"; }));

    // The same text or an empty one sends nothing.
    info().setUserNickNameAction();
    info().editorNickNameTextField()->setText("");
    info().controlTextDidEndEditing();
    EXPECT_EQ(info().userNameLabel()->text(), "新名");

    // Without a user id nothing can be kept: the old name comes back with the prompt.
    AppUser::defaultUser().setUid(std::string());
    info().setUserNickNameAction();
    info().editorNickNameTextField()->setText("无处保存");
    info().controlTextDidEndEditing();
    EXPECT_EQ(info().userNameLabel()->text(), old);
    EXPECT_TRUE(promptShown(localizedText(KQMyInfoViewController::kMsgNickFailed)));
    EXPECT_EQ(desk().nicknameOf("demo"), "新名");
}

TEST_F(PersonalCentreTest, HeadPictureFromAFileGoesUpToTheNavigationAndTheCache) {
    RequestManager::setJpegEncoder(&AccountPictures::jpegPicture);
    open();
    const QString bad = QString::fromStdString((m_dir / "not-a-picture.png").string());
    {
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("these bytes are no picture");
    }
    m_chosen = bad;
    info().openPictureTaker();
    // Decoded on a worker, the screen loading meanwhile.
    ASSERT_TRUE(pumpEventsUntil([this] { return !info().isLoading(); }));
    EXPECT_TRUE(promptShown(localizedText(KQMyInfoViewController::kMsgBadPicture)));

    QImage red(300, 200, QImage::Format_RGB32);
    red.fill(QColor(200, 20, 20));
    const QString good = QString::fromStdString((m_dir / "head.png").string());
    ASSERT_TRUE(red.save(good));
    m_chosen = good;
    info().openPictureTaker();
    EXPECT_TRUE(info().isLoading());
    EXPECT_FALSE(info().headImageView()->isEnabled());
    ASSERT_TRUE(pumpEventsUntil([this] { return !info().isLoading(); }));
    ASSERT_FALSE(m_navigationHead.isNull());
    EXPECT_EQ(m_navigationHead.size(), red.size());
    ASSERT_TRUE(pumpEventsUntil([] { return HeadImageCache::read("demo").has_value(); }));
    const auto cached = AccountPictures::decode(*HeadImageCache::read("demo"));
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->size(), red.size());
    saveShot(*m_window->panel(), "personal-centre-new-head");
}

TEST_F(PersonalCentreTest, PicturesOfHugeSidesAreRefusedBeforeTheirDecode) {
    const Bytes huge = hugeSidedPng(5700, 5700);
    const uint64_t decodes = PictureDecoder::decodes();
    // A served head picture or captcha: the view keeps what it showed.
    EXPECT_FALSE(AccountPictures::decode(huge));
    // A chosen one: the upload is refused with the bad picture's prompt.
    EXPECT_FALSE(AccountPictures::decodeChosen(huge));
    open();
    const QString path = QString::fromStdString((m_dir / "huge.png").string());
    writeFile(m_dir / "huge.png", std::string(huge.begin(), huge.end()));
    m_chosen = path;
    info().openPictureTaker();
    ASSERT_TRUE(pumpEventsUntil([this] { return !info().isLoading(); }));
    EXPECT_TRUE(promptShown(localizedText(KQMyInfoViewController::kMsgBadPicture)));
    EXPECT_EQ(PictureDecoder::decodes(), decodes);
}

// A name that stands for no file to read (a FIFO no one writes to, a device that never ends, a folder) is
// refused with the bad picture's prompt, and the main thread never waits on it.
TEST_F(PersonalCentreTest, APickedNameThatIsNoFileIsRefusedWhileTheScreenGoesOn) {
    const auto fifo = m_dir / "waiting.jpg";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto endless = m_dir / "endless.jpg";
    std::filesystem::create_symlink("/dev/zero", endless);
    const auto folder = m_dir / "folder.png";
    std::filesystem::create_directory(folder);
    const auto expectRefused = [&](const char* message) {
        for (const auto& path : {fifo, endless, folder}) {
            SCOPED_TRACE(path.string());
            open();
            // The timer's ticks: no gap between two of them while the picked name is looked at.
            auto last = std::chrono::steady_clock::now();
            std::chrono::steady_clock::duration widest{};
            QTimer ticks;
            QObject::connect(&ticks, &QTimer::timeout, [&] {
                const auto now = std::chrono::steady_clock::now();
                widest = std::max(widest, now - last);
                last = now;
            });
            ticks.start(10);
            m_chosen = QString::fromStdString(path.string());
            info().openPictureTaker();
            ASSERT_TRUE(pumpEventsUntil([this] { return !info().isLoading(); }));
            EXPECT_TRUE(promptShown(QString::fromUtf8(message)));
            EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(widest).count(), 100);
            m_window.reset();
        }
    };
    expectRefused("所选文件不是可用的图片");
    const EnglishScreens english(m_dir / "resources");
    expectRefused("The chosen file is not a usable picture");
}

TEST_F(PersonalCentreTest, TheActiveDaysFollowTheCountWhileTheScreenLives) {
    open();
    EXPECT_EQ(info().dayLiveValueLabel()->text(), "12天");
    m_daylive = 13;
    m_dayliveChanges->post(std::string(kDayliveChangedNotification));
    EXPECT_TRUE(pumpEventsUntil([this] { return info().dayLiveValueLabel()->text() == "13天"; }));
    // A change after the screen has gone reaches nothing of it.
    m_window.reset();
    m_daylive = 14;
    m_dayliveChanges->post(std::string(kDayliveChangedNotification));
    QApplication::processEvents();
}

// The picture dialog's filter names its kind in the interface's language, as the dialog's own texts do.
TEST_F(PersonalCentreTest, ThePictureFilterReadsInTheInterfacesLanguage) {
    EXPECT_EQ(KQMyInfoViewController::pictureFileFilter(), QStringLiteral("图片 (*.jpg *.jpeg *.png)"));
    const EnglishScreens english(m_dir / "resources");
    EXPECT_EQ(KQMyInfoViewController::pictureFileFilter(), QStringLiteral("Images (*.jpg *.jpeg *.png)"));
}

// The English caption names the unit already: the count follows it alone, as "Active days: 1", where it
// read "Active days: 1 days". The Chinese count keeps its unit.
TEST_F(PersonalCentreTest, TheActiveDaysReadAsTheirLanguageWritesThem) {
    struct Case {
        int32_t days;
        const char* value;
    };
    const auto expectRow = [this](const char* caption, std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.value);
            m_daylive = c.days;
            open();
            const QLabel* captionLabel = info().dayLiveLabel();
            const QLabel* value = info().dayLiveValueLabel();
            EXPECT_EQ(captionLabel->text(), QString::fromUtf8(caption));
            EXPECT_EQ(value->text(), QString::fromUtf8(c.value));
            EXPECT_TRUE(showsWhole(captionLabel->fontMetrics(), captionLabel->text(), captionLabel->width()));
            EXPECT_TRUE(showsWhole(value->fontMetrics(), value->text(), value->width()));
            EXPECT_GT(value->x(), captionLabel->geometry().right());
            m_window.reset();
        }
    };
    expectRow("活跃天数:", {{1, "1天"}, {12, "12天"}});
    const EnglishScreens english(m_dir / "resources");
    expectRow("Active days:", {{1, "1"}, {12, "12"}});
}

// Where no window manager draws the centre a title bar (as on this platform), its close control stands at
// its top-left corner, where a screen pushed into the centre shows its back button: the control then stands
// in a title bar of the centre's own above the content, and the back button's left end goes back.
TEST_F(PersonalCentreTest, TheCloseControlNeverCoversTheBackButton) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        const ScreensInLanguage language(english, m_dir / "resources");
        open();
        Panel* panel = m_window->panel();
        ASSERT_TRUE(pumpEventsUntil([&] { return panel->closeControl()->isVisible(); }));
        m_window->notBindMobileButtonAction();
        QAbstractButton* back = m_window->navigation()->backButton();
        ASSERT_TRUE(pumpEventsUntil([&] { return back->isVisible(); }));
        const auto inPanel = [panel](const QWidget* widget) {
            return QRect(widget->mapTo(panel, QPoint(0, 0)), widget->size());
        };
        EXPECT_TRUE(pumpEventsUntil([&] {
            return !inPanel(panel->closeControl()).intersects(inPanel(back));
        })) << "the close control covers the back button";
        EXPECT_TRUE(panel->closeControl()->isVisible());
        const QPoint leftEnd = back->mapToGlobal(QPoint(2, back->height() / 2));
        EXPECT_EQ(QApplication::widgetAt(leftEnd), back);
        QTest::mouseClick(back, Qt::LeftButton, {}, QPoint(2, back->height() / 2));
        EXPECT_TRUE(panel->isVisible()) << "the centre closed";
        EXPECT_TRUE(pumpEventsUntil([&] { return !back->isVisible(); })) << "the centre did not go back";
        m_window.reset();
    }
}

TEST_F(PersonalCentreTest, ReopeningShowsTheSameScreen) {
    open();
    KQMyInfoViewController* first = &info();
    m_window->panel()->hide();
    m_window->show(QImage(10, 10, QImage::Format_RGB32));
    EXPECT_EQ(&info(), first);
    EXPECT_TRUE(m_window->panel()->isVisible());
}

}  // namespace
}  // namespace kq::test
