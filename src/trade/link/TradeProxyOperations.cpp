// The operations of TradeProxy that the screens call: one per kind of request.
#include "trade/link/TradeProxy.h"

#include "foundation/AppUser.h"
#include "foundation/Tools.h"
#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "trade/messages/ReqChangPassword.h"
#include "trade/messages/ReqLogin.h"
#include "trade/messages/ReqLoginout.h"
#include "trade/messages/ReqVerifycode.h"

namespace kq {

void TradeProxy::prepare(BaseReq& request) {
    request.setSession(strsession());
    // The session hands out the numbers: two callers on two threads never share one.
    request.setMsgnum(nextMsgnum());
}

std::shared_ptr<BaseRes> TradeProxy::completionCopy(const TradeTable::OperationRow& row, const WaitResult& outcome) {
    std::shared_ptr<BaseRes> copy = outcome.reply;
    if (!copy) {
        std::lock_guard guard(m_lock);
        copy = m_tradeuserdata->slot(row.slot)->clone();
    }
    if (!row.marks) {
        return copy;
    }
    switch (outcome.wait) {
    case Wait::Answered:
        copy->setTimeout(false);
        break;
    case Wait::TimedOut:
        copy->setTimeout(true);
        checkResponse(*copy);
        break;
    case Wait::LinkLost:
        markLinkLost(*copy);
        break;
    }
    return copy;
}

template <class Res, class Req>
std::shared_ptr<Res> TradeProxy::perform(const TradeTable::OperationRow& row, std::shared_ptr<Req> request,
                                         TradeCompletion<Res> completion) {
    if (!isConnected()) {
        if (row.cleansWhenOffline) {
            clean();
        }
        return nullptr;
    }
    prepare(*request);
    const double timeout = timing().replyTimeOut;
    DispatchQueue::blocking()->async([self = shared_from_this(), row, request, timeout,
                                      completion = std::move(completion)] {
        const WaitResult outcome =
            self->sendAndWait(request->toData(), timeout, std::to_string(request->msgnum()), true);
        auto copy = std::static_pointer_cast<Res>(self->completionCopy(row, outcome));
        MainQueue::shared().async([completion, copy] {
            if (completion) {
                completion(copy);
            }
        });
    });
    return m_tradeuserdata->slotAs<Res>(row.slot);
}

std::shared_ptr<ResVerifycode> TradeProxy::tradeGetVerifycode(std::shared_ptr<ReqVerifycode> request,
                                                              TradeCompletion<ResVerifycode> completion) {
    return perform<ResVerifycode>(TradeTable::kTradeGetVerifycode, std::move(request), std::move(completion));
}

void TradeProxy::tradelogout(std::shared_ptr<ReqLoginout> request, TradeCompletion<ResLogout> completion) {
    perform<ResLogout>(TradeTable::kTradelogout, std::move(request), std::move(completion));
}

void TradeProxy::tradechangPassword(std::shared_ptr<ReqChangPassword> request,
                                    TradeCompletion<ResChangePassword> completion) {
    perform<ResChangePassword>(TradeTable::kTradechangPassword, std::move(request), std::move(completion));
}

bool TradeProxy::tradeLogins(std::shared_ptr<ReqLogin> request) {
    if (!isConnected()) {
        return false;
    }
    const auto login = m_tradeuserdata->loginObj();
    {
        std::lock_guard guard(m_lock);
        login->setStrresult(std::nullopt);
        login->setErr_msg(std::nullopt);
        login->setResult(-1);
        login->setTimeout(false);
    }
    prepare(*request);
    const WaitResult outcome =
        sendAndWait(request->toData(), timing().replyTimeOut, std::to_string(request->msgnum()), false);
    if (outcome.wait != Wait::Answered) {
        std::lock_guard guard(m_lock);
        if (outcome.wait == Wait::TimedOut) {
            KQ_LOG_ERROR("登录超时，无法登录服务器！,切断连接");
            login->setStrresult(std::string(kCodeNoReply));
            login->setErr_msg(LocalizedString(kTextLoginTimedOut));
            login->setTimeout(true);
        } else {
            markLinkLost(*login);
        }
    }
    if (outcome.wait == Wait::TimedOut) {
        disconnectServer();
    }
    if (outcome.wait != Wait::Answered) {
        return false;
    }
    const auto reply = std::static_pointer_cast<ResLogin>(outcome.reply);
    {
        std::lock_guard guard(m_fieldsMutex);
        m_strsession = reply->session();
    }
    const std::string code = reply->strresult().value_or("");
    if (code == "1") {
        startTimer();
        return true;
    }
    const bool expiring = !reply->pwd_expiry_date().value_or("").empty();
    if ((code == "2" && !expiring) || code == "VARO_000_00004") {
        if (reply->err_msg().value_or("").empty()) {
            MainQueue::shared().async([icon = AppUser::defaultUser().currTradeOrg()] {
                Tools::showAlertWithErrorMsg(LocalizedString(kTextPasswordSoon), LocalizedString("提示"),
                                             LocalizedString("确定"), icon);
            });
        }
        startTimer();
        return true;
    }
    return false;
}

}  // namespace kq
