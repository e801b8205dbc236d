/*
 * Checks the registry that merges requests, counts channel subscribers and forwards callbacks. The
 * tests drive its three kinds of entries: handles answered by a reply or a failure, subscribers
 * held per code and type, and one-shot listeners for a protocol type. Boolean results tell the
 * caller whether to send something, so the tests check them as closely as the entry counts. Small
 * recording helpers note which callbacks ran and in what order. The last two tests cover calls
 * made from inside a callback and from two threads at once.
 */
#include "marketdata/service/older/DispatchManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace kq {
namespace {

using Selector = HandleResult::Selector;

// Records the callbacks it hears as "<callback>:<code>".
class Listener : public VEZDataManagerDelegate {
public:
    // The report is ignored, which is why the tests can pass nullptr for it.
    void onReceiveL10Data(const Report&, const std::string& code) override { heard.push_back("L10:" + code); }
    void onReceiveTTFRAME_DATA_NightTrade_Status(
        const std::shared_ptr<VEZ_NightTrade_Status_Response>&) override {
        heard.push_back("status");
    }
    void onReceiveResponse(const std::shared_ptr<VEZBaseResponse>&) override { heard.push_back("response"); }
    // Keeps order and repeats, so a test can tell one delivery from two.
    std::vector<std::string> heard;
};

// A completion that counts its calls and remembers whether it got a reply.
struct Answers {
    std::vector<std::string> calls;
    // The closure keeps a pointer to this object, so the Answers must outlive any call of the
    // completion. A null reply is noted as ":null", which tells a failure from an answer.
    HandleResult::Completion completion(const std::string& name) {
        return
            [this, name](HandleResult::Reply reply) { calls.push_back(name + (reply ? ":reply" : ":null")); };
    }
};

TEST(DispatchManagerTest, HandlesMergeByKindAndCodeAndRegisterEachSenderOnce) {
    // secondSends is the expected result of the second addHandle, and handles the count after it.
    // In the first row sender 2 asks what sender 1 already asked: nothing new is to be sent, yet
    // both handles stay because both senders want the answer. In the second row the sender is the
    // same too, so one handle remains.
    struct Case {
        const char* name;
        int firstSender;
        Selector firstKind;
        const char* firstCode;
        int secondSender;
        Selector secondKind;
        const char* secondCode;
        bool secondSends;
        size_t handles;
    };
    const Case cases[] = {
        {"another sender, same request", 1, Selector::requestItemReportData, "E00700", 2,
         Selector::requestItemReportData, "E00700", false, 2},
        {"same sender twice", 1, Selector::requestItemReportData, "E00700", 1,
         Selector::requestItemReportData, "E00700", false, 1},
        {"another code", 1, Selector::requestItemReportData, "E00700", 1, Selector::requestItemReportData,
         "E00005", true, 2},
        {"another kind", 1, Selector::requestItemHisDataMinute, "E00700", 1, Selector::requestItemHisDataDay,
         "E00700", true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new registry for each row, so no handle from an earlier case can merge with this one.
        DispatchManager registry;
        // The integers serve only as distinct sender identities. The vector keeps them alive while
        // the registry is used.
        std::vector<std::shared_ptr<int>> senders{std::make_shared<int>(0), std::make_shared<int>(1),
                                                  std::make_shared<int>(2)};
        EXPECT_TRUE(
            registry.addHandle(HandleResult(senders[c.firstSender], c.firstKind, c.firstCode, nullptr)));
        EXPECT_EQ(
            registry.addHandle(HandleResult(senders[c.secondSender], c.secondKind, c.secondCode, nullptr)),
            c.secondSends);
        EXPECT_EQ(registry.handleCount(), c.handles);
    }
}

TEST(DispatchManagerTest, CompletionAnswersEachHandleOfKindAndCodeOnceInOrder) {
    DispatchManager registry;
    Answers answers;
    const auto a = std::make_shared<int>(1);
    const auto b = std::make_shared<int>(2);
    // Three handles share one kind and code, but the third repeats sender a and is not added. Its
    // completion must therefore stay silent, and "a again" is absent from the calls expected
    // below.
    registry.addHandle(HandleResult(a, Selector::requestItemReportData, "E00700", answers.completion("a")));
    registry.addHandle(HandleResult(b, Selector::requestItemReportData, "E00700", answers.completion("b")));
    registry.addHandle(
        HandleResult(a, Selector::requestItemReportData, "E00700", answers.completion("a again")));
    registry.addHandle(
        HandleResult(a, Selector::requestItemReportData, "E00005", answers.completion("other")));

    // True because handles were waiting. Both senders get the one reply, in the order in which
    // they registered.
    EXPECT_TRUE(
        registry.onCommandWithSelector(Selector::requestItemReportData, "E00700", std::make_shared<int>(7)));
    EXPECT_EQ(answers.calls, (std::vector<std::string>{"a:reply", "b:reply"}));
    // The time-out that follows finds nothing left of that kind and code.
    EXPECT_FALSE(registry.onCommandFailureWithSelector(Selector::requestItemReportData, "E00700"));
    EXPECT_EQ(registry.handleCount(), 1u) << "the other code's handle stays";
    // A failure answers the handle as well, with a null reply, so the sender is not left waiting.
    EXPECT_TRUE(registry.onCommandFailureWithSelector(Selector::requestItemReportData, "E00005"));
    EXPECT_EQ(answers.calls.back(), "other:null");
}

TEST(DispatchManagerTest, ChannelCountsAreKeptPerCodeAndTypeOverAllSenders) {
    // The rows run in order on one registry, and each depends on those before it. Sender 2 adds
    // the same entry twice but leaves once, and that single removal already answers true, so the
    // repeat was not counted. The last row shows that removing an entry nobody held also answers
    // true: the answer means that no holder is left.
    struct Step {
        const char* what;
        bool add;
        int sender;
        const char* code;
        int16_t type;
        bool answer;
    };
    // One script: each step's answer is whether the first subscriber came (add) or the last one left
    // (remove).
    const Step steps[] = {
        {"first of (E00700, 8)", true, 1, "E00700", 8, true},
        {"second of (E00700, 8)", true, 2, "E00700", 8, false},
        {"the same again", true, 2, "E00700", 8, false},
        {"another type", true, 1, "E00700", 2, true},
        {"first leaves", false, 1, "E00700", 8, false},
        {"second leaves", false, 2, "E00700", 8, true},
        {"nobody held it", false, 3, "E00005", 8, true},
    };
    DispatchManager registry;
    std::vector<std::shared_ptr<Listener>> senders;
    for (int i = 0; i < 4; ++i)
        senders.push_back(std::make_shared<Listener>());
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        const bool answer = step.add ? registry.addObject(senders[step.sender], step.code, step.type)
                                     : registry.removeObject(senders[step.sender], step.code, step.type);
        EXPECT_EQ(answer, step.answer);
    }
    // Sender 1 still holds type 2, while type 8 lost both its holders. The arguments here are type
    // and then code, the reverse of addObject.
    EXPECT_TRUE(registry.hasSubscribleChannel(2, "E00700"));
    EXPECT_FALSE(registry.hasSubscribleChannel(8, "E00700"));
}

TEST(DispatchManagerTest, AGoneSubscriberCountsUntilAForwardedCallbackPurgesIt) {
    DispatchManager registry;
    auto gone = std::make_shared<Listener>();
    EXPECT_TRUE(registry.addObject(gone, "E00700", 8));
    // Drops the test's only reference. The registry is not told, so its entry stays behind without
    // a living subscriber.
    gone.reset();
    const auto next = std::make_shared<Listener>();
    EXPECT_FALSE(registry.addObject(next, "E00700", 8)) << "the gone entry still counts";
    // Forwarding goes through the entries, and this is where the dead one is dropped: of two
    // entries, one is left, and only the living listener hears the call.
    registry.onReceiveL10Data(nullptr, "E00700");
    EXPECT_EQ(registry.dispatchObjectCount(), 1u);
    EXPECT_EQ(next->heard, (std::vector<std::string>{"L10:E00700"}));
}

TEST(DispatchManagerTest, CallbacksReachTheSubscribersOfTheirCodeOncePerEntry) {
    DispatchManager registry;
    const auto both = std::make_shared<Listener>();
    const auto other = std::make_shared<Listener>();
    // One listener with two types on the same code makes two entries, and each entry is called
    // separately.
    registry.addObject(both, "E00700", 8);
    registry.addObject(both, "E00700", 2);
    registry.addObject(other, "E00005", 8);

    registry.onReceiveL10Data(nullptr, "E00700");
    // This callback carries no code, so it goes to every entry: twice to the first listener and
    // once to the other. The L10 callback above reached only the entries of its own code.
    registry.onReceiveTTFRAME_DATA_NightTrade_Status(nullptr);
    EXPECT_EQ(both->heard, (std::vector<std::string>{"L10:E00700", "L10:E00700", "status", "status"}));
    EXPECT_EQ(other->heard, (std::vector<std::string>{"status"}));
}

TEST(DispatchManagerTest, OneShotListenerHearsTheFirstReplyOfItsTypeAndCode) {
    DispatchManager registry;
    const auto listener = std::make_shared<Listener>();
    EXPECT_TRUE(registry.subscribProtocolType(11042, "E00700", listener));
    // The repeat makes no second entry, which shows below: the listener hears one response, not
    // two.
    EXPECT_TRUE(registry.subscribProtocolType(11042, "E00700", listener)) << "registered once, still sends";
    // The type matches but the code does not, so the listener is neither called nor used up.
    registry.onReceiveResponse(nullptr, 11042, "E00005");
    EXPECT_TRUE(listener->heard.empty());
    registry.onReceiveResponse(nullptr, 11042, "E00700");
    // The first matching reply removed the listener, so this second one reaches nobody.
    registry.onReceiveResponse(nullptr, 11042, "E00700");
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"response"}));

    // A channel subscription of that type and code makes the listener wait without a request.
    const auto holder = std::make_shared<Listener>();
    // Here the channel type equals the protocol type, 11042. Data of that type is already on its
    // way for the holder, so subscribing returns false: no request is needed.
    registry.addObject(holder, "E00700", 11042);
    EXPECT_FALSE(registry.subscribProtocolType(11042, "E00700", listener));
}

TEST(DispatchManagerTest, CleanDropsEverythingWithoutCallingAnything) {
    DispatchManager registry;
    Answers answers;
    const auto listener = std::make_shared<Listener>();
    // One entry of each kind, so that clean() has something to drop in all three stores.
    registry.addHandle(
        HandleResult(listener, Selector::requestItemReportData, "E00700", answers.completion("a")));
    registry.addObject(listener, "E00700", 8);
    registry.subscribProtocolType(11042, "E00700", listener);
    registry.clean();
    // Counts cannot be negative, so a sum of zero means that each of the three is zero.
    EXPECT_EQ(registry.handleCount() + registry.dispatchObjectCount() + registry.subscriberCount(), 0u);
    EXPECT_TRUE(answers.calls.empty());
    EXPECT_TRUE(listener->heard.empty());
}

// A subscriber or completion may use the registry again from inside its call: nothing is held while it runs.
TEST(DispatchManagerTest, NoCallbackRunsUnderTheRegistryLock) {
    // Shared, because the subscriber below keeps a reference of its own in order to call back into
    // the registry.
    auto registry = std::make_shared<DispatchManager>();
    class Reentrant : public VEZDataManagerDelegate {
    public:
        explicit Reentrant(std::shared_ptr<DispatchManager> registry) : m_registry(std::move(registry)) {}
        void onReceiveL10Data(const Report&, const std::string& code) override {
            ++calls;
            // Asks the registry while it is still forwarding; a non-recursive lock held across the
            // callback would block here.
            EXPECT_TRUE(m_registry->hasSubscribleChannel(8, code));
        }
        void onReceiveResponse(const std::shared_ptr<VEZBaseResponse>&) override {
            ++calls;
            // Registers for the same type and code that is just being delivered. The entry lasts
            // only if the old one was taken out before the call.
            m_registry->subscribProtocolType(11042, "E00700", self.lock());
        }
        // Weak, so the subscriber does not keep itself alive. It is set after construction, once a
        // shared_ptr exists.
        std::weak_ptr<Reentrant> self;
        int calls = 0;

    private:
        std::shared_ptr<DispatchManager> m_registry;
    };
    const auto subscriber = std::make_shared<Reentrant>(registry);
    subscriber->self = subscriber;
    // Type 8 and not 11042, so this channel does not stand in for the one-shot registration that
    // follows.
    registry->addObject(subscriber, "E00700", 8);
    registry->onReceiveL10Data(nullptr, "E00700");
    registry->subscribProtocolType(11042, "E00700", subscriber);
    registry->onReceiveResponse(nullptr, 11042, "E00700");
    // One L10 callback and one response; registering again during the response does not make it
    // arrive a second time.
    EXPECT_EQ(subscriber->calls, 2);
    EXPECT_EQ(registry->subscriberCount(), 1u) << "registered again from inside its own call";

    int completions = 0;
    registry->addHandle(
        HandleResult(subscriber, Selector::requestItemReportData, "E00700", [&](HandleResult::Reply) {
            ++completions;
            // Same sender, kind and code as the handle being answered. Were that one still
            // registered, this would count as a repeat and be dropped with it; the final count of
            // 1 shows that it had been taken out first.
            registry->addHandle(HandleResult(subscriber, Selector::requestItemReportData, "E00700", nullptr));
        }));
    registry->onCommandFailureWithSelector(Selector::requestItemReportData, "E00700");
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(registry->handleCount(), 1u);
    // The subscriber holds the registry that holds it.
    registry->clean();
}

// The reply and the time-out of one request race on two threads: the handle is answered exactly once.
TEST(DispatchManagerTest, AHandleFiresOnceWhenItsReplyAndTimeOutRace) {
    // Which thread wins depends on scheduling, so the race is repeated to meet both orders and
    // close overlaps.
    for (int round = 0; round < 200; ++round) {
        DispatchManager registry;
        // Atomic because the completion may run on either thread, and on both if the handle were
        // answered twice.
        std::atomic<int> calls{0};
        const auto sender = std::make_shared<int>(round);
        // Added before the threads start, so both find the handle waiting and whichever takes it
        // first answers it.
        registry.addHandle(HandleResult(sender, Selector::requestItemTodayTradeTicks, "E00700",
                                        [&](HandleResult::Reply) { ++calls; }));
        std::thread reply([&] {
            registry.onCommandWithSelector(Selector::requestItemTodayTradeTicks, "E00700",
                                           std::make_shared<int>(1));
        });
        std::thread timeOut(
            [&] { registry.onCommandFailureWithSelector(Selector::requestItemTodayTradeTicks, "E00700"); });
        // Both threads use the round's local variables by reference, so they must end before the
        // count is read and the locals go away.
        reply.join();
        timeOut.join();
        // Does not ask whether the reply or the time-out won, only that one of them did. ASSERT
        // ends the test at the first bad round, and by then both threads are joined.
        ASSERT_EQ(calls.load(), 1) << "round " << round;
    }
}

}  // namespace
}  // namespace kq
