#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "localmarket/DemoAccounts.h"
#include "platform/Bytes.h"

namespace kq::localmarket {

// Answers the log-in family of the market-data protocol for the demo accounts: the log-ins (10002 and 11083
// replies), the passport verification (30065 → 30066) and the account queries (30009, 30060, 30096 → 30010,
// 30061, 30097). Every account holds the real-time packages of Hong Kong, the US and the mainland, valid for
// a year from today. Frames of any other type are not its business.
class AccountDesk {
public:
    // States of the log-in and verification replies.
    static constexpr int32_t kStateAccepted = 0;
    static constexpr int32_t kStateWrongUserType = -2;
    static constexpr int32_t kStateWrongPassword = -4;
    // Hong Kong standard, US standard, the mainland package and Hong Kong's grey market, so that the demo
    // watchlist's grey-market security is quoted wherever it is listed.
    static constexpr int32_t kPackages[] = {30000, 30700, 30500, 30220};
    static constexpr int32_t kPackageDays = 365;
    // The account verification request.
    static constexpr int16_t kVerifyType = 30065;

    struct Answer {
        std::vector<Bytes> replies;
        // The account that logged in on this frame, when it did.
        std::optional<std::string> loggedIn;
    };

    // `logsLogins` false: a desk that only checks whether a log-in is its own (the admin's) and sends nothing
    // keeps its refusals out of the log, where they would read as the server's answers.
    explicit AccountDesk(DemoAccounts accounts, bool logsLogins = true)
        : m_accounts(std::move(accounts)), m_logsLogins(logsLogins) {}

    static bool handles(int16_t type);
    // The account queries: they tell what an account holds, so only a logged-in connection may ask.
    static bool isAccountQuery(int16_t type);
    // `frame` is the whole frame, head included; nothing for a type this desk does not handle.
    std::optional<Answer> answer(int16_t type, ByteView frame);

    const DemoAccounts& accounts() const { return m_accounts; }

    // The package records, yyyyMMdd `today` + a year.
    static Bytes packageRecord(int32_t packID, int32_t expireDate, int32_t days, bool extended);
    static int32_t expiryDate();
    // That day's last second as an HTTP reply writes a package's expiry: "yyyy-MM-dd HH:mm:ss" to a request
    // in simplified Chinese, "dd-MM-yyyy HH:mm:ss" (the day first) to one in traditional Chinese or English,
    // as the terminal reads it in each language.
    static std::string expiryText(bool yearFirst);

private:
    Answer login(int16_t type, ByteView frame) const;
    Answer verify(ByteView frame) const;
    Answer accountInfo(int16_t type, ByteView frame);

    const DemoAccounts m_accounts;
    const bool m_logsLogins;
    std::atomic<int32_t> m_nextSession{7100};
};

}  // namespace kq::localmarket
