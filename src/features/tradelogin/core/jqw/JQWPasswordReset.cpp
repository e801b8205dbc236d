#include "features/tradelogin/core/jqw/JQWPasswordReset.h"

#include "features/tradelogin/core/jqw/JQWLoginRules.h"
#include "foundation/ServerHost.h"
#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/KQ_reset_pwd_Req.h"
#include "trade/messages/KQ_reset_pwd_Res.h"
#include "trade/messages/ReqVerifycode.h"
#include "trade/messages/ResVerifycode.h"

namespace kq {

std::shared_ptr<JQWPasswordReset> JQWPasswordReset::create(std::string org,
                                                           std::shared_ptr<ServerHost> host) {
    return std::make_shared<JQWPasswordReset>(Private{}, std::move(org), std::move(host));
}

JQWPasswordReset::JQWPasswordReset(Private, std::string org, std::shared_ptr<ServerHost> host)
    : m_org(std::move(org)), m_host(std::move(host)) {}

JQWPasswordReset::~JQWPasswordReset() {
    disconnect();
}

std::shared_ptr<TradeProxy> JQWPasswordReset::tradeProxy() const {
    std::lock_guard lock(m_mutex);
    return m_proxy;
}

void JQWPasswordReset::createAndConnnectTradeProxy(std::function<void(std::optional<std::string>)> then) {
    std::shared_ptr<TradeProxy> proxy;
    {
        std::lock_guard lock(m_mutex);
        if (!m_proxy) {
            m_proxy = TradeProxy::create(m_org);
        }
        proxy = m_proxy;
    }
    if (proxy->isConnected()) {
        then(std::nullopt);
        return;
    }
    if (!m_host) {
        then(LocalizedString(kTextNoServer));
        return;
    }
    proxy->connectToHostAsync(*m_host, [self = shared_from_this(), then = std::move(then)](
                                           bool connected, const std::string& message) {
        if (!connected) {
            then(message);
            return;
        }
        ++self->m_connections;
        then(std::nullopt);
    });
}

void JQWPasswordReset::finish(const Completion& completion, bool ok, std::string message) {
    MainQueue::shared().async([weak = weak_from_this(), completion, ok, message = std::move(message)] {
        // A reply that comes after the screen has gone does nothing.
        if (weak.lock() && completion) {
            completion(ok, message);
        }
    });
}

void JQWPasswordReset::getVerifyCode(std::string number, std::string areaCode, Completion completion) {
    createAndConnnectTradeProxy([self = shared_from_this(), number = std::move(number),
                                 areaCode = std::move(areaCode),
                                 completion = std::move(completion)](std::optional<std::string> failure) {
        if (failure) {
            self->finish(completion, false, std::move(*failure));
            return;
        }
        KQ_LOG_INFO("获取验证码：{}{}", areaCode, JQWLoginRules::maskedPhone(number));
        auto request = std::make_shared<ReqVerifycode>();
        request->setUser_id(number);
        request->setPhone_code(number);
        request->setArea_code(areaCode);
        request->setVerify_type(std::string(kVerifyType));
        const auto proxy = self->tradeProxy();
        std::weak_ptr<JQWPasswordReset> weak = self;
        const auto pending =
            proxy->tradeGetVerifycode(request, [weak, completion](std::shared_ptr<ResVerifycode> reply) {
                const auto alive = weak.lock();
                if (!alive || !completion) {
                    return;
                }
                if (reply && reply->result() == 1 && !reply->timeout()) {
                    completion(true, {});
                    return;
                }
                const std::string message = reply ? reply->err_msg().value_or("") : std::string();
                completion(false, message.empty() ? LocalizedString(kTextCodeFailed) : message);
            });
        if (!pending) {
            // The link dropped between the connection and the request: no completion will come.
            self->finish(completion, false, LocalizedString(kTextCodeFailed));
        }
    });
}

bool JQWPasswordReset::resetPassword(std::string number, std::string code, std::string newPassword,
                                     const std::string& confirmation, std::string areaCode,
                                     Completion completion) {
    if (newPassword != confirmation) {
        return false;
    }
    createAndConnnectTradeProxy([self = shared_from_this(), number = std::move(number),
                                 code = std::move(code), newPassword = std::move(newPassword),
                                 areaCode = std::move(areaCode), completion = std::move(completion)](
                                    std::optional<std::string> failure) mutable {
        if (failure) {
            self->finish(completion, false, std::move(*failure));
            return;
        }
        auto request = std::make_shared<KQ_reset_pwd_Req>();
        request->setUser_id(number);
        request->setPhoneNumber(number);
        request->setArea_code(areaCode);
        request->setResetPassword(std::move(newPassword));
        request->setPhoneCaptcha(code);
        request->setReset_type(std::string(kResetType));
        const auto proxy = self->tradeProxy();
        if (!proxy->isConnected()) {
            self->finish(completion, false, LocalizedString(kTextResetFailed));
            return;
        }
        std::weak_ptr<JQWPasswordReset> weak = self;
        proxy->request_reset_pwd(request, [weak, completion](std::shared_ptr<KQ_reset_pwd_Res> reply) {
            const auto alive = weak.lock();
            if (!alive || !completion) {
                return;
            }
            if (reply && reply->result() == 1) {
                completion(true, {});
                return;
            }
            const std::string message = reply ? reply->err_msg().value_or("") : std::string();
            KQ_LOG_ERROR("CMS 重置密码失败：{}", message);
            completion(false, message.empty() ? LocalizedString(kTextResetFailed) : message);
        });
    });
    return true;
}

void JQWPasswordReset::disconnect() {
    std::shared_ptr<TradeProxy> proxy;
    {
        std::lock_guard lock(m_mutex);
        proxy = m_proxy;
    }
    if (proxy) {
        proxy->disconnectServer();
    }
}

}  // namespace kq
