/*
 * Chains asynchronous log-in steps so that a refusal on one kind of server leads to the next,
 * while the caller hears a single result. Each flow wraps its completion in a shared outcome that
 * the step callbacks hold; a callback either reports on it, starts the next step with it, or
 * returns and leaves the report to its destructor. Callbacks hold the flows object weakly and
 * fetch the log-in object again before each further step, since either may have changed while a
 * step was pending.
 */
#include "marketdata/transport/VEZLoginFlows.h"

#include "marketdata/transport/Communication.h"
#include "foundation/ServerHost.h"
#include "marketdata/transport/VEZLoginObjectProtocol.h"
#include "platform/MainQueue.h"

#include <utility>

namespace kq {

// Ownership drives the reporting: each pending callback holds a shared_ptr to this object, so an
// early return needs no error report of its own. The destructor runs when the last callback is
// released and delivers the abandoned value.
template <class Value>
class VEZLoginFlows::Outcome {
public:
    using Completion = std::function<void(Value, const std::string&)>;

    Outcome(Completion completion, Value abandonedValue, std::string failureMessage)
        : m_completion(std::move(completion)),
          m_abandonedValue(abandonedValue),
          m_failureMessage(std::move(failureMessage)) {}
    // A copy would carry the same completion and its own reported flag, so the caller could be
    // told twice.
    Outcome(const Outcome&) = delete;
    Outcome& operator=(const Outcome&) = delete;

    // The last step holding it went unanswered: the log-in object (or the proxy) went away mid-flow. This
    // may run on any thread, under whatever the releasing side holds, so the report goes to the main queue.
    ~Outcome() {
        if (m_reported || !m_completion) {
            return;
        }
        // Everything is moved or copied into the closure because this object no longer exists when
        // the main queue runs it.
        MainQueue::shared().async([completion = std::move(m_completion), value = m_abandonedValue,
                                   message = std::move(m_failureMessage)] { completion(value, message); });
    }

    // Someone waits for the outcome and has not heard it yet.
    bool isAwaited() const { return !m_reported && m_completion; }
    // What a failure without a message of its own reports: an abandoned flow, a refused basic-quote step.
    const std::string& failureMessage() const { return m_failureMessage; }
    // Also changes what the destructor reports, so a flow abandoned after this call carries the
    // new text.
    void setFailureMessage(std::string message) { m_failureMessage = std::move(message); }
    // The first report counts; a step that answers twice is not heard again.
    void report(Value value, const std::string& message) {
        // The flag is set before the completion runs, so a report made from inside the completion,
        // and the destructor later, find it already set.
        if (std::exchange(m_reported, true) || !m_completion) {
            return;
        }
        m_completion(value, message);
    }

private:
    // Touched by the steps on the main queue, and by the destructor once no step is left.
    Completion m_completion;
    const Value m_abandonedValue;
    std::string m_failureMessage;
    bool m_reported = false;
};

VEZLoginFlows::VEZLoginFlows(std::shared_ptr<Communication> comm) : m_comm(std::move(comm)) {}

std::shared_ptr<VEZLoginObjectProtocol> VEZLoginFlows::loginObj() const {
    // The returned copy keeps the log-in object alive for the caller even if setLoginObj()
    // replaces it right after the lock is released.
    std::lock_guard guard(m_mutex);
    return m_loginObj;
}

void VEZLoginFlows::setLoginObj(std::shared_ptr<VEZLoginObjectProtocol> loginObj) {
    // Declared before the guard, so it is destroyed after the guard unlocks. Destroying the old
    // object may release callbacks and their outcomes, and code run from there could call
    // loginObj(), which takes this non-recursive mutex.
    std::shared_ptr<VEZLoginObjectProtocol> previous;  // released outside the lock: it drops its steps
    std::lock_guard guard(m_mutex);
    previous = std::exchange(m_loginObj, std::move(loginObj));
}

std::shared_ptr<ServerHost> VEZLoginFlows::bestRealSite() const {
    const auto login = loginObj();
    return login ? login->bestRealSite() : nullptr;
}

void VEZLoginFlows::loginByOneStepWithServer(std::shared_ptr<ServerHost> server,
                                             LoginStateCompletion completion) {
    loginFallingBackToDelay(std::move(server), Route::OneStep, std::move(completion));
}

void VEZLoginFlows::loginByOnlyVEZWithServer(std::shared_ptr<ServerHost> server,
                                             LoginStateCompletion completion) {
    loginFallingBackToDelay(std::move(server), Route::OnlyVEZ, std::move(completion));
}

void VEZLoginFlows::loginFallingBackToDelay(std::shared_ptr<ServerHost> server, Route route,
                                            LoginStateCompletion completion) {
    // With an empty message, an abandoned flow reports state -1000 and no text.
    auto outcome = std::make_shared<Outcome<int16_t>>(std::move(completion), kLoginStateNoServer, "");
    const auto login = loginObj();
    if (!login) {
        return;  // the outcome goes unanswered and reports as abandoned
    }
    auto realDone = [weak = weak_from_this(), route, outcome](int16_t state, bool fallBack,
                                                              const std::string& message) {
        // State 1 ends the flow with its message cleared. State 0 without fallBack is reported as
        // it came, while state 0 or -1000 with fallBack goes on to the delayed-quote servers.
        if (state == 1 || !fallBack) {
            outcome->report(state, state == 1 ? std::string() : message);
            return;
        }
        const auto self = weak.lock();
        const auto again = self ? self->loginObj() : nullptr;
        if (!again) {
            return;
        }
        // The delayed-quote result is final: whatever its state, it goes to the caller unchanged
        // and no further servers are tried.
        auto delayDone = [outcome](int16_t delayState, const std::string& text) {
            outcome->report(delayState, text);
        };
        if (route == Route::OnlyVEZ) {
            again->loginDelayOnlyVEZWithBestServer(again->bestDelaySite(), again->delaySites(),
                                                   std::move(delayDone));
        } else {
            again->loginDelayByOneStepWithBestServer(again->bestDelaySite(), again->delaySites(),
                                                     std::move(delayDone));
        }
    };
    if (route == Route::OnlyVEZ) {
        login->loginOnlyVEZWithBestServer(std::move(server), login->realSites(), std::move(realDone));
    } else {
        login->loginByOneStepWithBestServer(std::move(server), login->realSites(), std::move(realDone));
    }
}

void VEZLoginFlows::loginWithServer(std::shared_ptr<ServerHost> server, LoginCompletion completion) {
    auto outcome = std::make_shared<Outcome<bool>>(std::move(completion), false, "");
    const auto login = loginObj();
    if (!login) {
        return;
    }
    // The server is copied into the callback as well as passed on, because the later search over
    // the other servers has to leave it out.
    login->loginBestProductServerWithServer(server, [weak = weak_from_this(), server, outcome](
                                                        bool success, bool tryOthers,
                                                        const std::string& message,
                                                        std::shared_ptr<VEZBaseResponse> verify,
                                                        int32_t verifyState) {
        if (success) {
            outcome->report(true, {});
            return;
        }
        const auto self = weak.lock();
        if (!self) {
            return;
        }
        // verifyState counts only when no other server is to be tried: -9 then leads to the
        // basic-quote step, any other value gives up. With tryOthers set, even -9 goes to the
        // other real-time servers first.
        if (!tryOthers) {
            if (verifyState == kVerifyStateBasicQuoteOnly) {
                outcome->setFailureMessage(message);
                self->bmpStep(std::move(verify), outcome);
            } else {
                self->giveUp(*outcome, message);
            }
            return;
        }
        const auto again = self->loginObj();
        if (!again) {
            return;
        }
        again->loginByAutoChooseServiceWithServersProduct(
            again->realSites(), server,
            [weak, outcome](bool found, const std::string& text, std::shared_ptr<VEZBaseResponse> reply) {
                if (found) {
                    outcome->report(true, {});
                    return;
                }
                const auto flows = weak.lock();
                if (!flows) {
                    return;
                }
                // The text acts as a routing signal here and must match exactly; any other text,
                // an empty one included, ends the flow as a failure.
                if (text == kBasicQuoteMessage) {
                    outcome->setFailureMessage(text);
                    flows->bmpStep(std::move(reply), outcome);
                } else {
                    flows->giveUp(*outcome, text);
                }
            });
    });
}

void VEZLoginFlows::loginBMPWithVerify(std::shared_ptr<VEZBaseResponse> verify, const std::string& errorMsg,
                                       LoginCompletion completion) {
    bmpStep(std::move(verify), std::make_shared<Outcome<bool>>(std::move(completion), false, errorMsg));
}

// Shared by the product flow and the direct basic-quote entry. It continues the outcome it is
// handed instead of making a new one, so the caller's single report covers both stages.
void VEZLoginFlows::bmpStep(std::shared_ptr<VEZBaseResponse> verify, std::shared_ptr<Outcome<bool>> outcome) {
    const auto login = loginObj();
    if (!login) {
        return;
    }
    login->loginBestBMPServerWithServer(
        login->bestBmpSite(), verify,
        [weak = weak_from_this(), verify, outcome](bool success, bool tryOthers) {
            if (success) {
                outcome->report(true, {});
                return;
            }
            const auto self = weak.lock();
            if (!self) {
                return;
            }
            if (!tryOthers) {
                // This step's callback brings no text, so the message stored earlier is used. The
                // search over the other servers below brings its own.
                self->giveUp(*outcome, outcome->failureMessage());
                return;
            }
            const auto again = self->loginObj();
            if (!again) {
                return;
            }
            again->loginByAutoChooseServiceBMP(again->bmpSites(), verify, again->bestBmpSite(),
                                               [weak, outcome](bool found, const std::string& text) {
                                                   if (found) {
                                                       outcome->report(true, {});
                                                   } else if (const auto flows = weak.lock()) {
                                                       flows->giveUp(*outcome, text);
                                                   }
                                               });
        });
}

void VEZLoginFlows::giveUp(Outcome<bool>& outcome, const std::string& message) {
    // Nobody waiting for the outcome: the link stays as it is.
    if (!outcome.isAwaited()) {
        return;
    }
    // Dropped before the report, so the completion runs with the link already down.
    m_comm->disconnectServer();
    // The message may refer to the outcome's own stored text; the copy stays valid for as long as
    // the completion runs.
    outcome.report(false, std::string(message));
}

}  // namespace kq
