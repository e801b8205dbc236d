#pragma once

#include <memory>
#include <vector>

namespace kq {

class QuotesPort;
class VEZRankingRequest;

// The rankings a screen's panels ask in one pass of the main thread, sent once that pass is over as one
// request group. The panels' timers fall due together; written as one, their requests are answered back to
// back, so the replies of a tick reach the screen together instead of one send-queue pace after another.
// A panel that asks twice in a pass is sent its last ask; a lone ask goes out as it is. Main thread only.
class RankingBatch : public std::enable_shared_from_this<RankingBatch> {
public:
    static std::shared_ptr<RankingBatch> create(std::shared_ptr<QuotesPort> port);
    explicit RankingBatch(std::shared_ptr<QuotesPort> port);
    ~RankingBatch();
    RankingBatch(const RankingBatch&) = delete;
    RankingBatch& operator=(const RankingBatch&) = delete;

    // Sends `request` on behalf of `panel` with the others asked in this pass.
    void add(std::shared_ptr<VEZRankingRequest> request, const std::weak_ptr<void>& panel);

private:
    struct Ask;
    class Sender;
    void send();

    std::shared_ptr<QuotesPort> m_port;
    std::vector<Ask> m_asks;
    bool m_posted = false;
    // What the service counts a group under, so that a newer group replaces one still queued.
    std::shared_ptr<Sender> m_sender;
};

}  // namespace kq
