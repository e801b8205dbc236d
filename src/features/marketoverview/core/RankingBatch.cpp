/*
 * Collects ranking requests during one pass of the main thread and sends them from a single task
 * posted to the main queue. The first add of a pass posts that task, and later ones only join the
 * list. send() then empties the list and passes the port either the lone request under its own
 * panel or a group under the batch's shared sender.
 */
#include "features/marketoverview/core/RankingBatch.h"

#include "marketdata/messages/base/VEZRequestGroup.h"
#include "marketdata/messages/quote/VEZRankingRequest.h"
#include "marketdata/messages/quote/VEZRankingResponse.h"
#include "marketdata/port/QuotesPort.h"
#include "platform/MainQueue.h"

#include <algorithm>
#include <string>
#include <utility>

namespace kq {

struct RankingBatch::Ask {
    std::weak_ptr<void> panel;
    std::shared_ptr<VEZRankingRequest> request;
};

class RankingBatch::Sender {};

std::shared_ptr<RankingBatch> RankingBatch::create(std::shared_ptr<QuotesPort> port) {
    return std::make_shared<RankingBatch>(std::move(port));
}

RankingBatch::RankingBatch(std::shared_ptr<QuotesPort> port)
    : m_port(std::move(port)), m_sender(std::make_shared<Sender>()) {}

RankingBatch::~RankingBatch() = default;

void RankingBatch::add(std::shared_ptr<VEZRankingRequest> request, const std::weak_ptr<void>& panel) {
    if (!request) return;
    // Compares ownership rather than addresses, which also works once a panel has expired; two
    // empty panel pointers count as the same one.
    const auto same = [&](const Ask& ask) {
        return !ask.panel.owner_before(panel) && !panel.owner_before(ask.panel);
    };
    std::erase_if(m_asks, same);
    m_asks.push_back({panel, std::move(request)});
    if (std::exchange(m_posted, true)) return;
    // The task holds the batch weakly, so asks still waiting when the batch is destroyed are not
    // sent.
    MainQueue::shared().async([weak = weak_from_this()] {
        if (const auto self = weak.lock()) self->send();
    });
}

void RankingBatch::send() {
    // Flag and list are reset before anything goes out, so an add made while sending posts a new
    // task.
    m_posted = false;
    std::vector<Ask> asks = std::exchange(m_asks, {});
    if (asks.empty() || !m_port) return;
    if (asks.size() == 1) {
        m_port->send(std::move(asks.front().request), std::string(), asks.front().panel);
        return;
    }
    std::vector<std::shared_ptr<VEZBaseRequest>> parts;
    parts.reserve(asks.size());
    for (auto& ask : asks)
        parts.push_back(std::move(ask.request));
    auto group = std::make_shared<VEZRequestGroup>(std::move(parts));
    // Named so that the service can hold the replies that come until the last of them has.
    group->setResponseType(VEZRankingResponse::kType);
    m_port->send(std::move(group), std::string(), m_sender);
}

}  // namespace kq
