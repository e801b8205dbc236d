#include "features/tradelogin/core/JWX2faLogin.h"

#include "platform/Bundle.h"

namespace kq {

std::optional<std::string> JWX2faLogin::refusalOf(const std::string& password) {
    if (password.empty()) return LocalizedString(kTextEnterToken);
    return std::nullopt;
}

DoubleAuthentication::Outcome JWX2faLogin::verify(const std::shared_ptr<TradeProxy>& session,
                                                  const std::shared_ptr<UserTradeAccountInfor>& account,
                                                  const std::string& password) {
    if (const auto refusal = refusalOf(password)) return {0, refusal};
    return DoubleAuthentication::verifyLogin(session, account, password);
}

}  // namespace kq
