/*
 * Plays scripted steps against a VEZRequestQueue and compares which requests started, which were
 * replaced and which are still queued. In the table test a fresh QueueDriver runs each scenario;
 * its start handlers just log the request, so a request stays in flight until a Done step calls
 * its completion and then its done handler. Starts are reported through a mutex and a condition
 * variable, and WaitStarted steps hold the script until enough have arrived. Smaller tests cover
 * the stopped state, the sender's part in the key, and a done handler called after its queue is
 * gone.
 */
#include <gtest/gtest.h>

#include "RecordingDelegate.h"
#include "marketdata/messages/base/VEZBaseRequest.h"
#include "marketdata/transport/VEZRequestInvocation.h"
#include "marketdata/transport/VEZRequestQueue.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace {

using kq::VEZBaseRequest;
using kq::VEZRequestInvocation;
using kq::VEZRequestQueue;
using kq::VEZRequestResult;
using kq::test::kEventWait;

// One step of an ordering scenario.
struct Step {
    enum Kind { Add, AddPlain, Start, Stop, Clean, WaitStarted, Done, ExpectTag } kind;
    std::string name{};
    int16_t responseType = 0;  // Add: the reply type the operation key is made of
    int value = 0;             // WaitStarted: how many; ExpectTag: the tag
};

Step add(std::string name, int16_t responseType) {
    return {Step::Add, std::move(name), responseType};
}
Step addPlain(std::string name, int16_t responseType) {
    return {Step::AddPlain, std::move(name), responseType};
}
Step start() {
    return {Step::Start};
}
Step stop() {
    return {Step::Stop};
}
Step clean() {
    return {Step::Clean};
}
// The count is a total since the driver was created, not since the previous wait: a script that
// has waited for 1 and expects one more start waits for 2.
Step waitStarted(int count) {
    return {Step::WaitStarted, "", 0, count};
}
Step done(std::string name) {
    return {Step::Done, std::move(name)};
}
Step expectTag(std::string name, int tag) {
    return {Step::ExpectTag, std::move(name), 0, tag};
}

// Names must be unique within a scenario, because the driver finds invocations by name; that is
// why a second request for the key of "a" is called "a2".
struct Scenario {
    const char* title;
    std::vector<Step> steps;
    std::vector<std::string> started;  // in start order; plain invocations carry a "*"
    std::set<std::string> superseded;  // completions that received nothing
    // The queue after the last step, oldest first, as "name:tag".
    std::vector<std::string> remaining;
};

// Drives a queue through a scenario. The start handlers only record: requests are "finished" by Done
// steps, as the session proxy would once a reply arrived.
class QueueDriver {
public:
    QueueDriver() {
        m_queue.setStartRequest([this](const auto& invocation) { record(invocation, ""); });
        m_queue.setStartRequest2([this](const auto& invocation) { record(invocation, "*"); });
    }

    void run(const Step& step) {
        switch (step.kind) {
            case Step::Add:
            case Step::AddPlain: {
                auto request = std::make_shared<VEZBaseRequest>();
                request->setResponseType(step.responseType);
                auto invocation = VEZRequestInvocation::invocationWithRequest(
                    request, [this, name = step.name](const VEZRequestResult& result) {
                        std::lock_guard lock(m_mutex);
                        // An empty result is how a replaced request learns that no reply will
                        // come. Done passes bytes instead, so finished requests stay out of this
                        // set, and so do requests dropped by clean, whose completions are not
                        // called.
                        if (std::holds_alternative<std::monostate>(result)) m_superseded.insert(name);
                    });
                if (step.kind == Step::AddPlain) invocation->setType(VEZRequestInvocation::kTypePlain);
                // Registered before addRequest because a running queue may start the invocation at
                // once, and record() looks the name up with at(), which throws for an unknown
                // pointer.
                m_names[invocation.get()] = step.name;
                // This reference keeps the invocation alive after the queue has dropped it, so a
                // Done step can still reach it after a clean.
                m_byName[step.name] = invocation;
                m_queue.addRequest(invocation);
                break;
            }
            case Step::Start:
                m_queue.startThread();
                break;
            case Step::Stop:
                m_queue.stopThread();
                break;
            case Step::Clean:
                m_queue.clean();
                break;
            case Step::WaitStarted: {
                std::unique_lock lock(m_mutex);
                // Returns at once when enough starts are already logged. More starts than asked
                // for also pass here; the exact list is compared at the end of the scenario. A
                // failed ASSERT leaves only run(), so the caller has to check for it.
                ASSERT_TRUE(m_changed.wait_for(lock, kEventWait,
                                               [&] { return m_started.size() >= size_t(step.value); }))
                    << "only " << m_started.size() << " started";
                break;
            }
            case Step::Done: {
                const auto invocation = m_byName.at(step.name);
                // Runs without m_mutex held, since the completion locks it itself and the mutex is
                // not recursive.
                invocation->completion()(kq::Bytes{1});
                invocation->didInvocation()();
                break;
            }
            case Step::ExpectTag:
                // Read without waiting, so a tag such as -1 for a held-back request has to be in
                // place by the time addRequest returns.
                EXPECT_EQ(m_byName.at(step.name)->tag(), step.value) << step.name;
                break;
        }
    }

    std::vector<std::string> started() {
        std::lock_guard lock(m_mutex);
        return m_started;
    }
    std::set<std::string> superseded() {
        std::lock_guard lock(m_mutex);
        return m_superseded;
    }
    std::vector<std::string> remaining() {
        // Reading the result also stops the queue, so this belongs after the last step. Started
        // requests that are not done are still in the array, with tag 1.
        m_queue.stopThread();
        std::vector<std::string> out;
        for (const auto& invocation : m_queue.invocationArray()) {
            out.push_back(m_names.at(invocation.get()) + ":" + std::to_string(invocation->tag()));
        }
        return out;
    }

private:
    void record(const std::shared_ptr<VEZRequestInvocation>& invocation, const char* mark) {
        std::lock_guard lock(m_mutex);
        m_started.push_back(m_names.at(invocation.get()) + mark);
        m_changed.notify_all();
    }

    VEZRequestQueue m_queue;
    std::map<const VEZRequestInvocation*, std::string> m_names;  // written before the invocation is added
    std::map<std::string, std::shared_ptr<VEZRequestInvocation>> m_byName;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_started;  // guarded by m_mutex
    std::set<std::string> m_superseded;  // guarded by m_mutex
};

// Scripts that check the order among waiting requests add them before start(), so all are present
// when the queue begins. Scripts that need a request in flight start first and wait for it before
// adding the next.
TEST(VEZRequestQueueTest, Orderings) {
    // Tags seen here are 0 for waiting, 1 for started and -1 for held back. In the held-back
    // scenario a (101) is in flight, so b (101) gets -1, while c (102) has another key and starts
    // second. Done on a removes it and frees b, which starts third: the order is a, c, b and b:1,
    // c:1 remain.
    const Scenario scenarios[] = {
        {"waiting requests start newest first",
         {add("a", 101), add("b", 102), add("c", 103), start(), waitStarted(3)},
         {"c", "b", "a"},
         {},
         {"a:1", "b:1", "c:1"}},
        {"a newer request replaces a waiting one with its key",
         {add("a", 101), add("b", 102), add("a2", 101), start(), waitStarted(2)},
         {"a2", "b"},
         {"a"},
         {"b:1", "a2:1"}},
        {"split reply types share the key of their reply",
         {add("file", 10015), add("packet", 10017), start(), waitStarted(1)},
         {"packet"},
         {"file"},
         {"packet:1"}},
        {"a request whose key is in flight is held back until that one is done",
         {start(), add("a", 101), waitStarted(1), add("b", 101), expectTag("b", -1), add("c", 102),
          waitStarted(2), done("a"), waitStarted(3)},
         {"a", "c", "b"},
         {},
         {"b:1", "c:1"}},
        {"a third request replaces the held-back one and is held back itself",
         {start(), add("a", 101), waitStarted(1), add("b", 101), add("c", 101), expectTag("c", -1), done("a"),
          waitStarted(2)},
         {"a", "c"},
         {"b"},
         {"c:1"}},
        {"done releases only its own key",
         {start(), add("a", 101), waitStarted(1), add("x", 102), waitStarted(2), add("b", 101), add("y", 102),
          done("x"), waitStarted(3), expectTag("b", -1)},
         {"a", "x", "y"},
         {},
         {"a:1", "b:-1", "y:1"}},
        {"clean drops waiting requests without their completions",
         {add("a", 101), add("b", 102), clean(), start(), add("c", 103), waitStarted(1)},
         {"c"},
         {},
         {"c:1"}},
        {"a done handler after clean changes nothing",
         {start(), add("a", 101), waitStarted(1), clean(), done("a"), start(), add("b", 101), waitStarted(2)},
         {"a", "b"},
         {},
         {"b:1"}},
        {"a stopped queue keeps its requests for the next start",
         {start(), add("a", 101), waitStarted(1), stop(), add("b", 102), expectTag("b", 0), start(),
          waitStarted(2)},
         {"a", "b"},
         {},
         {"a:1", "b:1"}},
        {"each type goes to its own start handler",
         {addPlain("p", 101), add("u", 102), start(), waitStarted(2)},
         {"u", "p*"},
         {},
         {"p:1", "u:1"}},
    };
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.title);
        // A new driver per scenario keeps names, start counts and queued requests from carrying
        // over.
        QueueDriver driver;
        for (const Step& step : scenario.steps) {
            driver.run(step);
            // Later steps would act on a state that was never reached, so a timed-out wait ends
            // the whole test, including the remaining scenarios.
            if (::testing::Test::HasFatalFailure()) return;
        }
        EXPECT_EQ(driver.started(), scenario.started);
        EXPECT_EQ(driver.superseded(), scenario.superseded);
        EXPECT_EQ(driver.remaining(), scenario.remaining);
    }
}

// Because clean also stops the queue, requests added afterwards wait until startThread is called
// again.
TEST(VEZRequestQueueTest, StoppedAtCreationAndAfterClean) {
    VEZRequestQueue queue;
    EXPECT_TRUE(queue.isStop());
    queue.startThread();
    EXPECT_FALSE(queue.isStop());
    queue.clean();
    EXPECT_TRUE(queue.isStop());
}

TEST(VEZRequestQueueTest, KeysIncludeTheSender) {
    // Both senders stay alive for the whole test, so their addresses, and the keys built from
    // them, remain distinct.
    auto first = std::make_shared<int>(1);
    auto second = std::make_shared<int>(2);
    auto requestFor = [](std::shared_ptr<int> sender) {
        auto request = std::make_shared<VEZBaseRequest>(sender);
        request->setResponseType(11001);
        return VEZRequestInvocation::invocationWithRequest(request, nullptr);
    };
    const auto a = requestFor(first);
    const auto b = requestFor(second);
    const auto c = requestFor(first);
    EXPECT_FALSE(a->isEqualTo(*b));
    EXPECT_TRUE(a->isEqualTo(*c));
    // The tag is 0 because this invocation was never given to a queue.
    EXPECT_EQ(a->description(),
              "class:" + std::to_string(VEZBaseRequest::senderHash(first.get())) + "  type:11001 tag:0");
}

TEST(VEZRequestQueueTest, DoneHandlerOutlivingItsQueueDoesNothing) {
    auto invocation =
        VEZRequestInvocation::invocationWithRequest(std::make_shared<VEZBaseRequest>(), nullptr);
    {
        // The inner scope destroys the queue while the invocation lives on outside it, still
        // carrying its done handler. The queue is never started, so the tag must still be the
        // waiting one afterwards.
        VEZRequestQueue queue;
        queue.addRequest(invocation);
    }
    invocation->didInvocation()();
    EXPECT_EQ(invocation->tag(), VEZRequestInvocation::kTagWaiting);
}

}  // namespace
