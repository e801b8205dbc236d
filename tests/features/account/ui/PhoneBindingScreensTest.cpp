/*
 * Walks the phone-binding screens with real key strokes and clicks against a local account desk
 * that hands out the captcha and the SMS code. One fixture opens the personal centre window,
 * clicks through to the binding form and keeps that form's controller. Its longer tests then go
 * through captcha sheet, SMS code, submit and password sheet in this order, because each step
 * takes its input from the one before. A second fixture builds the same screens in Chinese and in
 * English and measures whether their texts fit. Replies, pictures and page changes come through
 * the event loop, so a test pumps events until a condition holds before it looks at the result.
 */
#include "features/account/ui/AccountNavigationController.h"
#include "features/account/ui/JZVCaptionField.h"
#include "features/account/ui/JZVPhoneNumberTextField.h"
#include "features/account/ui/JZVRegisterView.h"
#include "features/account/ui/JZVRegisterViewController.h"
#include "features/account/ui/KQApplyPkgInfoViewController.h"
#include "features/account/ui/KQBindingSuccessViewController.h"
#include "features/account/ui/KQGraphicCodeView.h"
#include "features/account/ui/KQGraphicCodeViewController.h"
#include "features/account/ui/KQMyInfoViewController.h"
#include "features/account/ui/KQPersonalCentreWindow.h"
#include "features/account/ui/KQSetOnlyPasswordView.h"
#include "features/account/ui/KQSetOnlyPasswordViewController.h"
#include "foundation/AppSetting.h"
#include "http/RequestManager.h"
#include "http/ResponseServersDomain.h"
#include "localmarket/AccountSettingsDesk.h"
#include "peers/HttpApiPeer.h"
#include "peers/TestCertificateAuthority.h"
#include "platform/HttpClient.h"
#include "support/HeldPictureDecodes.h"
#include "support/QueuedWork.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/Panel.h"
#include "ui/ThemeColors.h"
#include "ui/controls/JZVPopUpButton.h"
#include "ui/controls/JZVVerifyCodeButtonView.h"
#include "ui/controls/KQIndicatorView.h"
#include "ui/controls/KQLineView.h"
#include "ui/controls/NSTrackingButton.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQTextField.h"

#include "AccountScreensTest.h"
#include "EnglishScreens.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace kq::test {
namespace {

using localmarket::AccountSettingsDesk;

// A test body starts on the visible binding form, one step above the my-info page in the window's
// navigation. The fixture owns the window, while m_screen is a plain pointer to the controller
// found on top of the navigation and is not to be used once the window is reset.
class PhoneBindingScreensTest : public AccountScreensTest {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so the bodies use m_screen without
    // a null check. TearDown still runs, and resetting an empty m_window does nothing.
    void SetUp() override {
        AccountScreensTest::SetUp();
        KQMyInfoViewController::Hooks hooks;
        hooks.user = &AppUser::defaultUser();
        hooks.setting = &AppSetting::defaultSetting();
        hooks.daylive = [] { return 3; };
        m_window = std::make_unique<KQPersonalCentreWindow>(std::move(hooks));
        m_window->show(QImage());
        ASSERT_TRUE(pumpEventsUntil([this] { return m_window->panel()->isVisible(); }));
        m_window->myInfo()->notBindMobileButton()->click();
        // The top controller is read straight after the click, with no events pumped, so the form
        // has to be pushed within the click itself. Only its becoming visible is waited for.
        m_screen = dynamic_cast<JZVRegisterViewController*>(m_window->navigation()->topViewController());
        ASSERT_NE(m_screen, nullptr);
        ASSERT_TRUE(pumpEventsUntil([this] { return m_screen->view()->isVisible(); }));
    }
    void TearDown() override {
        // The window goes before the base fixture is torn down, the reverse of the order in SetUp.
        m_window.reset();
        AccountScreensTest::TearDown();
    }

    JZVRegisterView& form() { return *m_screen->registerView(); }
    QAbstractButton* getCode() { return form().verifyCodeButton()->button(); }
    // Types at the cursor and removes nothing first. A test that wants another number calls
    // erasePhone before it, or the digits of both would run together.
    void typePhone(const QString& text) {
        form().phoneNumber()->textField()->setFocus();
        QTest::keyClicks(form().phoneNumber()->textField(), text);
    }
    void typeCode(const QString& text) { QTest::keyClicks(form().verifyCode()->textField(), text); }
    // Erases by key strokes, so the form sees the edits a user would make. The loop ends only if
    // each Backspace removes a character, so the cursor must stand behind the text, as it does
    // after typePhone: 13912345678 takes eleven rounds.
    void erasePhone() {
        QLineEdit* field = form().phoneNumber()->textField();
        while (!field->text().isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
    }
    // Null both when no sheet is open and when the open sheet is another one, such as the password
    // sheet, so it also answers whether the captcha is showing. It is looked up anew on each call
    // because the sheet goes away once the code is complete.
    KQGraphicCodeViewController* captcha() {
        return dynamic_cast<KQGraphicCodeViewController*>(m_screen->sheetController());
    }
    // Through the captcha sheet to a sent SMS code.
    void passCaptcha() {
        // The sheet opens first and its picture comes later from a worker, hence two waits. The
        // desk's last captcha is read only after both, so it belongs to the picture on the screen.
        getCode()->click();
        ASSERT_TRUE(pumpEventsUntil([this] { return captcha() && captcha()->getGraphicCode(); }));
        ASSERT_TRUE(
            pumpEventsUntil([this] { return !captcha()->graphicView()->imageView()->pixmap().isNull(); }));
        // There is no confirm button to press: the last character completes the code and closes
        // the sheet within the key click, so the next check needs no pumping. A failed ASSERT
        // above leaves only this helper, and the calling test goes on.
        QTest::keyClicks(captcha()->graphicView()->textField(), QString::fromStdString(desk().lastCaptcha()));
        EXPECT_EQ(captcha(), nullptr);
    }

    std::unique_ptr<KQPersonalCentreWindow> m_window;
    JZVRegisterViewController* m_screen = nullptr;
};

// The button needs a number that suits the chosen area code. The first choice takes the eleven
// digits 13912345678, while the choice at index 1 refuses them and takes the eight digits
// 91234567.
TEST_F(PhoneBindingScreensTest, GetCodeFollowsTheAreaCodeAndTheNumber) {
    EXPECT_FALSE(getCode()->isEnabled());
    EXPECT_FALSE(form().submitButton()->isEnabled());
    typePhone("13912345678");
    EXPECT_TRUE(getCode()->isEnabled());
    // Only the index is set here. The activated signal, which empties the form in the next test,
    // is not emitted by the test, so the old number is erased by hand.
    form().phoneNumber()->popUpButton()->setCurrentIndex(1);
    erasePhone();
    typePhone("13912345678");
    EXPECT_FALSE(getCode()->isEnabled());
    erasePhone();
    typePhone("91234567");
    EXPECT_TRUE(getCode()->isEnabled());
    // Letters never reach the number.
    QTest::keyClicks(form().phoneNumber()->textField(), "x-");
    // Both keys are dropped, the letter and the hyphen, and the eight digits stay as they were.
    EXPECT_EQ(form().phoneNumber()->stringValue(), "91234567");
    // One character of the code is enough to turn submit on, provided the number is valid. The
    // length of the code is not checked at this point.
    typeCode("1");
    EXPECT_TRUE(form().submitButton()->isEnabled());
    // Clearing the number clears the code.
    erasePhone();
    EXPECT_TRUE(form().verifyCode()->stringValue().isEmpty());
    EXPECT_FALSE(form().submitButton()->isEnabled());
}

TEST_F(PhoneBindingScreensTest, AreaCodeChoiceEmptiesTheFormAndStopsTheCountdown) {
    typePhone("13912345678");
    typeCode("12");
    // The countdown is started directly, without captcha or SMS, because only its stopping matters
    // here.
    form().verifyCodeButton()->startTimer();
    // The signal is emitted without moving the index, so the clean-up has to hang on the choice
    // being made and not on the index having changed.
    emit form().phoneNumber()->popUpButton()->activated(0);
    EXPECT_TRUE(form().phoneNumber()->stringValue().isEmpty());
    EXPECT_TRUE(form().verifyCode()->stringValue().isEmpty());
    EXPECT_FALSE(form().verifyCodeButton()->isCounting());
    EXPECT_FALSE(getCode()->isEnabled());
    // Only a new code after the clean-up: submit stays off.
    typeCode("9");
    EXPECT_FALSE(form().submitButton()->isEnabled());
}

// The whole road in one test: number, captcha, SMS code, submit, a refused password, an accepted
// one, the success page and back to the my-info page. Each stage is checked on the screen and,
// where it leaves a trace, in the user object or on the desk.
TEST_F(PhoneBindingScreensTest, BindsThroughCaptchaSmsCodeAndPassword) {
    const QString phone = "13912345678";
    typePhone(phone);
    getCode()->click();
    // The same two waits as in passCaptcha, written out here because this test stops between the
    // third and the fourth character.
    ASSERT_TRUE(pumpEventsUntil([this] { return captcha() && captcha()->getGraphicCode(); }));
    ASSERT_TRUE(
        pumpEventsUntil([this] { return !captcha()->graphicView()->imageView()->pixmap().isNull(); }));
    // Three characters complete nothing; the fourth does.
    const QString typed = QString::fromStdString(desk().lastCaptcha());
    QTest::keyClicks(captcha()->graphicView()->textField(), typed.left(3));
    ASSERT_NE(captcha(), nullptr);
    saveShot(*captcha()->view(), "phone-captcha-dialog");
    QTest::keyClicks(captcha()->graphicView()->textField(), typed.mid(3));
    EXPECT_EQ(captcha(), nullptr);
    // The countdown starts only after the desk has answered, so it is the sign that the SMS code
    // can be read from the desk below.
    ASSERT_TRUE(pumpEventsUntil([this] { return form().verifyCodeButton()->isCounting(); }));
    EXPECT_EQ(m_screen->captchecode(), typed.toStdString());
    saveShot(*m_window->panel(), "phone-binding-countdown");

    // Editing the number during the countdown holds submit back.
    const std::string sms = desk().lastSmsCode(phone.toStdString());
    // The desk gives an empty string when no SMS went out. The fatal check stops the test there
    // instead of letting it type nothing into the code field.
    ASSERT_EQ(sms.size(), 6u);
    typeCode(QString::fromStdString(sms));
    EXPECT_TRUE(form().submitButton()->isEnabled());
    // End puts the cursor behind the last digit, so the number loses its 8 and gets it back. It
    // reads the same as before and submit still goes off, because the edit itself counts and not a
    // different value.
    QTest::keyClick(form().phoneNumber()->textField(), Qt::Key_End);
    QTest::keyClick(form().phoneNumber()->textField(), Qt::Key_Backspace);
    QTest::keyClicks(form().phoneNumber()->textField(), phone.right(1));
    EXPECT_FALSE(form().submitButton()->isEnabled());
    // Stopping the timer and reporting the end by hand stand for a countdown that has run out,
    // which spares the test the wait.
    form().verifyCodeButton()->stopTimer();
    m_screen->didFinishedCount();
    EXPECT_TRUE(getCode()->isEnabled());
    // The same edit once more, now with nothing counting: this time it leaves submit enabled, so
    // the earlier refusal came from the countdown and not from the number or the code.
    QTest::keyClick(form().phoneNumber()->textField(), Qt::Key_Backspace);
    QTest::keyClicks(form().phoneNumber()->textField(), phone.right(1));
    EXPECT_TRUE(form().submitButton()->isEnabled());

    form().submitButton()->click();
    // Checked before any event is pumped, so no reply can have been handled yet. While the request
    // is out the user cannot go back and leave the form behind.
    EXPECT_FALSE(m_window->navigation()->backButton()->isEnabled());
    // Looked up on each call, like captcha(), and null when the sheet is closed. The check after
    // the success page relies on that.
    auto passwordSheet = [this] {
        return dynamic_cast<KQSetOnlyPasswordViewController*>(m_screen->sheetController());
    };
    // The password sheet opens only when the desk has accepted the binding, so by then the user
    // object holds the number and the form has been emptied.
    ASSERT_TRUE(pumpEventsUntil([&] { return passwordSheet() != nullptr; }));
    EXPECT_EQ(AppUser::defaultUser().mobilePhone().value_or(""), phone.toStdString());
    EXPECT_TRUE(form().phoneNumber()->stringValue().isEmpty());
    // This reference is good only while the sheet is open. It is last used for the second submit,
    // which leads to the sheet's closing.
    KQSetOnlyPasswordView& sheet = *passwordSheet()->passwordView();
    EXPECT_FALSE(sheet.skipButton()->isVisible());

    // A password the server refuses offers the skip; the typed texts stay.
    QTest::keyClicks(sheet.password()->textField(), "short");
    QTest::keyClicks(sheet.confirmPassword()->textField(), "short");
    sheet.submitButton()->click();
    ASSERT_TRUE(pumpEventsUntil([&] { return sheet.skipButton()->isVisible(); }));
    EXPECT_EQ(sheet.password()->stringValue(), "short");
    saveShot(*passwordSheet()->view(), "phone-password-sheet");

    // keyClicks adds to what is there, and the refused texts have stayed: without clearing, the
    // field would hold shortabc12345.
    sheet.password()->textField()->clear();
    sheet.confirmPassword()->textField()->clear();
    QTest::keyClicks(sheet.password()->textField(), "abc12345");
    QTest::keyClicks(sheet.confirmPassword()->textField(), "abc12345");
    QLineEdit* first = sheet.password()->textField();
    sheet.submitButton()->click();
    ASSERT_TRUE(pumpEventsUntil([&] {
        return dynamic_cast<KQBindingSuccessViewController*>(m_window->navigation()->topViewController());
    }));
    // The desk is asked as well, so the success page stands for a change the server made and not
    // only for a change of screens.
    EXPECT_TRUE(desk().hasIndependentPassword("demo"));
    EXPECT_EQ(desk().boundPhone("demo"), phone.toStdString());
    EXPECT_EQ(passwordSheet(), nullptr);
    (void)first;
    auto* success =
        dynamic_cast<KQBindingSuccessViewController*>(m_window->navigation()->topViewController());
    EXPECT_EQ(success->OKLabel()->text(), localizedText("绑定成功"));
    // Laid out on the width the container gives it, not the one it was made with.
    ASSERT_TRUE(pumpEventsUntil([&] { return success->view()->isVisible(); }));
    const int width = success->view()->width();
    EXPECT_EQ(width, m_window->panel()->width());
    // The label's left edge lies 13 pixels left of the middle, while the button is centred by its
    // own width. On a panel 600 pixels wide the label would start at 287 and the button's middle
    // would be at 300.
    EXPECT_EQ(success->OKLabel()->x(), width / 2 - 13);
    EXPECT_EQ(success->confirmButton()->x() + success->confirmButton()->width() / 2, width / 2);
    saveShot(*m_window->panel(), "phone-binding-success");
    success->confirmButton()->click();
    // Confirming goes back to the root page in one step and not to the emptied form. Depth 1 is
    // the my-info page, which must now show the new number.
    ASSERT_TRUE(pumpEventsUntil([this] { return m_window->navigation()->depth() == 1; }));
    EXPECT_TRUE(m_window->myInfo()->phoneNumberLabel()->isVisible());
    EXPECT_EQ(m_window->myInfo()->phoneNumberLabel()->text(), phone);
}

TEST_F(PhoneBindingScreensTest, AlreadyBoundNumberAsksThenSendsWithoutCaptcha) {
    const QString phone = QString::fromStdString(std::string(AccountSettingsDesk::kBoundPhone));
    // The alert helper answers each question with this flag: false declines, true accepts. It has
    // to be set before the captcha is passed, because the question follows from the server's reply
    // to it.
    m_alerts->confirm = false;
    typePhone(phone);
    passCaptcha();
    ASSERT_TRUE(pumpEventsUntil([this] { return !m_alerts->texts.empty(); }));
    // The question names the account that holds the number, and the screen keeps the same account
    // in outUid.
    EXPECT_NE(m_alerts->texts.back().find(AccountSettingsDesk::kBoundPhoneOwner), std::string::npos);
    EXPECT_EQ(m_screen->outUid(), AccountSettingsDesk::kBoundPhoneOwner);
    // After the refusal nothing is counting, the user can ask again, and the desk has no code for
    // this number, so declining really sent nothing.
    EXPECT_FALSE(form().verifyCodeButton()->isCounting());
    EXPECT_TRUE(getCode()->isEnabled());
    EXPECT_TRUE(desk().lastSmsCode(phone.toStdString()).empty());

    // The road is walked again from the captcha, now accepting. The captcha is typed once, before
    // the question; after the yes the SMS goes out with no second captcha typed.
    m_alerts->confirm = true;
    passCaptcha();
    ASSERT_TRUE(pumpEventsUntil([this] { return form().verifyCodeButton()->isCounting(); }));
    EXPECT_FALSE(desk().lastSmsCode(phone.toStdString()).empty());
}

// The graphic code is decoded on a worker: its band stays empty until the picture is there, and stays so for
// one still decoding past its time bound, whose picture, when it comes, goes nowhere.
TEST_F(PhoneBindingScreensTest, TheGraphicCodeDecodesOnAWorkerWithinItsBound) {
    HeldPictureDecodes decodes;
    // Decoding is held before the click. Otherwise the picture could be ready before the test has
    // looked at the empty band.
    decodes.hold();
    typePhone("13912345678");
    getCode()->click();
    ASSERT_TRUE(pumpEventsUntil([&] { return captcha() && decodes.started() == 1; }));
    // Asks the sheet afresh on each call and needs it open, hence the check that captcha() is not
    // null before the later uses.
    const auto band = [this] { return captcha()->graphicView()->imageView()->pixmap(); };
    EXPECT_TRUE(band().isNull());
    decodes.passTimeBound();
    // The count falls to zero while the decode is still held, so a decode past its bound is no
    // longer counted as running. Only then is it released, which makes its picture a late one.
    ASSERT_TRUE(pumpEventsUntil([] { return PictureDecodeWorker::runningCount() == 0; }));
    decodes.release();
    // Lets the late result travel as far as it will. Without this the band could be empty merely
    // because the result had not arrived yet.
    ASSERT_TRUE(finishQueuedWork());
    ASSERT_NE(captcha(), nullptr);
    EXPECT_TRUE(band().isNull());

    // A new code asked for decodes and shows.
    captcha()->buttonAction();
    ASSERT_TRUE(pumpEventsUntil([&] { return !band().isNull(); }));
    EXPECT_EQ(decodes.started(), 2);
    // Covers both decodes, the late one and the one that was shown.
    EXPECT_FALSE(decodes.anyOnMainThread());
}

TEST_F(PhoneBindingScreensTest, ClosedCaptchaSendsNothingAndAFailedOneSaysWhy) {
    typePhone("13912345678");
    getCode()->click();
    ASSERT_TRUE(pumpEventsUntil([this] { return captcha() != nullptr; }));
    captcha()->closeButtonAction();
    EXPECT_EQ(captcha(), nullptr);
    // Closing the sheet by hand is the user's own choice and not a failure, so no prompt appears,
    // and the button leaves its loading state so that the code can be asked for again.
    EXPECT_TRUE(promptsShown().empty());
    EXPECT_FALSE(form().verifyCodeButton()->isLoading());

    // No server answers at this address.
    ResponseServersDomain::Hosts nowhere;
    nowhere.mainApiHost = "127.0.0.1:1";
    // The hosts are swapped before the next click, so that the captcha request behind it goes to
    // the dead address.
    ResponseServersDomain::setHosts(nowhere);
    getCode()->click();
    ASSERT_TRUE(pumpEventsUntil([this] { return captcha() == nullptr; }));
    EXPECT_TRUE(promptMade(localizedText("加载失败")));
    EXPECT_EQ(form().phoneNumber()->stringValue(), "13912345678");
}

// The desktop draws no sheet: each of the form's two sheets dims the window beneath it and is outlined, so
// that its fields never read as the form's own, and the shade goes with the sheet.
TEST_F(PhoneBindingScreensTest, EachSheetDimsTheFormBeneathAndIsOutlined) {
    QWidget* window = m_window->panel();
    // A point near the lower left edge of the window, used to read how dark the window is. The
    // sheet sits in a window of its own, so grabbing this one does not take in the sheet.
    const QPoint corner(4, window->height() - 4);
    // Taken before any sheet is open. It serves both comparisons: darker under a sheet, and
    // exactly the same again once the sheet is gone.
    const QImage undimmed = window->grab().toImage();
    // The shade is found by its object name on each call. A null result means that it has been
    // removed from the window, which is more than being hidden.
    auto scrim = [window] { return window->findChild<QWidget*>("sheetScrim"); };
    auto expectSheetStandsOut = [&](const char* which) {
        SCOPED_TRACE(which);
        ASSERT_NE(scrim(), nullptr);
        EXPECT_TRUE(scrim()->isVisible());
        EXPECT_EQ(scrim()->geometry(), window->rect());
        EXPECT_LT(qGray(window->grab().toImage().pixel(corner)), qGray(undimmed.pixel(corner)));
        QWidget* content = m_screen->sheetController()->view();
        const QImage sheet = content->window()->grab().toImage();
        const QColor outline = ThemeColors::colorWithName("g-appThirdColor");
        // The outline is read at half height on the leftmost and the rightmost pixel. It is one
        // pixel wide, so the content starts at (1, 1) and its window is two pixels larger each
        // way: content of 300 by 200 sits in a window of 302 by 202.
        EXPECT_EQ(sheet.pixelColor(0, sheet.height() / 2), outline);
        EXPECT_EQ(sheet.pixelColor(sheet.width() - 1, sheet.height() / 2), outline);
        EXPECT_EQ(content->geometry(), QRect(QPoint(1, 1), content->size()));
        EXPECT_EQ(content->window()->size(), content->size() + QSize(2, 2));
    };
    const QString phone = "13912345678";
    typePhone(phone);
    getCode()->click();
    ASSERT_TRUE(pumpEventsUntil([this] { return captcha() && captcha()->getGraphicCode(); }));
    expectSheetStandsOut("captcha");
    QTest::keyClicks(captcha()->graphicView()->textField(), QString::fromStdString(desk().lastCaptcha()));
    ASSERT_TRUE(pumpEventsUntil([&] { return scrim() == nullptr; }));
    EXPECT_EQ(window->grab().toImage().pixel(corner), undimmed.pixel(corner));

    ASSERT_TRUE(pumpEventsUntil([this] { return form().verifyCodeButton()->isCounting(); }));
    typeCode(QString::fromStdString(desk().lastSmsCode(phone.toStdString())));
    form().submitButton()->click();
    ASSERT_TRUE(pumpEventsUntil(
        [this] { return dynamic_cast<KQSetOnlyPasswordViewController*>(m_screen->sheetController()); }));
    expectSheetStandsOut("password");
    saveShot(*window, "phone-password-sheet-over-dimmed-form");
}

// A submit the server answers badly ends in one prompt of its own, and the form keeps what the user typed.
TEST_F(PhoneBindingScreensTest, HostileSubmitRepliesPromptOnceAndKeepTheForm) {
    const QString phone = "13912345678";
    typePhone(phone);
    passCaptcha();
    ASSERT_TRUE(pumpEventsUntil([this] { return form().verifyCodeButton()->isCounting(); }));
    const QString code = QString::fromStdString(desk().lastSmsCode(phone.toStdString()));
    typeCode(code);
    ASSERT_TRUE(form().submitButton()->isEnabled());

    const peers::TestCertificateAuthority* authority = peers::TestCertificateAuthority::shared();
    ASSERT_NE(authority, nullptr);
    // The number, the captcha and the SMS code came from the usual desk; only the submits go to
    // this second peer. Its certificate comes from the shared authority, so the client has to be
    // given that authority before the first request to it.
    HttpClient::setCaFile(authority->caCertFile().string());
    peers::HttpApiPeer peer(*authority);
    std::string error;
    ASSERT_TRUE(peer.start(&error)) << error;
    ResponseServersDomain::Hosts hosts;
    hosts.mainApiHost = peer.host();
    ResponseServersDomain::setHosts(hosts);
    peers::HttpApiPeer::Reply huge;
    // 50 shifted left by 20 is 52,428,800 bytes, a body that the client must give up on as too
    // large.
    huge.streamedBytes = uint64_t{50} << 20;
    // Three kinds of bad answer: a page that is not JSON gives the general failure text, a
    // well-formed refusal gives the server's own message although its data is a list, and an
    // oversized body gives a text of its own. The three texts differ, so a prompt left from one
    // round cannot pass for the next.
    const std::vector<std::pair<peers::HttpApiPeer::Reply, QString>> cases = {
        {peers::HttpApiPeer::html("<html>oops</html>"), QStringLiteral("加载失败")},
        {peers::HttpApiPeer::json(R"({"result":0,"msg":"验证码错误","data":[1]})"),
         QStringLiteral("验证码错误")},
        {huge, localizedText(RequestManager::kMsgReplyTooLarge)},
    };
    for (const auto& [reply, prompt] : cases) {
        SCOPED_TRACE(prompt.toStdString());
        // Earlier prompts are cleared, so that the list compared below can hold only this round's
        // single prompt.
        XQPromptView::dismissAll();
        peer.reply("POST", std::string(AccountSettingsDesk::kBindPhonePath), reply);
        // The peer keeps its requests over all rounds, so the count is taken before each click.
        // One more afterwards means that a bad reply was not followed by a second try.
        const size_t asked = peer.requests(AccountSettingsDesk::kBindPhonePath).size();
        form().submitButton()->click();
        ASSERT_TRUE(pumpEventsUntil([&] { return promptMade(prompt); }));
        EXPECT_EQ(peer.requests(AccountSettingsDesk::kBindPhonePath).size(), asked + 1);
        EXPECT_EQ(promptsShown(), std::vector<QString>{prompt});
        EXPECT_EQ(form().phoneNumber()->textField()->text(), phone);
        EXPECT_EQ(form().verifyCode()->textField()->text(), code);
        EXPECT_EQ(m_window->navigation()->topViewController(), m_screen);
    }
    // The authority is set for the client as a whole, so it is put back to the one of the
    // fixture's own server.
    HttpClient::setCaFile(m_api->caCertFile().string());
}

// Return belongs to no button of the form: pressed in a field, or just after the captcha's last character
// closed its sheet, it neither goes back nor submits.
TEST_F(PhoneBindingScreensTest, ReturnLeavesTheUserOnTheForm) {
    const QString phone = "13912345678";
    typePhone(phone);
    QWidget* panel = m_window->panel();
    // A key needs a widget to go to. When nothing in the panel has the focus, which may be so
    // after the sheet closes, the panel itself gets it.
    auto focused = [panel]() -> QWidget* { return panel->focusWidget() ? panel->focusWidget() : panel; };
    struct Case {
        const char* where;
        // A function and not a widget, because the second case has work to do first: it passes the
        // captcha only when its turn comes, so the first case still runs on a form without a code
        // sent.
        std::function<QWidget*()> target;
        Qt::Key key;
    };
    const std::vector<Case> cases = {
        {"number field", [this] { return form().phoneNumber()->textField(); }, Qt::Key_Return},
        {"after the captcha",
         [&] {
             passCaptcha();
             return focused();
         },
         Qt::Key_Return},
        {"code field, keypad", [this] { return form().verifyCode()->textField(); }, Qt::Key_Enter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        QWidget* target = c.target();
        QTest::keyClick(target, c.key);
        // Gives anything the key may have queued the chance to run before the page is checked.
        QCoreApplication::processEvents();
        ASSERT_EQ(m_window->navigation()->topViewController(), m_screen);
        // Two levels are the my-info page and the form above it. Going back would leave one.
        EXPECT_EQ(m_window->navigation()->depth(), 2u);
        EXPECT_EQ(form().phoneNumber()->stringValue(), phone);
    }
    // Nor does it submit: submitting would take the button away until the reply.
    typeCode("123456");
    ASSERT_TRUE(form().submitButton()->isEnabled());
    QTest::keyClick(form().verifyCode()->textField(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form().submitButton()->isEnabled());
    EXPECT_TRUE(m_window->navigation()->backButton()->isEnabled());
}

TEST_F(PhoneBindingScreensTest, ASkinChangeRedrawsTheOutlineNotTheSeparator) {
    // The field is never shown. It is drawn into pictures by grab, which is enough to read single
    // pixels.
    JZVVerifyCodeTextField field;
    field.resize(200, 34);
    const auto colourAt = [&field](QPoint point) { return field.grab().toImage().pixelColor(point); };
    field.grab();  // lays the hidden field out
    // The middle of the top edge, for this width the point (100, 0), lies on the outline and away
    // from the separator line inside the field.
    const QPoint outline(field.width() / 2, 0);
    const QPoint separator = field.lineView()->geometry().center();
    EXPECT_TRUE(sameRgb(colourAt(outline), skinColor("login-textfiledFrame", 0), 2));
    EXPECT_TRUE(sameRgb(colourAt(separator), skinColor("login-textfiledFrame", 0), 2));
    settings().setSkinType(AppSetting::kSkinBlack);
    // The outline is drawn with the skin in force at the time of drawing, so it moves to the
    // colour of index 1. The separator below keeps the colour of index 0 that it started with.
    EXPECT_TRUE(sameRgb(colourAt(outline), skinColor("login-textfiledFrame", 1), 2));
    EXPECT_TRUE(sameRgb(colourAt(separator), skinColor("login-textfiledFrame", 0), 2));
}

TEST_F(PhoneBindingScreensTest, SuccessViewKeepsACallersTitle) {
    KQBindingSuccessViewController bound(KQBindingSuccessViewController::kTypePhoneBound);
    // The title is given before view() is first called, so it has to be kept until the button
    // exists and then win over the default text.
    bound.setButtonTitle(QString("马上报名"));
    bound.view();
    EXPECT_EQ(bound.confirmButton()->text(), "马上报名");
    EXPECT_NE(bound.OKImageView(), nullptr);
    // Starts are not counted: two of them are ended by a single stop.
    bound.startLoading();
    bound.startLoading();
    bound.stopLoading();
    EXPECT_FALSE(bound.loadingView()->isLoading());
    bound.confirmButton()->click();

    // The other type ignores the caller's title, keeps its own text and has no picture above the
    // label.
    KQBindingSuccessViewController first(KQBindingSuccessViewController::kTypeBindFirst);
    first.setButtonTitle(QString("马上报名"));
    first.view();
    EXPECT_EQ(first.confirmButton()->text(), localizedText("现在绑定"));
    EXPECT_EQ(first.OKImageView(), nullptr);
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the first row
    // below it. A label at y 100 and 20 high has its bottom at 119, and the button starts at 156.
    EXPECT_EQ(first.confirmButton()->y(), first.OKLabel()->geometry().bottom() + 1 + 36);
}

// Each text of the binding road shows whole in Chinese and in English: the widths were drawn for the
// Chinese texts, and the longer English ones take the room they need.
class AccountFormTextsTest : public AccountScreensTest {
protected:
    static void expectCaptionWhole(JZVCaptionField& field) {
        const QLabel* caption = field.titleLabel();
        SCOPED_TRACE(caption->text().toStdString());
        EXPECT_TRUE(showsWhole(caption->fontMetrics(), caption->text(), caption->width()));
        expectInputWhole(field);
    }
    // Measures the placeholder, the text the empty field shows, with the field's own font and
    // width.
    static void expectInputWhole(const JZVOutlinedField& field) {
        const QLineEdit* input = field.textField();
        SCOPED_TRACE(input->placeholderText().toStdString());
        EXPECT_TRUE(showsWhole(input->fontMetrics(), input->placeholderText(), input->width(), 3));
    }
    // Builds its screens anew on each call, because they take their texts in the language in force
    // at the time. The caller must have switched the language before calling it.
    void expectBindingRoadWhole() {
        KQMyInfoViewController::Hooks hooks;
        hooks.user = &AppUser::defaultUser();
        hooks.setting = &AppSetting::defaultSetting();
        hooks.daylive = [] { return 3; };
        KQPersonalCentreWindow window(std::move(hooks));
        window.show(QImage());
        ASSERT_TRUE(pumpEventsUntil([&] { return window.panel()->isVisible(); }));
        NSTrackingButton* bind = window.myInfo()->notBindMobileButton();
        // The button's text is an attributed string with a font of its own, so that font is
        // measured and not the widget's.
        const QFont drawn = bind->attributedNormalString()->fontAt(0);
        EXPECT_TRUE(showsWhole(QFontMetrics(drawn), localizedText("认证手机号"), bind->width()));
        bind->click();
        auto* screen = dynamic_cast<JZVRegisterViewController*>(window.navigation()->topViewController());
        ASSERT_NE(screen, nullptr);
        JZVRegisterView& form = *screen->registerView();
        // The font is rebuilt from the pop-up's title size, and the arrow's room is taken off the
        // width, so that an area code counts as whole only if it ends before the arrow.
        const QFontMetrics popUpFont(Fonts::labelFontOfSize(JZVPopUpButton::kTitleFontSize));
        JZVPopUpButton* areaCode = form.phoneNumber()->popUpButton();
        for (int i = 0; i < areaCode->count(); ++i) {
            EXPECT_TRUE(
                showsWhole(popUpFont, areaCode->itemText(i), areaCode->width() - JZVPopUpButton::kArrowRoom));
        }
        expectInputWhole(*form.phoneNumber());
        expectCaptionWhole(*form.verifyCode());

        KQSetOnlyPasswordView password;
        password.show();  // the fields lay out their parts once shown
        expectCaptionWhole(*password.password());
        expectCaptionWhole(*password.confirmPassword());
        // Only a lower bound, since English texts may widen the sheet. The exact width is checked
        // for Chinese in the test below.
        EXPECT_GE(password.width(), KQSetOnlyPasswordView::kWidth);
        KQGraphicCodeView captcha;
        const QLineEdit* code = captcha.textField();
        EXPECT_TRUE(showsWhole(code->fontMetrics(), code->placeholderText(), code->width(), 6));
    }
};

TEST_F(AccountFormTextsTest, TheBindingRoadShowsEachTextWholeInBothLanguages) {
    {
        SCOPED_TRACE("Chinese");
        expectBindingRoadWhole();
        // The Chinese texts keep the drawn sizes.
        EXPECT_EQ(KQSetOnlyPasswordView().width(), KQSetOnlyPasswordView::kWidth);
        EXPECT_EQ(KQGraphicCodeView().width(), KQGraphicCodeView::kWidth);
    }
    SCOPED_TRACE("English");
    // Chinese is measured first, in a block of its own. This object then keeps the screens in
    // English up to the end of the test.
    const EnglishScreens english(m_dir / "resources");
    expectBindingRoadWhole();
}

// The apply window's tips line under the binding form keeps inside the form and under the submit button,
// each of its lines whole, in both languages (the English one ran past the form's edges).
TEST_F(AccountFormTextsTest, TheApplyWindowsTipsLineShowsWholeInsideTheForm) {
    for (const bool inEnglish : {false, true}) {
        SCOPED_TRACE(inEnglish ? "English" : "Chinese");
        // Made before the screen in each round, so that the form is built and its tips text looked
        // up in the same language.
        const test::ScreensInLanguage language(inEnglish, m_dir / "resources");
        JZVRegisterViewController screen(AppUser::defaultUser());
        JZVRegisterView& form = *screen.registerView();
        const QString text = localizedText(KQApplyPkgInfoViewController::kBindPhoneTipsKey);
        // Getting the key itself back would mean that there is no translation, and the test would
        // then measure the key instead of the real text.
        ASSERT_NE(text, QString::fromUtf8(KQApplyPkgInfoViewController::kBindPhoneTipsKey));
        screen.setTipsStringValue(text);
        form.show();
        const QLabel* tips = form.tipsLabel();
        EXPECT_EQ(tips->text(), text);
        EXPECT_TRUE(form.rect().contains(tips->geometry()))
            << tips->x() << " " << tips->width() << " in " << form.width();
        EXPECT_GT(tips->y(), form.submitButton()->geometry().bottom());
        // Works out the room the text needs when wrapped at the label's width. The rectangle is as
        // high as the whole form, so a text that needs more lines than the label has shows up as a
        // larger height.
        const QRect needed = tips->fontMetrics().boundingRect(QRect(0, 0, tips->width(), form.height()),
                                                              Qt::TextWordWrap | Qt::AlignHCenter, text);
        EXPECT_LE(needed.width(), tips->contentsRect().width());
        EXPECT_LE(needed.height(), tips->contentsRect().height());
        // The form ends 20 pixels below the label. In a form 300 high the label's bottom() is 279,
        // and the first row below it is 280.
        EXPECT_EQ(form.height() - 20, tips->geometry().bottom() + 1);
    }
}

}  // namespace
}  // namespace kq::test
