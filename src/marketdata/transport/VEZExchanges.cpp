/*
 * Turns the shared link into blocking calls: a caller writes its request and waits on the
 * condition of the reply type, while deliver() stores the answer under that type and signals.
 * Answers are matched by type alone, so m_turns lets one exchange per type run at a time. Answers
 * in several frames grow in m_assembling and move to m_receiveDataMap when they are ready. m_mutex
 * guards these maps and the counters, and is not held while writing, waiting, signalling or
 * appending. linkDropped() wakes the waiters so that a lost link ends their exchanges early.
 */
#include "marketdata/transport/VEZExchanges.h"

#include "marketdata/messages/base/VEZBaseRequest.h"
#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/transport/Communication.h"
#include "marketdata/transport/VEZWaitCondition.h"
#include "platform/Log.h"

#include <algorithm>
#include <cmath>
#include <variant>
#include <vector>

namespace kq {
VEZExchanges::VEZExchanges(std::shared_ptr<Communication> comm, std::shared_ptr<Clock> clock)
    : m_comm(std::move(comm)), m_clock(std::move(clock)) {}

// A class given to setPackageClasses() wins over the registered one, but only for a type that is
// joined anyway. For other types `responseClass` is left as it was, while `package` is written
// either way.
int16_t VEZExchanges::normalisedPackageType(int16_t type, bool* package,
                                            VEZResponseClass* responseClass) const {
    bool joined = false;
    VEZResponseClass registered;
    const int16_t rightType = VEZBaseResponse::responseType2RightType(type, &joined, &registered);
    if (joined) {
        std::lock_guard guard(m_mutex);
        if (const auto found = m_packageClasses.find(type); found != m_packageClasses.end()) {
            registered = found->second;
        }
    }
    if (package) {
        *package = joined;
    }
    if (responseClass && joined) {
        *responseClass = registered;
    }
    return rightType;
}

// A condition is made on first use and not removed here, so its presence tells deliver() that
// someone has asked for the type.
std::shared_ptr<VEZWaitCondition> VEZExchanges::conditionFor(int16_t type) {
    std::lock_guard guard(m_mutex);
    auto& condition = m_semaphoreMap[type];
    if (!condition) {
        condition = std::make_shared<VEZWaitCondition>(m_clock);
    }
    return condition;
}

double VEZExchanges::exchangeWait(const VEZBaseRequest& request) {
    const double timeOut = request.timeOut();
    // NaN needs its own case because std::max returns its first argument when the comparison is
    // false, and would pass the NaN on.
    return std::isnan(timeOut) ? kMinimumExchangeWait : std::max(timeOut, kMinimumExchangeWait);
}

// The caller must hold the turn of `type`. The drop count is read before the link is checked: an
// earlier drop shows in isConnected(), a later one in the count.
bool VEZExchanges::exchange(const VEZBaseRequest& request, int16_t type,
                            const std::shared_ptr<VEZWaitCondition>& condition, uint64_t* drops,
                            uint64_t* seen) {
    *drops = dropCount();
    // The link may have gone while this exchange waited for its turn: nothing can answer a request that is
    // not written, so it fails now instead of after its whole wait.
    if (!m_comm->isConnected()) {
        return false;
    }
    {
        // A reply assembled after its exchange gave up would take this exchange's packets as well: it goes.
        // Exchanges of one type run one at a time, so whatever is assembled now is left over.
        std::lock_guard guard(m_mutex);
        const auto found = m_receiveDataMap.find(type);
        if (found != m_receiveDataMap.end() && replyOf(found->second)) {
            m_receiveDataMap.erase(found);
        }
        m_assembling.erase(type);
        // Makes an assemble() that is still appending a frame of the previous exchange discard its
        // result.
        ++m_generation[type];
    }
    const Bytes frame = request.toData();
    // Read before the write, so that a reply arriving before the wait begins still counts as new.
    const uint64_t before = condition->signals();
    m_comm->writeData(frame);
    return waitWhileLinked(*condition, *drops, before, exchangeWait(request), seen);
}

uint64_t VEZExchanges::dropCount() const {
    std::lock_guard guard(m_mutex);
    return m_drops;
}

bool VEZExchanges::waitWhileLinked(const VEZWaitCondition& condition, uint64_t drops, uint64_t seen,
                                   double seconds, uint64_t* now) const {
    // A drop counted before `seen` was read signalled before it too, and would not wake this wait.
    if (dropCount() != drops) {
        return false;
    }
    // linkDropped() signals the same condition, so the count is compared again to tell a reply
    // from a drop.
    return condition.waitForSignalAfter(seen, seconds, now) && dropCount() == drops;
}

// The count must rise before the signals, or a woken waiter would see the old count and take the
// wake-up for a reply. The conditions are copied out so that they are signalled without the lock.
void VEZExchanges::linkDropped() {
    std::vector<std::shared_ptr<VEZWaitCondition>> waiting;
    {
        std::lock_guard guard(m_mutex);
        ++m_drops;
        for (const auto& [type, condition] : m_semaphoreMap) {
            waiting.push_back(condition);
        }
    }
    for (const auto& condition : waiting) {
        condition->signal();
    }
}

std::optional<Bytes> VEZExchanges::latestFrame(int16_t type) {
    std::lock_guard guard(m_mutex);
    const auto found = m_receiveDataMap.find(type);
    return found == m_receiveDataMap.end() ? std::nullopt : frameOf(found->second);
}

// Moves the entry out of the map, so that the next exchange of the type cannot receive the same
// answer.
VEZRequestResult VEZExchanges::takeEntry(int16_t type) {
    std::lock_guard guard(m_mutex);
    const auto found = m_receiveDataMap.find(type);
    if (found == m_receiveDataMap.end()) {
        return {};
    }
    return std::move(m_receiveDataMap.extract(found).mapped());
}

std::optional<Bytes> VEZExchanges::createSynOperationWithRequest(const VEZBaseRequest& request) {
    if (!m_comm->isConnected()) {
        return std::nullopt;
    }
    const int16_t type = VEZBaseResponse::responseType2RightType(request.responseType());
    m_comm->addCheckNumber(type);
    // Held until the return, so the answer is read before another exchange of the type starts.
    const auto turn = m_turns.enter(type);
    uint64_t drops = 0;
    if (!exchange(request, type, conditionFor(type), &drops, nullptr)) {
        return std::nullopt;
    }
    // The frame stays: a later frame of the type replaces it.
    return latestFrame(type);
}

VEZRequestResult VEZExchanges::createSynUnpackOperationWithRequest2(const VEZBaseRequest& request) {
    if (!m_comm->isConnected()) {
        return {};
    }
    // The same mapping deliver() uses, so the type waited on is the type signalled.
    const int16_t type = normalisedPackageType(request.responseType(), nullptr, nullptr);
    m_comm->addCheckNumber(type);
    const auto turn = m_turns.enter(type);
    uint64_t drops = 0;
    if (!exchange(request, type, conditionFor(type), &drops, nullptr)) {
        return {};
    }
    // A joined type gives the assembled reply, a single-frame type the bare frame.
    return takeEntry(type);
}

// Joins frames on the calling thread: each wake-up appends the stored frame to a reply made by
// `responseClass` until it is finished. An answer that assemble() has already joined is returned
// as it is. Each further frame gets a full wait of its own, so an answer in 3 frames may take up
// to three waits.
std::shared_ptr<VEZBaseResponse> VEZExchanges::createSynUnpackOperationWithRequest(
    const VEZBaseRequest& request, const VEZResponseClass& responseClass) {
    if (!m_comm->isConnected()) {
        return nullptr;
    }
    const int16_t type = VEZBaseResponse::responseType2RightType(request.responseType());
    const auto turn = m_turns.enter(type);
    const auto condition = conditionFor(type);
    uint64_t drops = 0;
    uint64_t seen = 0;
    if (!exchange(request, type, condition, &drops, &seen)) {
        return nullptr;
    }
    std::shared_ptr<VEZBaseResponse> reply;
    for (;;) {
        std::optional<Bytes> frame;
        {
            std::lock_guard guard(m_mutex);
            const auto found = m_receiveDataMap.find(type);
            if (found != m_receiveDataMap.end()) {
                if (auto assembled = replyOf(found->second)) {
                    m_receiveDataMap.erase(found);
                    return assembled;
                }
                frame = frameOf(found->second);
            }
        }
        if (!reply) {
            if (!responseClass.create) {
                return nullptr;
            }
            reply = responseClass.create();
        }
        // A refused frame ends the exchange and discards what was joined so far.
        if (!frame || !reply->appendData(*frame)) {
            return nullptr;
        }
        if (reply->isFinished()) {
            return reply;
        }
        // Counting from the last wake-up: a frame that came in meanwhile is not missed.
        if (!waitWhileLinked(*condition, drops, seen, exchangeWait(request), &seen)) {
            return nullptr;
        }
    }
}

void VEZExchanges::deliver(const Bytes& frame, int16_t type) {
    bool package = false;
    VEZResponseClass responseClass;
    const int16_t rightType = normalisedPackageType(type, &package, &responseClass);
    std::shared_ptr<VEZWaitCondition> condition;
    {
        std::lock_guard guard(m_mutex);
        const auto found = m_semaphoreMap.find(rightType);
        if (found == m_semaphoreMap.end()) {
            return;
        }
        condition = found->second;
        // Stored before the signal below, since the woken exchange reads the map at once.
        if (!package) {
            m_receiveDataMap[rightType] = frame;
        }
    }
    if (!package || assemble(frame, type, rightType, responseClass)) {
        condition->signal();
    }
}

// Returns whether the waiter is to be woken. If the third frame completes a reply, the first two
// put it back into m_assembling and return false, and the third moves it to m_receiveDataMap and
// returns true.
bool VEZExchanges::assemble(const Bytes& frame, int16_t type, int16_t rightType,
                            const VEZResponseClass& responseClass) {
    std::shared_ptr<VEZBaseResponse> reply;
    uint64_t generation;
    {
        // Taken out while it takes the frame, so that no one else sees it change.
        std::lock_guard guard(m_mutex);
        if (auto node = m_assembling.extract(rightType)) {
            reply = std::move(node.mapped());
        }
        // Noted under the same lock as the extraction; if it reads 4 here and 5 after the append,
        // the frame and its reply are dropped.
        generation = m_generation[rightType];
    }
    if (!reply) {
        if (!responseClass.create) {
            KQ_LOG_WARN("VEZExchanges: no reply class joins type {}", type);
            return false;
        }
        reply = responseClass.create();
    }
    // A refusal wakes the waiter too: it gets the reply as far as it came instead of waiting out
    // its time.
    const bool wakes = !reply->appendData(frame) || reply->isFinished();
    std::lock_guard guard(m_mutex);
    if (m_generation[rightType] != generation) {
        return false;  // an exchange of the type started meanwhile: the frame was an earlier one's
    }
    if (wakes) {
        m_receiveDataMap[rightType] = std::move(reply);
    } else {
        m_assembling[rightType] = std::move(reply);
    }
    return wakes;
}

std::map<int16_t, VEZRequestResult> VEZExchanges::receiveDataMap() const {
    std::lock_guard guard(m_mutex);
    return m_receiveDataMap;
}

// Replaces the whole table. A reply already being assembled keeps the class it was created with.
void VEZExchanges::setPackageClasses(std::map<int16_t, VEZResponseClass> classes) {
    std::lock_guard guard(m_mutex);
    m_packageClasses = std::move(classes);
}

}  // namespace kq
