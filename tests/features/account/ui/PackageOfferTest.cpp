#include "features/account/core/AccountExchange.h"
#include "features/account/ui/JZVRegisterView.h"
#include "features/account/ui/KQApplyPkgInfoViewController.h"
#include "features/account/ui/KQApplyPkgViewController.h"
#include "foundation/AppUser.h"
#include "foundation/SecurityUtil.h"
#include "http/Request.h"
#include "http/ResponseServersDomain.h"
#include "localmarket/AccountServicesDesk.h"
#include "platform/Bundle.h"
#include "support/TestSupport.h"
#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"
#include "ui/controls/XQButton.h"

#include "AccountScreensTest.h"
#include "EnglishScreens.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace kq {
namespace {

using localmarket::AccountServicesDesk;

// The free application as the shell's package-rights service sends it: the code field-encrypted.
class FreePackageApplication : public Request {
public:
    explicit FreePackageApplication(std::string number) : m_number(std::move(number)) {}
    std::string requestUrl() const override {
        return ResponseServersDomain::getMainServers() + std::string(AccountServicesDesk::kApplyPackagePath);
    }
    nlohmann::json requestParamsDic() const override {
        return {{"uid", AppUser::defaultUser().uid().value_or(std::string())},
                {"packagecode", SecurityUtil::encryptAESData(std::string("30901")).value_or(std::string())},
                {"number", m_number}};
    }

private:
    std::string m_number;
};

class PackageOfferTest : public test::AccountScreensTest {
protected:
    void SetUp() override {
        test::AccountScreensTest::SetUp();
        AppUser::defaultUser().setApplyPkgForFreeOver(false);
        m_services.applyFreePackage = [this](const std::string& number, AccountBlock success,
                                             AccountBlock failed) {
            ++m_sent;
            m_number = number;
            runAccountExchange<Response>(std::make_shared<FreePackageApplication>(number), std::move(success),
                                         std::move(failed));
        };
        m_services.user = &AppUser::defaultUser();
        m_services.canApplyNum = [] { return 0; };
        m_services.dropMarketDataLink = [this] { ++m_drops; };
        m_services.openLV2 = [this] { ++m_purchases; };
    }

    // The application window on screen, run as the strip runs it, with `steps` driving it.
    void runApplyWindow(std::function<void(KQApplyPkgInfoViewController&)> drive) {
        KQApplyPkgInfoViewController window(m_services);
        bool closed = false;
        window.setCloseWindow([&] { closed = true; });
        window.setPhoneBinder([this] {
            ++m_binds;
            return m_bindSucceeds;
        });
        window.view()->show();
        drive(window);
        m_closed = closed;
    }

    PackageOfferServices m_services;
    int m_sent = 0;
    int m_drops = 0;
    int m_purchases = 0;
    int m_binds = 0;
    bool m_bindSucceeds = false;
    bool m_closed = false;
    std::string m_number;
};

// The offers read and mark the user they are handed: a strip or a window made without one says so at once.
TEST_F(PackageOfferTest, AnOfferWithoutTheSignedInUserFailsAtOnce) {
    PackageOfferServices services = m_services;
    services.user = nullptr;
    EXPECT_THROW(KQApplyPkgViewController{services}, std::invalid_argument);
    EXPECT_THROW(KQApplyPkgInfoViewController{services}, std::invalid_argument);
}

TEST_F(PackageOfferTest, StripStatesShowTheirTextsAndAStateSetEarlyShowsLater) {
    KQApplyPkgViewController strip(m_services);
    strip.showOffer(PackageOfferStrip::Offer::buyUS);
    strip.view()->resize(480, 25);
    strip.view()->show();
    EXPECT_EQ(strip.state(), KQApplyPkgViewController::kTagBuyUS);
    EXPECT_EQ(strip.tipsLabel()->text(), "购买美股实时行情");
    EXPECT_EQ(strip.applyButton()->text(), "立即购买");
    test::saveShot(*strip.view(), "offer-strip-buy-us");
    struct Case {
        PackageOfferStrip::Offer offer;
        int64_t tag;
        const char* tips;
        const char* button;
    };
    for (const Case& c : {Case{PackageOfferStrip::Offer::applyHK, 100, "免费获取港股实时行情", "免费申请"},
                          Case{PackageOfferStrip::Offer::buyHK, 101, "购买港股实时行情", "立即购买"}}) {
        strip.showOffer(c.offer);
        EXPECT_EQ(strip.state(), c.tag);
        EXPECT_EQ(strip.tipsLabel()->text(), c.tips);
        EXPECT_EQ(strip.applyButton()->text(), c.button);
        test::saveShot(*strip.view(), "offer-strip-" + std::to_string(c.tag));
    }
    const QImage shot = strip.view()->grab().toImage();
    EXPECT_TRUE(sameRgb(pixel(shot, 2, 2), skinColor("apply_lv2_BGColor", 0)));
    // Both buying states go to the purchase page; the application opens its window.
    int windows = 0;
    strip.setApplyWindowRunner([&] { ++windows; });
    strip.applyButtonAction();
    strip.showOffer(PackageOfferStrip::Offer::applyHK);
    strip.applyButtonAction();
    EXPECT_EQ(m_purchases, 1);
    EXPECT_EQ(windows, 1);
}

// The stock page's right pane gives the strip 319 points: every offer text shows whole there in both
// languages, on one line or, where it is longer, on two.
TEST_F(PackageOfferTest, EveryOfferTextShowsWholeInTheStripInBothLanguages) {
    const auto expectWhole = [this](const char* language) {
        KQApplyPkgViewController strip(m_services);
        strip.view()->resize(319, 25);
        strip.view()->show();
        for (const auto offer : {PackageOfferStrip::Offer::applyHK, PackageOfferStrip::Offer::buyHK,
                                 PackageOfferStrip::Offer::buyUS}) {
            strip.showOffer(offer);
            const QLabel* tips = strip.tipsLabel();
            SCOPED_TRACE(tips->text().toStdString());
            ASSERT_FALSE(tips->text().isEmpty());
            const QRect room = tips->contentsRect();
            const QFontMetrics metrics(tips->font());
            const int flags = tips->wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine;
            const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 1000), flags, tips->text());
            EXPECT_LE(needed.width(), room.width());
            EXPECT_LE(needed.height(), room.height());
            EXPECT_GE(QFontInfo(tips->font()).pixelSize(), 9);  // smaller is not read at a glance
            EXPECT_LE(tips->geometry().right(), strip.applyButton()->geometry().left());
            test::saveShot(*strip.view(), "offer-strip-" + std::to_string(strip.state()) + "-" + language);
        }
    };
    {
        SCOPED_TRACE("Chinese");
        expectWhole("zh");
    }
    SCOPED_TRACE("English");
    const test::EnglishScreens english(m_dir / "resources");
    expectWhole("en");
}

TEST_F(PackageOfferTest, FreeApplicationIsGrantedOnceThenUsedUp) {
    AppUser::defaultUser().setMobilePhone(std::string("13800000001"));
    runApplyWindow([&](KQApplyPkgInfoViewController& window) {
        test::saveShot(*window.view(), "apply-window");
        window.applyNowButton()->click();
        EXPECT_TRUE(window.isLoading());
        ASSERT_TRUE(test::pumpEventsUntil([&] { return !window.isLoading(); }));
    });
    EXPECT_EQ(m_sent, 1);
    EXPECT_EQ(m_number, "0");
    EXPECT_TRUE(m_closed);
    ASSERT_FALSE(m_alerts->texts.empty());
    EXPECT_EQ(m_alerts->texts.back(), KQApplyPkgInfoViewController::kMsgSuccess);
    // The link is dropped a moment later, to log in again with the package.
    ASSERT_TRUE(test::pumpEventsUntil([&] { return m_drops == 1; }));
    EXPECT_FALSE(AppUser::defaultUser().applyPkgForFreeOver());

    runApplyWindow([&](KQApplyPkgInfoViewController& window) {
        window.applyNowButton()->click();
        ASSERT_TRUE(test::pumpEventsUntil([&] { return !window.isLoading(); }));
    });
    EXPECT_EQ(m_alerts->texts.back(), KQApplyPkgInfoViewController::kMsgUsedUp);
    EXPECT_TRUE(m_closed);
    EXPECT_TRUE(AppUser::defaultUser().applyPkgForFreeOver());
    EXPECT_EQ(m_drops, 1);
    // Both alerts are closed by "确定", not by the panel's own caption.
    const std::optional<std::string> ok = localizedText("确定").toStdString();
    EXPECT_EQ(m_alerts->okCaptions, (std::vector<std::optional<std::string>>{ok, ok}));
}

// In English the window's answers are English: granted, then used up (the Chinese ones are the test above's).
TEST_F(PackageOfferTest, FreeApplicationAnswersInEnglishInEnglish) {
    const test::EnglishScreens english(m_dir / "resources");
    AppUser::defaultUser().setMobilePhone(std::string("13800000001"));
    for (const char* expected : {"Applied. If the quotes are still delayed, log out and log in again",
                                 "Your free applications are used up"}) {
        runApplyWindow([&](KQApplyPkgInfoViewController& window) {
            window.applyNowButton()->click();
            ASSERT_TRUE(test::pumpEventsUntil([&] { return !window.isLoading(); }));
        });
        ASSERT_FALSE(m_alerts->texts.empty());
        EXPECT_EQ(m_alerts->texts.back(), expected);
    }
    // The granted application drops the link a moment after its window has gone: the test waits for it, so
    // that it never reaches a later test's fixture.
    ASSERT_TRUE(test::pumpEventsUntil([&] { return m_drops == 1; }));
    EXPECT_EQ(localizedText(KQApplyPkgInfoViewController::kMsgFailed),
              QStringLiteral("The application failed"));
    EXPECT_EQ(localizedText(KQApplyPkgInfoViewController::kMsgLocalUsedUp),
              QStringLiteral("Your free trials are used up"));
}

// In its panel Return presses neither button: it neither closes the window nor applies.
TEST_F(PackageOfferTest, ReturnInTheApplyWindowPressesNoButton) {
    AppUser::defaultUser().setMobilePhone(std::string("13800000001"));
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        std::optional<test::EnglishScreens> language;
        if (english) language.emplace(m_dir / "resources");
        KQApplyPkgInfoViewController window(m_services);
        bool closed = false;
        window.setCloseWindow([&] { closed = true; });
        Panel panel(Panel::kStyleTitled | Panel::kStyleClosable);
        panel.setContentView(std::unique_ptr<QWidget>(window.view()));
        panel.show();
        EXPECT_EQ(test::buttonsPressedByReturn(&panel), QStringList());
        EXPECT_FALSE(closed);
        EXPECT_EQ(m_sent, 0);
        EXPECT_FALSE(window.isLoading());
    }  // the panel, which holds the controller's view, goes first
}

TEST_F(PackageOfferTest, WithoutAPhoneBindingComesFirstAndRefusalsKeepTheWindow) {
    AppUser::defaultUser().setMobilePhone(std::nullopt);
    runApplyWindow([&](KQApplyPkgInfoViewController& window) { window.applyNowButton()->click(); });
    EXPECT_EQ(m_binds, 1);
    EXPECT_EQ(m_sent, 0);
    EXPECT_FALSE(m_closed);

    // Bound, then refused: the server's message, and the window stays for another try.
    m_bindSucceeds = true;
    AppUser::defaultUser().setUid(std::string("nobody"));
    runApplyWindow([&](KQApplyPkgInfoViewController& window) {
        window.applyNowButton()->click();
        ASSERT_TRUE(test::pumpEventsUntil([&] { return m_sent == 1 && !window.isLoading(); }));
        EXPECT_TRUE(window.applyNowButton()->isEnabled());
    });
    EXPECT_EQ(m_binds, 2);
    EXPECT_FALSE(m_closed);
    EXPECT_EQ(m_alerts->texts.back(), "用户未登录");
    EXPECT_FALSE(AppUser::defaultUser().applyPkgForFreeOver());
}

// The real registration panel, run modally over the window: it must open at the form's size with the tips
// line, and closing it sends nothing.
TEST_F(PackageOfferTest, WithoutAPhoneTheRegistrationPanelOpensAtTheFormsSize) {
    AppUser::defaultUser().setMobilePhone(std::nullopt);
    KQApplyPkgInfoViewController window(m_services);
    window.view()->show();
    QSize panelSize;
    QString tips;
    bool formShown = false;
    QTimer::singleShot(0, window.view(), [&] {
        auto* panel = dynamic_cast<Panel*>(ModalLoop::modalWindow());
        if (!panel) {
            ModalLoop::stopModal();
            return;
        }
        panelSize = panel->size();
        if (auto* form = dynamic_cast<JZVRegisterView*>(panel->contentView())) {
            formShown = form->isVisible();
            tips = form->tipsLabel()->text();
        }
        test::saveShot(*panel, "apply-bind-phone");
        panel->close();
    });
    QTimer::singleShot(std::chrono::seconds(20), window.view(), [] { ModalLoop::stopModal(); });
    window.applyNowButton()->click();
    EXPECT_FALSE(ModalLoop::isRunning());
    EXPECT_TRUE(formShown);
    EXPECT_GE(panelSize.width(), JZVRegisterView::kWidth);
    EXPECT_GE(panelSize.height(), JZVRegisterView::kHeight);
    EXPECT_EQ(tips, localizedText(KQApplyPkgInfoViewController::kBindPhoneTipsKey));
    EXPECT_EQ(m_sent, 0);
    EXPECT_FALSE(window.isLoading());
}

// The window's symbolic texts come from the shipped string tables: a key without its entry would be shown as
// it is.
TEST_F(PackageOfferTest, TheApplyWindowsSymbolicTextsAreInEveryShippedTable) {
    Bundle::setResourcesPath(test::sourceRoot() / "resources");
    Bundle::clearStringTables();
    for (const char* language : {"zh-Hans", "zh-Hant", "en"}) {
        for (const char* key : {"ApplyPkgExplanation", "BindPhoneToApplyPkg"}) {
            EXPECT_NE(Bundle::localizedString(key, Bundle::kDefaultTable, language), key)
                << language << " " << key;
        }
    }
    Bundle::clearStringTables();
}

TEST_F(PackageOfferTest, LocalApplicationSendsNothingAndIsUsedUpFromThree) {
    struct Case {
        int32_t hasApplyedNum;
        std::string_view alert;
        bool freeOver;
    };
    for (const Case& c : {Case{0, KQApplyPkgInfoViewController::kMsgSuccess, false},
                          Case{2, KQApplyPkgInfoViewController::kMsgSuccess, false},
                          Case{3, KQApplyPkgInfoViewController::kMsgLocalUsedUp, true}}) {
        SCOPED_TRACE(c.hasApplyedNum);
        AppUser::defaultUser().setApplyPkgForFreeOver(false);
        runApplyWindow([&](KQApplyPkgInfoViewController& window) {
            window.setLocalAnswerDelay(std::chrono::milliseconds(50));
            window.applyInLocal(c.hasApplyedNum);
            ASSERT_TRUE(
                test::pumpEventsUntil([&] { return !window.isLoading() && !m_alerts->texts.empty(); }));
            EXPECT_TRUE(window.applyNowButton()->isEnabled());
        });
        EXPECT_EQ(m_alerts->texts.back(), c.alert);
        EXPECT_TRUE(m_closed);
        EXPECT_EQ(AppUser::defaultUser().applyPkgForFreeOver(), c.freeOver);
        m_alerts->texts.clear();
    }
    EXPECT_EQ(m_sent, 0);
    EXPECT_EQ(m_drops, 0);
}

}  // namespace
}  // namespace kq
