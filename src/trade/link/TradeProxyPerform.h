/*
 * Carries a request from the caller's thread to the link and its outcome back to the main queue.
 * The template stamps the request, runs the marked hook, sends, and returns the slot at once;
 * after the wait come afterWait, the ended hook and then the completion with its own copy.
 * Offline, or when the row needs asking and the request does not ask, nothing is sent and no
 * completion runs.
 */
#pragma once

// The steps every asynchronous operation of TradeProxy shares, for the files that define operations.
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"
#include "trade/link/TradeProxy.h"

namespace kq {

template <class Res, class Req>
std::shared_ptr<Res> TradeProxy::perform(const TradeTable::OperationRow& row, std::shared_ptr<Req> request,
                                         TradeCompletion<Res> completion,
                                         const std::function<void(int32_t)>& marked,
                                         std::function<void(const WaitResult&)> ended) {
    if (!isConnected()) {
        if (row.cleansWhenOffline) {
            clean();
        }
        return nullptr;
    }
    // Request classes without isReqData() compile too and are always sent.
    if constexpr (requires { request->isReqData(); }) {
        if (row.onlyWhenAsked && !request->isReqData()) {
            return m_tradeuserdata->slotAs<Res>(row.slot);
        }
    }
    prepare(*request);
    // Must stay between prepare and sendAsync: the hook needs the number, and its record must
    // exist before a reply can come.
    if (marked) {
        marked(request->msgnum());
    }
    const double timeout = timing().replyTimeOut;
    const int32_t msgnum = request->msgnum();
    sendAsync(request->toData(), timeout, std::to_string(msgnum), true,
              [self = shared_from_this(), row, msgnum, completion = std::move(completion),
               ended = std::move(ended)](WaitResult outcome) {
                  self->afterWait(msgnum, outcome, true);
                  if (ended) ended(outcome);
                  auto copy = std::static_pointer_cast<Res>(self->completionCopy(row, outcome));
                  MainQueue::shared().async([completion, copy] {
                      if (completion) {
                          completion(copy);
                      }
                  });
              });
    return m_tradeuserdata->slotAs<Res>(row.slot);
}

}  // namespace kq
