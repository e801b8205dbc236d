#include "VEZProxyTest.h"

#include "marketdata/transport/VEZLoginObjectProtocol.h"

#include <optional>
#include <utility>

namespace kq::test {
namespace {

const std::shared_ptr<VEZBaseResponse> kNoVerify;

std::shared_ptr<ServerHost> loginSite(const std::string& key) {
    auto server = ServerHost::serverWithHost("127.0.0.1", 1);
    server->setKey(key);
    return server;
}

// A log-in object that keeps each step's completion until the test answers it, and forgets them all when
// it goes away. Steps are noted by name.
class HeldLogin : public VEZLoginObjectProtocol {
public:
    std::shared_ptr<ServerHost> bestRealSite() const override { return loginSite("real1"); }
    std::shared_ptr<ServerHost> bestDelaySite() const override { return loginSite("delay1"); }
    std::shared_ptr<ServerHost> bestBmpSite() const override { return loginSite("bmp1"); }
    ServerList realSites() const override { return {loginSite("real1")}; }
    ServerList delaySites() const override { return {loginSite("delay1")}; }
    ServerList bmpSites() const override { return {loginSite("bmp1")}; }

    void loginByOneStepWithBestServer(std::shared_ptr<ServerHost>, ServerList, StepCompletion done) override {
        held("oneStep", step, std::move(done));
    }
    void loginOnlyVEZWithBestServer(std::shared_ptr<ServerHost>, ServerList, StepCompletion done) override {
        held("onlyVEZ", step, std::move(done));
    }
    void loginDelayByOneStepWithBestServer(std::shared_ptr<ServerHost>, ServerList,
                                           StateCompletion done) override {
        held("delayOneStep", state, std::move(done));
    }
    void loginDelayOnlyVEZWithBestServer(std::shared_ptr<ServerHost>, ServerList,
                                         StateCompletion done) override {
        held("delayOnlyVEZ", state, std::move(done));
    }
    void loginBestProductServerWithServer(std::shared_ptr<ServerHost>, ProductCompletion done) override {
        held("product", product, std::move(done));
    }
    void loginByAutoChooseServiceWithServersProduct(ServerList, std::shared_ptr<ServerHost>,
                                                    AutoProductCompletion done) override {
        held("autoProduct", autoProduct, std::move(done));
    }
    void loginBestBMPServerWithServer(std::shared_ptr<ServerHost>, std::shared_ptr<VEZBaseResponse>,
                                      BMPCompletion done) override {
        held("bmp", bmp, std::move(done));
    }
    void loginByAutoChooseServiceBMP(ServerList, std::shared_ptr<VEZBaseResponse>,
                                     std::shared_ptr<ServerHost>, AutoBMPCompletion done) override {
        held("autoBmp", autoBmp, std::move(done));
    }
    void reLogin(bool) override {}

    // Answers a held step; the completion is kept, so a test may answer twice.
    template <class Completion, class... Args>
    static void answer(const Completion& completion, Args... args) {
        ASSERT_TRUE(completion);
        const Completion copy = completion;
        copy(args...);
    }

    std::vector<std::string> calls;
    StepCompletion step;
    StateCompletion state;
    ProductCompletion product;
    AutoProductCompletion autoProduct;
    BMPCompletion bmp;
    AutoBMPCompletion autoBmp;

private:
    template <class Completion>
    void held(const char* name, Completion& slot, Completion done) {
        calls.push_back(name);
        slot = std::move(done);
    }
};

// What one flow's completion heard: each call as "<value>|<message>".
struct Heard {
    std::vector<std::string> calls;
    bool onMain = true;
    template <class Value>
    auto completion() {
        return [this](Value value, const std::string& message) {
            onMain = onMain && MainQueue::isMainThread();
            calls.push_back(std::to_string(value) + "|" + message);
        };
    }
};

class VEZProxyLoginTest : public VEZProxyFixture {
protected:
    // Lets whatever the flow posted run, then reports what the completion heard.
    std::vector<std::string> settle(const Heard& heard) {
        pumpMainUntil([&] { return !heard.calls.empty(); });
        MainQueue::shared().drain();
        return heard.calls;
    }
};

// How a case leaves the log-in object: it goes away with its held steps, or the proxy lets go of it and
// the held step answers afterwards (the flow finds no object for its next step).
enum class Leaving { ObjectGoes, NextStepFindsNone };

TEST_F(VEZProxyLoginTest, EveryStateFlowEndsOnceIfTheLogInObjectGoesMidFlow) {
    struct Case {
        const char* name;
        bool onlyVEZ;
        bool reachDelayStep;  // the real-time step asks to fall back first
        Leaving leaving;
    };
    const Case cases[] = {
        {"one step, during the real-time step", false, false, Leaving::ObjectGoes},
        {"one step, before the delayed-quote step", false, false, Leaving::NextStepFindsNone},
        {"one step, during the delayed-quote step", false, true, Leaving::ObjectGoes},
        {"market data only, during the real-time step", true, false, Leaving::ObjectGoes},
        {"market data only, before the delayed-quote step", true, false, Leaving::NextStepFindsNone},
        {"market data only, during the delayed-quote step", true, true, Leaving::ObjectGoes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto login = std::make_shared<HeldLogin>();
        m_proxy->setLoginObj(login);
        Heard heard;
        if (c.onlyVEZ) {
            m_proxy->loginByOnlyVEZWithCompletion(heard.completion<int16_t>());
        } else {
            m_proxy->loginByOneStepWithCompletion(heard.completion<int16_t>());
        }
        if (c.reachDelayStep) {
            HeldLogin::answer(login->step, int16_t{0}, true, std::string());
            ASSERT_TRUE(login->state);
        }
        m_proxy->setLoginObj(nullptr);
        if (c.leaving == Leaving::NextStepFindsNone) {
            HeldLogin::answer(login->step, int16_t{0}, true, std::string());
        }
        login.reset();
        EXPECT_EQ(settle(heard), std::vector<std::string>{"-1000|"});
        EXPECT_TRUE(heard.onMain);
    }
}

TEST_F(VEZProxyLoginTest, EveryProductFlowEndsOnceIfTheLogInObjectGoesMidFlow) {
    struct Case {
        const char* name;
        bool basicQuoteOnly;  // enter at the basic-quote step
        std::function<void(HeldLogin&)> reach;
        Leaving leaving;
        std::string message;
    };
    const auto productFailsTryingOthers = [](HeldLogin& login) {
        HeldLogin::answer(login.product, false, true, std::string("a"), kNoVerify, 0);
    };
    const auto productSendsToBasicQuote = [](HeldLogin& login) {
        HeldLogin::answer(login.product, false, false, std::string("rights"), kNoVerify, -9);
    };
    const Case cases[] = {
        {"product, during the first step", false, [](HeldLogin&) {}, Leaving::ObjectGoes, ""},
        {"product, before the other servers", false, [](HeldLogin&) {}, Leaving::NextStepFindsNone, ""},
        {"product, during the other servers", false, productFailsTryingOthers, Leaving::ObjectGoes, ""},
        {"product, during the basic-quote step", false, productSendsToBasicQuote, Leaving::ObjectGoes,
         "rights"},
        {"basic quote, during its first step", true, [](HeldLogin&) {}, Leaving::ObjectGoes, "given"},
        {"basic quote, before the other servers", true, [](HeldLogin&) {}, Leaving::NextStepFindsNone,
         "given"},
        {"basic quote, during the other servers", true,
         [](HeldLogin& login) { HeldLogin::answer(login.bmp, false, true); }, Leaving::ObjectGoes, "given"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto login = std::make_shared<HeldLogin>();
        m_proxy->setLoginObj(login);
        Heard heard;
        if (c.basicQuoteOnly) {
            m_proxy->loginBMPWithVerify(nullptr, "given", heard.completion<bool>());
        } else {
            m_proxy->loginWithCompletion(heard.completion<bool>());
        }
        c.reach(*login);
        m_proxy->setLoginObj(nullptr);
        if (c.leaving == Leaving::NextStepFindsNone) {
            if (c.basicQuoteOnly) {
                HeldLogin::answer(login->bmp, false, true);
            } else {
                productFailsTryingOthers(*login);
            }
        }
        login.reset();
        EXPECT_EQ(settle(heard), std::vector<std::string>{"0|" + c.message});
        EXPECT_TRUE(heard.onMain);
    }
}

TEST_F(VEZProxyLoginTest, AFlowWithoutALogInObjectFailsOnce) {
    m_proxy->setLoginObj(nullptr);
    Heard oneStep, onlyVEZ, product, basicQuote;
    m_proxy->loginByOneStepWithCompletion(oneStep.completion<int16_t>());
    m_proxy->loginByOnlyVEZWithCompletion(onlyVEZ.completion<int16_t>());
    m_proxy->loginWithCompletion(product.completion<bool>());
    m_proxy->loginBMPWithVerify(nullptr, "given", basicQuote.completion<bool>());
    // Never before the call returns.
    EXPECT_TRUE(oneStep.calls.empty());
    EXPECT_EQ(settle(oneStep), std::vector<std::string>{"-1000|"});
    EXPECT_EQ(settle(onlyVEZ), std::vector<std::string>{"-1000|"});
    EXPECT_EQ(settle(product), std::vector<std::string>{"0|"});
    EXPECT_EQ(settle(basicQuote), std::vector<std::string>{"0|given"});
}

TEST_F(VEZProxyLoginTest, AStepThatAnswersTwiceIsHeardOnce) {
    connect();
    auto login = std::make_shared<HeldLogin>();
    m_proxy->setLoginObj(login);
    Heard heard;
    m_proxy->loginWithCompletion(heard.completion<bool>());
    HeldLogin::answer(login->product, true, false, std::string(), kNoVerify, 0);
    HeldLogin::answer(login->product, false, false, std::string("late"), kNoVerify, 0);
    login.reset();
    EXPECT_EQ(settle(heard), std::vector<std::string>{"1|"});
    // The late refusal gives nothing up: the link stays.
    EXPECT_TRUE(m_proxy->comm()->isConnected());
}

TEST_F(VEZProxyLoginTest, AFlowWhoseProxyGoesAwayStillCompletesOnce) {
    struct Case {
        const char* name;
        bool succeeds;
        std::string expected;
    };
    const Case cases[] = {{"the step succeeds afterwards", true, "1|"},
                          {"the step fails afterwards", false, "0|"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto proxy = VEZProxy::create(m_clock);
        auto login = std::make_shared<HeldLogin>();
        proxy->setLoginObj(login);
        Heard heard;
        proxy->loginWithCompletion(heard.completion<bool>());
        proxy.reset();
        HeldLogin::answer(login->product, c.succeeds, true, std::string(), kNoVerify, 0);
        login.reset();
        EXPECT_EQ(settle(heard), std::vector<std::string>{c.expected});
    }
}

}  // namespace
}  // namespace kq::test
