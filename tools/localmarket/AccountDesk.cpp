#include "localmarket/AccountDesk.h"

#include "localmarket/Wire.h"
#include "peers/FrameBuilder.h"
#include "platform/Log.h"
#include "platform/MarketClock.h"
#include "platform/TextCodec.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <iterator>

namespace kq::localmarket {

using peers::FrameBuilder;

namespace {

// Log-in message types by record: A (96 bytes, hashed password), C (64 bytes, plain password) and the service
// log-in B (256 bytes, passport id only).
constexpr int16_t kRecordATypes[] = {11017, 11051, 11052, 11019, 11038};
constexpr int16_t kRecordCTypes[] = {32006, 11050, 11039};
constexpr int16_t kServiceLoginType = 11082;
// The click-quote log-in names its account and sends no password.
constexpr int16_t kClickQuoteLoginType = 32006;
constexpr int16_t kAccountInfoTypes[] = {30009, 30060, 30096};

// Every package but the Hong Kong one for a user whose Hong Kong quotes are delayed.
std::vector<int32_t> packagesOf(const std::optional<DemoAccount>& account) {
    std::vector<int32_t> packages(std::begin(AccountDesk::kPackages), std::end(AccountDesk::kPackages));
    if (account && account->delayedHK) std::erase(packages, AccountDesk::kPackages[0]);
    if (account) packages.insert(packages.end(), account->granted.begin(), account->granted.end());
    return packages;
}

template <size_t N>
bool among(const int16_t (&types)[N], int16_t type) {
    return std::find(std::begin(types), std::end(types), type) != std::end(types);
}

std::string gbText(ByteView frame, size_t offset, size_t width) {
    const std::string raw = Wire::textAt(frame, offset, width);
    return TextCodec::decode(asBytes(raw), TextEncoding::GB18030).value_or(std::string());
}

}  // namespace

bool AccountDesk::handles(int16_t type) {
    return among(kRecordATypes, type) || among(kRecordCTypes, type) || type == kServiceLoginType ||
           type == kVerifyType || among(kAccountInfoTypes, type);
}

bool AccountDesk::isAccountQuery(int16_t type) {
    return among(kAccountInfoTypes, type);
}

std::optional<AccountDesk::Answer> AccountDesk::answer(int16_t type, ByteView frame) {
    if (among(kRecordATypes, type) || among(kRecordCTypes, type) || type == kServiceLoginType) {
        return login(type, frame);
    }
    if (type == kVerifyType) return verify(frame);
    if (among(kAccountInfoTypes, type)) return accountInfo(type, frame);
    return std::nullopt;
}

AccountDesk::Answer AccountDesk::login(int16_t type, ByteView frame) const {
    std::string name;
    bool accepted = false;
    if (type == kServiceLoginType) {
        // Record B: the passport id at 42, which is the account's name here.
        name = Wire::textAt(frame, 42, 64);
        accepted = m_accounts.find(name).has_value();
    } else if (among(kRecordATypes, type)) {
        name = gbText(frame, 24, 20);
        accepted = m_accounts.acceptsSaltedDigest(name, Wire::textAt(frame, 64, 32));
    } else {
        name = Wire::textAt(frame, 24, 20);
        accepted = type == kClickQuoteLoginType ? m_accounts.find(name).has_value()
                                                : m_accounts.acceptsPlain(name, Wire::textAt(frame, 44, 20));
    }
    const int32_t state = accepted ? kStateAccepted : kStateWrongPassword;
    if (m_logsLogins) KQ_LOG_INFO("log-in {} of \"{}\": state {}", type, name, state);
    Answer answer;
    if (type == kServiceLoginType) {
        answer.replies.push_back(FrameBuilder(11083).i32(0).i32(state).build());
    } else {
        answer.replies.push_back(FrameBuilder(10002).i32(state).build());
    }
    if (accepted) answer.loggedIn = m_accounts.find(name)->name;
    return answer;
}

AccountDesk::Answer AccountDesk::verify(ByteView frame) const {
    const int16_t passportType = Wire::int16At(frame, 40);
    const std::string passport = passportType == 0 ? gbText(frame, 42, 48) : Wire::textAt(frame, 42, 48);
    // Type 4 is a passport that was verified elsewhere and comes without a password.
    const bool accepted = passportType == 4
                              ? m_accounts.find(passport).has_value()
                              : m_accounts.acceptsDigest(passport, Wire::textAt(frame, 158, 48));
    const auto account = accepted ? m_accounts.find(passport) : std::nullopt;
    KQ_LOG_INFO("verification of \"{}\": {}", passport, accepted ? "accepted" : "refused");
    FrameBuilder reply(30066);
    reply.i32(0).fixedText(passport, 48).i32(0).fixedText(account ? account->name : std::string(), 20);
    reply.i32(accepted ? kStateAccepted : kStateWrongPassword);
    if (accepted) {
        const auto packages = packagesOf(account);
        reply.i16(static_cast<int16_t>(packages.size()));
        for (const int32_t pack : packages)
            reply.bytes(packageRecord(pack, expiryDate(), kPackageDays, false));
    } else {
        reply.i16(0);
    }
    return Answer{{reply.build()}, std::nullopt};
}

AccountDesk::Answer AccountDesk::accountInfo(int16_t type, ByteView frame) {
    const std::string passport = Wire::textAt(frame, 10, 30);
    const auto account = m_accounts.find(passport);
    const bool extended = type == 30096;
    const size_t slots = extended ? 10 : 5;
    FrameBuilder reply(static_cast<int16_t>(type + 1));
    reply.i32(m_nextSession++).fixedText(passport, 30).u8(0).u8(0);
    const auto packages = packagesOf(account);
    const size_t count = account ? packages.size() : 0;
    reply.i16(static_cast<int16_t>(count));
    for (size_t slot = 0; slot < slots; ++slot) {
        if (slot < count) {
            reply.bytes(packageRecord(packages[slot], expiryDate(), kPackageDays, extended));
        } else {
            reply.bytes(Bytes(extended ? 13 : 12, 0));
        }
    }
    KQ_LOG_INFO("account query {} of \"{}\": {} packages", type, passport, count);
    return Answer{{reply.build()}, std::nullopt};
}

Bytes AccountDesk::packageRecord(int32_t packID, int32_t expireDate, int32_t days, bool extended) {
    FrameBuilder record(0);
    record.i32(packID).i32(expireDate).i32(days);
    if (extended) record.u8(0);
    return record.body();
}

int32_t AccountDesk::expiryDate() {
    return MarketClock::today(MarketClock::now() + std::chrono::hours(24 * kPackageDays));
}

std::string AccountDesk::expiryText(bool yearFirst) {
    const int32_t date = expiryDate();
    const int year = date / 10000, month = date / 100 % 100, day = date % 100;
    return yearFirst ? fmt::format("{:04}-{:02}-{:02} 23:59:59", year, month, day)
                     : fmt::format("{:02}-{:02}-{:04} 23:59:59", day, month, year);
}

}  // namespace kq::localmarket
