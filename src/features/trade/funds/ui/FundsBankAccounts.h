#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "features/trade/funds/core/FundsSession.h"

class QObject;

namespace kq {

class KQBankAccount;

// Asks the broker for the client's registered bank accounts. The reply is taken only for its own request and
// while the broker is still current: `onRows` gets the rows of a good one, a refused one shows the broker's
// message (or "请求银行列表失败"); `after` runs after either. Nothing runs once `owner` is gone.
using BankRows = std::vector<std::shared_ptr<KQBankAccount>>;
void requestBankAccounts(QObject* owner, FundsSession& session, const FundsSession::Ready& ready,
                         std::string business, std::string type,
                         std::function<void(const BankRows& rows, bool depositBusiness)> onRows,
                         std::function<void()> after);

}  // namespace kq
