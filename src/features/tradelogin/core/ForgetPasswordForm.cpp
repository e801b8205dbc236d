/*
 * Checks a broker's reset form, builds its request and sends it over a link that belongs to the
 * form. submit builds the request first, then has createAndConnnectTradeProxy bring the link up,
 * and sends from that callback. The link and the closed flag are shared between callers and
 * callbacks under m_mutex: currentProxy makes the link on first need, and close takes it away for
 * good. Pending callbacks hold the form by shared_ptr, so it outlives an attempt still under way.
 */
#include "features/tradelogin/core/ForgetPasswordForm.h"

#include "foundation/ServerHost.h"
#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/KQ_reset_pwd_Req.h"
#include "trade/messages/KQ_reset_pwd_Res.h"

namespace kq {

namespace {

constexpr std::string_view kLinkSuffix = "#reset";

}  // namespace

// The match is exact and case-sensitive; a code not listed has no form of its own.
std::optional<ForgetPasswordForm::Kind> ForgetPasswordForm::kindOfOrg(std::string_view org) {
    if (org == "KJQ") return Kind::KJQ;
    if (org == "QVB") return Kind::QVB;
    if (org == "QJV") return Kind::QJV;
    if (org == "WJX") return Kind::WJX;
    if (org == "ZQK") return Kind::ZQK;
    return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> ForgetPasswordForm::verifyDic() {
    return {{LocalizedString("大陆身份证"), "CNID"},
            {LocalizedString("护照"), "PASSPORT"},
            {LocalizedString("商业登记号码"), "BR"},
            {LocalizedString("公司注册证书号码"), "CI"},
            {LocalizedString("香港身份证"), "HKID"}};
}

std::optional<std::string> ForgetPasswordForm::refusalOf(Kind kind, const Input& input) {
    switch (kind) {
    case Kind::KJQ:
        if (input.account.empty()) return LocalizedString("请输入需要重置的登录户口！");
        if (input.idNumber.empty()) return LocalizedString("认证编号不能为空！");
        if (input.birth.empty()) return LocalizedString("请输入出生日期信息！");
        if (input.email.empty()) return LocalizedString("请输入邮箱！");
        return std::nullopt;
    case Kind::QVB:
    // One prompt stands for both fields here, so it doesn't tell which of them is empty.
    case Kind::WJX:
        if (input.account.empty() || input.idNumber.empty()) return LocalizedString(kTextFillIn);
        return std::nullopt;
    case Kind::QJV:
        if (input.account.empty() || input.email.empty()) return LocalizedString(kTextFillIn);
        return std::nullopt;
    case Kind::ZQK:
        return std::nullopt;
    }
    return std::nullopt;
}

std::shared_ptr<KQ_reset_pwd_Req> ForgetPasswordForm::requestOf(Kind kind, const Input& input) {
    auto request = std::make_shared<KQ_reset_pwd_Req>();
    request->setMsgnum(kRequestNumber);
    request->setUser_id(input.account);
    switch (kind) {
    case Kind::KJQ: {
        std::string code;
        // The type is found by its shown name, so verifyType has to be a name verifyDic() gives in
        // the current interface language; with another text the code stays empty.
        for (const auto& [name, itsCode] : verifyDic()) {
            if (name == input.verifyType) code = itsCode;
        }
        request->setVerify_key(code);
        request->setVerify_num(input.idNumber);
        request->setDate_of_birth(input.birth);
        request->setEmail(input.email);
        break;
    }
    case Kind::QVB:
    case Kind::WJX:
        // For these brokers the key is the ID number itself; for KJQ the key is the document
        // type's code and the number goes into verify_num.
        request->setVerify_key(input.idNumber);
        break;
    case Kind::QJV:
        request->setVerify_key(input.idNumber);
        request->setEmail(input.email);
        break;
    case Kind::ZQK:
        return nullptr;
    }
    return request;
}

std::string ForgetPasswordForm::formatBirth(std::string text, size_t& birthRange, bool& leaveFocus) {
    leaveFocus = false;
    const size_t length = text.size();
    if (length > birthRange) {
        // Length 5 or 8 means the first digit after the year or the month was just typed: "19900"
        // becomes "1990-0", and "1990-010" becomes "1990-01-0".
        if (length == 5 || length == 8) text.insert(length - 1, "-");
        if (text.size() >= 10) {
            // Longer input, such as a pasted text, is cut to the ten characters of "1990-01-01".
            text.resize(10);
            leaveFocus = true;
        }
        // The length is stored with the dash counted in. Were 5 stored for "1990-0", deleting its
        // last digit would give length 5 again and not be seen as a deletion.
        birthRange = text.size();
    } else if (length < birthRange) {
        // The dash goes together with the digit after it: "1990-0" loses its 0, arrives as "1990-"
        // and becomes "1990", ready for the next digit to bring the dash back.
        if ((length == 5 || length == 8) && !text.empty()) text.pop_back();
        birthRange = text.size();
    }
    return text;
}

std::string ForgetPasswordForm::linkOrgOf(std::string_view org) {
    // "KJQ" becomes "KJQ#reset", a code that differs from the broker's own.
    return std::string(org) + std::string(kLinkSuffix);
}

std::shared_ptr<ForgetPasswordForm> ForgetPasswordForm::create(std::string org,
                                                               std::shared_ptr<ServerHost> site) {
    // std::make_shared can't reach the private constructor, hence the plain new. The form must be
    // owned by a shared_ptr, since submit calls shared_from_this().
    return std::shared_ptr<ForgetPasswordForm>(new ForgetPasswordForm(std::move(org), std::move(site)));
}

ForgetPasswordForm::ForgetPasswordForm(std::string org, std::shared_ptr<ServerHost> site)
    : m_org(std::move(org)), m_serverHost(std::move(site)) {}

ForgetPasswordForm::~ForgetPasswordForm() {
    // Harmless after an earlier close(): the link pointer is empty by then, so nothing is
    // disconnected twice.
    close();
}

std::shared_ptr<TradeProxy> ForgetPasswordForm::tradeProxy() const {
    std::lock_guard lock(m_mutex);
    return m_tradeProxy;
}

std::shared_ptr<TradeProxy> ForgetPasswordForm::currentProxy() {
    std::lock_guard lock(m_mutex);
    // Test and creation share one lock, so two callers can't make two links, and a closed form
    // doesn't get a new one.
    if (m_closed) return nullptr;
    if (!m_tradeProxy) m_tradeProxy = TradeProxy::create(linkOrgOf(m_org));
    return m_tradeProxy;
}

void ForgetPasswordForm::close() {
    std::shared_ptr<TradeProxy> proxy;
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
        // The link is moved out under the lock but disconnected after it is released: std::mutex
        // isn't recursive, so a callback run by the disconnect that locked m_mutex would otherwise
        // block.
        proxy = std::move(m_tradeProxy);
    }
    if (proxy) proxy->disconnectServer();
}

void ForgetPasswordForm::createAndConnnectTradeProxy(std::function<void(std::optional<std::string>)> then) {
    const auto proxy = currentProxy();
    // A null link means the form is closed; this case shares its text with that of no server
    // chosen.
    if (!proxy) return then(LocalizedString(kTextNoServer));
    if (proxy->isConnected()) return then(std::nullopt);
    if (!m_serverHost) return then(LocalizedString(kTextNoServer));
    // The callback holds the link itself because close() empties m_tradeProxy, and the link must
    // still be reachable to be ended.
    proxy->connectToHostAsync(*m_serverHost, [self = shared_from_this(), proxy, then = std::move(then)](
                                                 bool connected, const std::string& message) {
        bool closed = false;
        {
            std::lock_guard lock(self->m_mutex);
            closed = self->m_closed;
        }
        // Closed while it connected: the link made for it ends here.
        if (closed) proxy->disconnectServer();
        if (!connected) return then(message.empty() ? LocalizedString(kTextResetFailed) : message);
        then(std::nullopt);
    });
}

void ForgetPasswordForm::submit(Kind kind, const Input& input, std::function<void(Result)> done) {
    // Built before connecting, as `input` is only a reference and the callback may run after
    // submit has returned.
    auto request = requestOf(kind, input);
    if (!request) return;
    createAndConnnectTradeProxy([self = shared_from_this(), request,
                                 done = std::move(done)](std::optional<std::string> failure) mutable {
        if (failure) {
            // The failure may come on the caller's thread or from the connect callback; the queue
            // brings both to the main thread.
            MainQueue::shared().async([done = std::move(done), message = *failure] {
                done({Result::Kind::NoLink, message});
            });
            return;
        }
        const auto proxy = self->tradeProxy();
        // A form closed while connecting ends up here as well: the connect may have succeeded, but
        // close() has emptied the pointer.
        if (!proxy || !proxy->isConnected()) {
            // A link that went down answers nothing: the form hears it now, not never.
            MainQueue::shared().async([done = std::move(done)] {
                done({Result::Kind::NoLink, LocalizedString(TradeProxy::kTextLinkLost)});
            });
            return;
        }
        // Holding the form until the reply comes keeps its destructor, which ends the link, from
        // running in the meantime.
        proxy->request_reset_pwd(
            request, [self, done = std::move(done)](std::shared_ptr<KQ_reset_pwd_Res> reply) {
                if (reply && reply->result() == 1) {
                    done({Result::Kind::Reset, LocalizedString(kTextReset)});
                    return;
                }
                const std::string message = reply ? reply->err_msg().value_or("") : std::string();
                KQ_LOG_ERROR("CMS 重置密码失败：{}", message);
                done({Result::Kind::Refused, message.empty() ? LocalizedString(kTextResetFailed) : message});
            });
    });
}

}  // namespace kq
