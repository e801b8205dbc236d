/*
 * Runs SettingBindPhoneLogic against a local account desk behind m_peer and checks both ends: the
 * reply handed to the callbacks and the request that arrived. The desk remembers the last captcha,
 * the code sent, the bound number and the password, so the steps of a binding depend on their
 * order. The exchanges are asynchronous: a test passes in an AccountOutcome's callbacks and waits
 * before it reads the reply or lastInner(). For the failure cases canned replies take the place of
 * the desk's answers.
 */
#include "features/account/core/ResponseBindMobile.h"
#include "features/account/core/SettingBindPhoneLogic.h"

#include "AccountPeerTest.h"
#include "platform/Log.h"
#include "support/LogFileLines.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace kq {
namespace {

using localmarket::AccountSettingsDesk;
using nlohmann::json;
using namespace std::chrono_literals;

class SettingBindPhoneLogicTest : public test::AccountPeerTest {
protected:
    // A captcha from the desk, as the user would read it off the picture.
    std::string typedCaptcha() {
        bool done = false;
        std::optional<std::string> address;
        SettingBindPhoneLogic::getCaptcheCodeWithType(
            2, [&](bool ok, const std::optional<std::string>& url, const std::optional<std::string>&) {
                done = true;
                EXPECT_TRUE(ok);
                address = url;
            });
        // The main queue has to be pumped here for the completion to run; kAccountPatience bounds
        // the wait.
        EXPECT_TRUE(MainQueue::shared().runUntil([&] { return done; }, test::kAccountPatience));
        EXPECT_TRUE(address && address->starts_with("https://"));
        // The address is checked but not fetched. The text comes from the desk's record of its
        // last captcha, so asking for another one in between would change the result.
        return m_desk.lastCaptcha();
    }
};

TEST_F(SettingBindPhoneLogicTest, BindsThroughCaptchaSmsCodeAndPassword) {
    const std::string phone = "13912345678";
    test::AccountOutcome sent;
    // The empty third argument, the other account's id, keeps this on the bind-phone path with its
    // captcha; a non-empty id takes the phone-message path, as the next test shows.
    SettingBindPhoneLogic::setPhone(phone, typedCaptcha(), std::string(), sent.success(), sent.failed());
    sent.wait();
    // An assertion that stops the test, because the binding further down needs the code which this
    // exchange makes the desk send.
    ASSERT_EQ(sent.successes, 1) << sent.reply->msg();
    EXPECT_TRUE(sent.onMainThread);
    EXPECT_NE(std::dynamic_pointer_cast<ResponseBindMobile>(sent.reply), nullptr);
    EXPECT_EQ(lastInner()["method"], "sendCode");
    // The count pins the whole set of members: sendCode and checkCode carry nine, setpwd ten. A
    // member added or lost fails here even if no other line names it.
    EXPECT_EQ(lastInner().size(), 9u);
    // The account id travels twice, in the query and in the inner body, and both must name the
    // signed-in user.
    const auto query = m_peer->requests(AccountSettingsDesk::kBindPhonePath).back().queryValue("uid");
    EXPECT_EQ(query, "demo");
    EXPECT_EQ(lastInner()["uid"], "demo");

    test::AccountOutcome wrong;
    // A wrong code must fail with the desk's own message and must not use up the code that was
    // sent, since the next step binds with that one.
    SettingBindPhoneLogic::setPhoneCaptchecodeVerifyCode(phone, std::string(), "000000x", false,
                                                         std::string(), wrong.success(), wrong.failed());
    wrong.wait();
    EXPECT_EQ(wrong.failures, 1);
    EXPECT_EQ(wrong.reply->msg(), "短信验证码错误");

    test::AccountOutcome bound;
    // With false for the just-check flag the other account's id reaches the desk as outuid; with
    // true it is sent empty, as the short-form test shows.
    SettingBindPhoneLogic::setPhoneCaptchecodeVerifyCode(phone, std::string("c"), m_desk.lastSmsCode(phone),
                                                         false, std::string("o9"), bound.success(),
                                                         bound.failed());
    bound.wait();
    EXPECT_EQ(bound.successes, 1) << bound.reply->msg();
    EXPECT_EQ(lastInner()["method"], "checkCode");
    EXPECT_EQ(lastInner()["outuid"], "o9");
    EXPECT_EQ(lastInner().size(), 9u);
    EXPECT_EQ(m_desk.boundPhone("demo"), phone);

    test::AccountOutcome password;
    SettingBindPhoneLogic::setAlonePassword("abc12345", std::string("c"), phone, password.success(),
                                            password.failed());
    password.wait();
    EXPECT_EQ(password.successes, 1) << password.reply->msg();
    const json inner = lastInner();
    // new_pwd is the tenth member here; verify_code still travels, but empty.
    EXPECT_EQ(inner["method"], "setpwd");
    EXPECT_EQ(inner["new_pwd"], "abc12345");
    EXPECT_EQ(inner["verify_code"], "");
    EXPECT_EQ(inner.size(), 10u);
    EXPECT_TRUE(m_desk.hasIndependentPassword("demo"));

    // The next log-in brings the number and the password back.
    json data{{"uid", "demo"}, {"passport", {{"ph", ""}, {"has_pass", 0}}}, {"profile", {{"unn", "demo"}}}};
    // decorateLogin() changes the log-in answer in place: ph goes from empty to the number and
    // has_pass from 0 to 1, both taken from what the steps above left at the desk.
    m_desk.decorateLogin(data);
    EXPECT_EQ(data["passport"]["ph"], phone);
    EXPECT_EQ(data["passport"]["has_pass"], 1);
}

TEST_F(SettingBindPhoneLogicTest, BoundNumberNamesItsAccountThenTakesTheSmsRoad) {
    const std::string phone(AccountSettingsDesk::kBoundPhone);
    test::AccountOutcome first;
    // The desk already has this number bound to kBoundPhoneOwner, so even a right captcha ends in
    // a failure, and the reply names that owner.
    SettingBindPhoneLogic::setPhone(phone, typedCaptcha(), std::string(), first.success(), first.failed());
    first.wait();
    ASSERT_EQ(first.failures, 1);
    EXPECT_EQ(first.reply->result(), ResponseBindMobile::kResultAlreadyBound);
    // The owner's id is read through ResponseBindMobile, hence the cast; null would mean the
    // failure came as some other response type.
    const auto bind = std::dynamic_pointer_cast<ResponseBindMobile>(first.reply);
    ASSERT_NE(bind, nullptr);
    EXPECT_EQ(bind->outUid().value_or(""), AccountSettingsDesk::kBoundPhoneOwner);

    // Any id, even a blank, takes the phone-message road without a captcha.
    test::AccountOutcome again;
    // The made-up captcha must not matter: verifyCode in the body below is expected to be empty
    // although "zzzz" was passed in.
    SettingBindPhoneLogic::setPhone(phone, std::string("zzzz"), std::string(" "), again.success(),
                                    again.failed());
    again.wait();
    EXPECT_EQ(again.successes, 1) << again.reply->msg();
    // This path answers with a different type, so a caller that casts the reply to reach outUid()
    // has to expect null here.
    EXPECT_EQ(std::dynamic_pointer_cast<ResponseBindMobile>(again.reply), nullptr);
    const json body = lastBody(AccountSettingsDesk::kPhoneMessagePath);
    // Comparing whole objects also catches a member too many. isVerify is the string "false", and
    // a JSON boolean would not compare equal.
    EXPECT_EQ(body, (json{{"phoneNumber", phone},
                          {"verifyCode", ""},
                          {"action", "sendCode"},
                          {"isVerify", "false"},
                          {"msgContent", ""}}));
    EXPECT_FALSE(m_desk.lastSmsCode(phone).empty());
}

TEST_F(SettingBindPhoneLogicTest, ShortFormsSendEmptyCaptchaAndOtherAccount) {
    test::AccountOutcome sent;
    SettingBindPhoneLogic::setPhone("13912345678", sent.success(), sent.failed());
    sent.wait();
    // The bind-mobile screen's road: the desk sends the code without a captcha.
    EXPECT_EQ(sent.successes, 1);
    EXPECT_NE(std::dynamic_pointer_cast<ResponseBindMobile>(sent.reply), nullptr);
    EXPECT_EQ(lastInner()["captchecode"], "");
    EXPECT_EQ(lastInner()["outuid"], "");

    test::AccountOutcome check;
    SettingBindPhoneLogic::setPhoneVerifyCode("13912345678", "123", false, check.success(), check.failed());
    // Whether the desk accepts "123" is not looked at, only the request; the wait is still needed
    // so that lastInner() shows this exchange and not the one before.
    check.wait();
    json inner = lastInner();
    EXPECT_EQ(inner["method"], "checkCode");
    EXPECT_EQ(inner["verify_code"], "123");
    EXPECT_EQ(inner.size(), 9u);

    // A just-check drops the other account and takes the ten-member form.
    test::AccountOutcome just;
    SettingBindPhoneLogic::setPhoneCaptchecodeVerifyCode("13912345678", std::nullopt, "123", true,
                                                         std::string("o1"), just.success(), just.failed());
    just.wait();
    inner = lastInner();
    // The "o1" passed in must not arrive. new_pwd makes the tenth member and is present although
    // it is empty.
    EXPECT_EQ(inner["outuid"], "");
    EXPECT_EQ(inner["new_pwd"], "");
    EXPECT_EQ(inner.size(), 10u);
}

// Hostile or missing answers end in one failure with a message; the captcha completion says false.
TEST_F(SettingBindPhoneLogicTest, HostileRepliesEndInOneFailureWithAMessage) {
    struct Case {
        const char* name;
        peers::HttpApiPeer::Reply reply;
        const char* msg;
    };
    peers::HttpApiPeer::Reply huge;
    // 50 << 20 is 52,428,800 bytes, enough to go over the client's limit, so the failure speaks of
    // the reply's size and not of its content.
    huge.streamedBytes = uint64_t{50} << 20;
    peers::HttpApiPeer::Reply silent = peers::HttpApiPeer::json(R"({"result":1})");
    // The body is a success, but three seconds outlast the one-second time-out the loop sets for
    // this case, so the client gives up first.
    silent.delay = 3s;
    // An answer that is not a JSON object gives the load-failed text, and an object with null
    // members the time-out text. A msg that comes with a failing result is passed on as it is,
    // even when data has the wrong shape.
    const Case cases[] = {
        {"not JSON", peers::HttpApiPeer::html("<html>oops</html>"), "加载失败"},
        {"null members", peers::HttpApiPeer::json(R"({"result":null,"msg":null,"data":null})"), "请求超时"},
        {"data a list", peers::HttpApiPeer::json(R"({"result":-491,"msg":"x","data":[1]})"), "x"},
        {"a list", peers::HttpApiPeer::json(R"([{"result":1}])"), "加载失败"},
        {"50 MB", huge, "服务器回复过大"},
        {"silence", silent, "加载失败"},
    };
    for (const auto& c : cases) {
        // The silent reply outlasts a short wait; every other reply gets the time a loaded machine takes to
        // make a secure connection and answer, which a short wait would cut into a time-out of its own.
        RequestManager::setDefaultTimeOut(c.reply.delay > std::chrono::milliseconds(0) ? 1.0 : 10.0);
        // Each case drives two calls on two paths, so both get the reply, replacing the one from
        // the case before.
        m_peer->reply("POST", std::string(AccountSettingsDesk::kBindPhonePath), c.reply);
        m_peer->reply("POST", std::string(AccountSettingsDesk::kCaptchaPath), c.reply);
        test::AccountOutcome outcome;
        SettingBindPhoneLogic::setPhone("13912345678", outcome.success(), outcome.failed());
        outcome.wait();
        EXPECT_EQ(outcome.failures, 1) << c.name;
        // Even silence must produce a reply object, and the next line reads through it.
        ASSERT_NE(outcome.reply, nullptr) << c.name;
        EXPECT_EQ(outcome.reply->msg(), c.msg) << c.name;

        bool done = false;
        // Starts as true, so the check after the wait holds only if the completion really passed
        // false.
        bool ok = true;
        SettingBindPhoneLogic::getCaptcheCodeWithType(
            2, [&](bool success, const std::optional<std::string>& url, const std::optional<std::string>&) {
                done = true;
                ok = success;
                EXPECT_FALSE(url) << c.name;
            });
        ASSERT_TRUE(MainQueue::shared().runUntil([&] { return done; }, test::kAccountPatience));
        EXPECT_FALSE(ok) << c.name;
    }
}

TEST_F(SettingBindPhoneLogicTest, CaptchaOfAnExpiredLoginCompletesFalse) {
    m_peer->reply("POST", std::string(AccountSettingsDesk::kCaptchaPath),
                  peers::HttpApiPeer::result(Response::kResultSessionExpired, "登录过期"));
    bool done = false;
    // There is one completion and no separate failure callback, so an expired log-in has to come
    // through it as false, without an address but with the server's message.
    SettingBindPhoneLogic::getCaptcheCodeWithType(
        2, [&](bool ok, const std::optional<std::string>& url, const std::optional<std::string>& msg) {
            done = true;
            EXPECT_FALSE(ok);
            EXPECT_FALSE(url);
            EXPECT_EQ(msg.value_or(""), "登录过期");
        });
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return done; }, test::kAccountPatience));
}

TEST_F(SettingBindPhoneLogicTest, PasswordAndSmsCodeNeverReachTheLogOrTheFiles) {
    // The log outlives the test's folder: the first start of the process wins.
    Log::start("kq_account_core_tests", ::testing::TempDir() + "kq_account_core_logs");
    // Taken after the log has started and before the first exchange: the log is shared by the
    // whole process, and only the lines written from here on are searched.
    const test::LogMark logStart = test::logMarkNow();
    const std::string phone = "13912345678";
    const std::string password = "Sentinel9Pass";
    // Both values are unlikely to turn up by chance, so a hit means the value itself got through.
    // The code need not be the right one, since it is sent to the desk either way.
    const std::string code = "Sentinel-Sms-7731";
    test::AccountOutcome sent;
    SettingBindPhoneLogic::setPhone(phone, typedCaptcha(), std::string(), sent.success(), sent.failed());
    sent.wait();
    test::AccountOutcome checked;
    SettingBindPhoneLogic::setPhoneVerifyCode(phone, code, false, checked.success(), checked.failed());
    checked.wait();
    test::AccountOutcome set;
    SettingBindPhoneLogic::setAlonePassword(password, std::string(), phone, set.success(), set.failed());
    set.wait();
    // Shows that the password really went out; without this the searches below would also pass for
    // an exchange that never took place.
    EXPECT_EQ(lastInner()["new_pwd"], password);

    std::vector<std::pair<std::string, std::string>> texts = {{"the log", test::logTextSince(logStart)}};
    std::error_code ec;
    // With the error_code forms, a folder that cannot be opened gives the end iterator instead of
    // an exception, and the walk stops there.
    for (auto it = std::filesystem::recursive_directory_iterator(m_dir.path(), ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file()) texts.emplace_back(it->path().string(), test::readFile(it->path()));
    }
    size_t read = 0;
    for (const auto& [file, text] : texts) {
        read += text.size();
        for (const auto& secret : {password, code}) {
            EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in " << file;
        }
    }
    // Empty texts would pass every search above, so something must have been read for the result
    // to mean anything.
    EXPECT_GT(read, 0u) << "the log holds the exchanges' lines";
    // The bodies on the wire carry them only encrypted.
    for (const auto& request : m_peer->requests()) {
        EXPECT_EQ(request.body.find(password), std::string::npos);
        EXPECT_EQ(request.body.find(code), std::string::npos);
    }
}

TEST_F(SettingBindPhoneLogicTest, TestStateAnswersItselfAfterItsDelay) {
    test::AccountOutcome good;
    test::AccountOutcome bad;
    const auto start = std::chrono::steady_clock::now();
    // State 1 ends in success and state 0 in failure with kMsgTestFailed. Both are started before
    // either is waited for.
    SettingBindPhoneLogic::testWithState(1, good.success(), good.failed());
    SettingBindPhoneLogic::testWithState(0, bad.success(), bad.failed());
    good.wait();
    bad.wait();
    // Only a lower bound is checked, because a loaded machine may take any time longer than the
    // delay.
    EXPECT_GE(std::chrono::steady_clock::now() - start, SettingBindPhoneLogic::kTestDelay);
    EXPECT_EQ(good.successes, 1);
    EXPECT_EQ(bad.failures, 1);
    EXPECT_EQ(bad.reply->msg(), SettingBindPhoneLogic::kMsgTestFailed);
    // The answers must come from the logic itself, without a request reaching the peer.
    EXPECT_TRUE(m_peer->requests().empty());
}

}  // namespace
}  // namespace kq
