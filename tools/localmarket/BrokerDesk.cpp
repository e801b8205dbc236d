/*
 * Runs the local broker's trading desk: it answers the terminal's XML requests over the trade
 * link, pushes order, fill, holding and cash changes, and serves the broker's configuration over
 * HTTP. A request enters at answer(), which handles logins and password changes itself and passes
 * the rest to accountRequest() once accountOf() has matched the session to its account. Orders and
 * balances live in the book, while this class keeps the sessions, the active session of an account
 * and the last logins under m_mutex. Changes to orders, whether asked for or caused by a market
 * trade, go out through pushChange(). start() must succeed before the link answers.
 */
#include "localmarket/BrokerDesk.h"

#include "localmarket/AccountDesk.h"
#include "localmarket/ApiAnswer.h"
#include "localmarket/BrokerDocuments.h"
#include "localmarket/BrokerIpoOrgs.h"
#include "localmarket/BrokerIpoPages.h"
#include "localmarket/BrokerLogo.h"
#include "localmarket/BrokerMoney.h"
#include "localmarket/JqwPhoneDesk.h"
#include "localmarket/TokenBrokerDesk.h"
#include "localmarket/WebPages.h"
#include "peers/HttpApiPeer.h"
#include "peers/HttpTestServer.h"
#include "platform/AtomicFile.h"
#include "platform/Crypto.h"
#include "platform/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <functional>

namespace kq::localmarket {

using peers::TradeServerPeer;
using peers::TradeXmlElement;
using Element = TradeXmlElement;
using Route = BrokerSettings::LoginRoute;

namespace {

// The brokers whose logos the local market serves: the local broker and the other editions it serves.
std::array<std::string_view, 3> logoOrgs(const BrokerSettings& settings) {
    // The first view points into the settings' own string, so the settings must outlive the array.
    return {std::string_view(settings.org), JqwPhoneDesk::kOrg, TokenBrokerDesk::kOrg};
}

constexpr const char* kTerminal = "PC";
// Where the broker says it sent a code, masked as a back office shows it.
constexpr const char* kMobileAddress = "+852 9***1234";
constexpr const char* kEmailAddress = "d***o@example.com";

// Shared by verifycode() and changePassword(), which both need a session whose password check has
// passed but not a completed login.
const BrokerWords kLogInFirst{"请先以交易账户和密码登录",
                              "Please log in with the trading account and password first"};
const BrokerWords kWrongTradePassword{"交易密码错误", "Wrong trading password"};

// Writes two lowercase digits a byte, high half first, so 16 bytes give a text of 32 characters
// and the byte 0x0f gives "0f".
std::string randomHex(size_t bytes) {
    const auto random = Crypto::randomBytes(bytes);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const uint8_t byte : random.value_or(Bytes(bytes, 0))) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

// A stop-loss order's trigger, which the order keeps after it has become a limit order; empty for others.
// A price of the order's market as the broker's lists write it: Hong Kong's with the three decimals of its
// price steps ("5.130"), as the terminal shows them beside one another.
std::string listedPrice(const BrokerBook::Order& order, int64_t units) {
    // Prices are whole units of BrokerMoney, and the market decides just the number of decimals
    // written. Orders outside Hong Kong are listed with two.
    return BrokerMoney::format(units, order.marketCode == "HKG" ? 3 : 2);
}

std::string stopPriceText(const BrokerBook::Order& order) {
    // A trigger of zero means the order has none, and the row then carries an empty text rather
    // than "0.000".
    return order.stopPrice > 0 ? listedPrice(order, order.stopPrice) : std::string();
}

}  // namespace

// The settings parameter is moved from here, so the book, the funds desk and the link are all set
// up from m_settings. Nothing is read from the disk and nothing listens yet: that is left to
// start().
BrokerDesk::BrokerDesk(const SecurityUniverse& universe, BrokerSettings settings,
                       std::filesystem::path dataDir)
    : m_universe(universe),
      m_settings(std::move(settings)),
      m_dataDir(std::move(dataDir)),
      m_book(universe, m_settings),
      m_funds(std::make_unique<BrokerFundsDesk>(m_book, m_settings)),
      m_notices(std::make_unique<CashNoticeDesk>(m_settings.org)) {
    TradeServerPeer::Settings link;
    link.port = m_settings.port;
    link.heartbeatPeriod = std::chrono::seconds(m_settings.heartbeatSeconds);
    // The key file lies in the data directory beside the book. The modulus and exponent that
    // readyText() prints are asked of the peer that was given this file.
    link.keyFile = (m_dataDir / kKeyFileName).string();
    link.maxFrameLength = m_settings.maxFrameBytes;
    m_peer = std::make_unique<TradeServerPeer>(link);
}

// The link's handlers capture this desk, so the peer is stopped before the members they use are
// destroyed.
BrokerDesk::~BrokerDesk() {
    stop();
}

// A password can change in two places, changePassword() here and the funds desk, and both get the
// same callback. It is copied first and moved second: the other way round would leave the desk
// with an emptied one.
void BrokerDesk::setPasswordChanged(PasswordChanged changed) {
    m_passwordChanged = changed;
    m_funds->setPasswordReset(std::move(changed));
}

// The book, the applications and the last logins are read before the link starts, so no request is
// answered from a half-loaded state. A failed step ends the start with false and its reason in the
// error text.
bool BrokerDesk::start(std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(m_dataDir, ec);
    if (!m_book.keepIn(m_dataDir / kBookFileName, error)) return false;
    if (!m_funds->keepIn(m_dataDir / kIpoApplicationsFileName, error)) return false;
    if (!readLastLogins(error)) return false;
    // A fault text that parseFault() cannot read is passed over and does not stop the start.
    for (const auto& text : m_settings.faults) {
        if (const auto fault = TradeServerPeer::parseFault(text)) m_peer->addFault(*fault);
    }
    // Both handlers are set before the peer starts, so the first connection already finds them.
    m_peer->setRequestHandler(
        [this](SessionId session, const Element& request) { return answer(session, request); });
    m_peer->setCloseHandler([this](SessionId session) { closed(session); });
    if (!m_peer->start(error)) return false;
    if (!m_notices->startFtp((m_dataDir / "notice-ftp").string(), 0, error)) return false;
    KQ_LOG_INFO("local broker {} listening on 127.0.0.1:{}", m_settings.org, m_peer->port());
    return true;
}

// Either part may be null here, so a desk can be stopped whatever it holds; the link goes first
// and the notice files after it.
void BrokerDesk::stop() {
    if (m_peer) m_peer->stop();
    if (m_notices) m_notices->stopFtp();
}

std::string BrokerDesk::readyText() const {
    // One KEY=value pair a line. The port, modulus and exponent are asked of the peer rather than
    // taken from the settings, so the text describes the link as it is.
    return "KQ_LOCALMARKET_BROKER_ORG=" + m_settings.org + "\n" +
           "KQ_LOCALMARKET_BROKER_PORT=" + std::to_string(m_peer->port()) + "\n" +
           "KQ_LOCALMARKET_BROKER_MODULUS=" + m_peer->modulusHex() + "\n" +
           "KQ_LOCALMARKET_BROKER_EXPONENT=" + m_peer->exponentHex() + "\n" +
           "KQ_LOCALMARKET_BROKER_ACCOUNT=" + m_settings.account + "\n" + m_notices->readyText();
}

// ---- the link ----

std::optional<Element> BrokerDesk::answer(SessionId session, const Element& request) {
    // The order of these tests matters. Login, code, password change and logout must work for a
    // session that is not logged in, so they come before the account check; what follows
    // accountOf() may rely on a valid account.
    const std::string& root = request.name;
    // login() sees the request as mapLogin() hands it back, so the account, password and code it
    // reads are those of the mapped request.
    if (root == "login") return login(session, JqwPhoneDesk::mapLogin(request, m_settings));
    if (root == "verifycode") {
        // The phone desk is asked first and without the session; a request it leaves alone is
        // taken as a code for a login already begun on this connection.
        if (auto phone = JqwPhoneDesk::verifycode(request)) return phone;
        return verifycode(session, request);
    }
    if (root == "change_password") return changePassword(session, request);
    if (root == "logout") return logout(session, request);
    // Some requests of the funds desk are answered without a session, so it gets its chance before
    // accountOf() would refuse them.
    if (auto early = m_funds->answerBeforeLogin(request)) return early;
    const bool english = speaksEnglish(session);
    BrokerWords error;
    const std::string account = accountOf(session, request, &error);
    // An empty account is the sign of a refusal, and the error then holds its words in both
    // languages.
    if (account.empty()) return brokerReply(request, "0", error.in(english));
    return accountRequest(account, request, english);
}

// A session that is unknown, because it never logged in or was kicked off, is answered in Chinese.
// The lock is taken here, so a caller must not hold m_mutex.
bool BrokerDesk::speaksEnglish(SessionId session) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_sessions.find(session);
    return it != m_sessions.end() && it->second.english;
}

// Checks in turn that the session is logged in, that the request carries the token of its latest
// login, and that the account it names is the one logged in. The first check that fails decides
// the error, and the empty text returned tells the caller to stop.
std::string BrokerDesk::accountOf(SessionId session, const Element& request, BrokerWords* error) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_sessions.find(session);
    if (it == m_sessions.end() || !it->second.loggedIn) {
        *error = {"请先登录交易账户", "Please log in to the trading account first"};
        return {};
    }
    if (request.childText("session") != it->second.token) {
        *error = {"会话已失效，请重新登录", "The session has expired, please log in again"};
        return {};
    }
    // The account is compared only if the request names one. A request without user_id is taken to
    // mean the account of the session.
    if (request.child("user_id") && request.childText("user_id") != it->second.account) {
        *error = {"交易账户与登录账户不符", "The trading account is not the one logged in"};
        return {};
    }
    return it->second.account;
}

// A login may take several requests on one session. Each passes the password check again, gets a
// fresh token, and then meets the extra step of the account's route: a code, a token code or a
// password change. Refusals after the password check still carry the token, and the session
// already knows its account, so the terminal can ask for a code or change the password next.
// completeLogin() is what makes the session usable for trading.
Element BrokerDesk::login(SessionId session, const Element& request) {
    const std::string account = request.childText("user_id");
    // The login names the terminal's language: a login in English is answered in English.
    const bool english = request.childText("language") == "ENG";
    const auto say = [english](const char* chinese, const char* inEnglish) {
        return std::string(english ? inEnglish : chinese);
    };
    // The password is checked before the session is touched, so a wrong one changes neither the
    // token nor the account the session holds.
    if (!m_book.checkPassword(account, request.childText("password"))) {
        KQ_LOG_INFO("local broker: login of \"{}\" refused", account);
        return brokerReply(request, "-1", say("交易账户或密码错误", "Wrong trading account or password"));
    }
    // An account without a route of its own logs in with the password alone.
    const Route route = m_book.route(account).value_or(Route::Plain);
    const std::string code = extraValue(request, "opt_code");
    std::string token = randomHex(16);
    std::string serial;
    std::chrono::system_clock::time_point sentAt;
    {
        std::lock_guard lock(m_mutex);
        auto& state = m_sessions[session];
        // The serial number and sending time belong to the step before this request. They are
        // copied out under the lock and left in place, so a mistyped code can be tried again until
        // the time is up.
        serial = state.serial;
        sentAt = state.codeSentAt;
        state.account = account;
        state.token = token;
        // A new login on the same session withdraws the earlier one until its own steps are
        // passed. Without this a session could go on trading for an account whose code was still
        // missing.
        state.loggedIn = false;
        state.awaitsPassword = false;
        state.english = english;
    }
    const auto [today, clockTime] = BrokerBook::chinaNow();
    Element document = brokerReply(request, "1", "");
    document.add("session", token);
    // Turns the prepared acceptance into a refusal in place, which keeps the token and whatever
    // fields a route has added. The elements result and err_msg must already exist in the
    // document, as brokerReply() is expected to put them there.
    const auto refuse = [&](const std::string& result, const std::string& message) {
        document.child("result")->text = result;
        document.child("err_msg")->text = message;
        return document;
    };
    // The comparison is strict, so with a limit of 60 seconds a code entered at exactly 60 still
    // holds and one entered later does not. The time is the one copied at the top of this login.
    const auto expired = [&](int seconds) { return now() - sentAt > std::chrono::seconds(seconds); };
    // Two requests make up this route. The first has no code and starts the clock; the second
    // brings the code and is measured against that start. A login without a code begins the period
    // anew.
    if (route == Route::TwoFactor) {
        if (code.empty()) {
            document.add("verifycode_timeout", std::to_string(m_settings.smsCodeSeconds))
                .add("verifycode_adderss", kMobileAddress);
            std::lock_guard lock(m_mutex);
            m_sessions[session].codeSentAt = now();
            return refuse("VARO_110_00004", say("请输入双重认证验证码", "Enter the two-factor code"));
        }
        if (code != m_settings.otpCode) return refuse("VARO_110_00005", say("验证码错误", "Wrong code"));
        if (expired(m_settings.smsCodeSeconds))
            return refuse("VARO_110_00005",
                          say("验证码已过期，请重新登录", "The code has expired, please log in again"));
    }
    // Three requests make up this route. A login without a code lists the ways of sending,
    // verifycode() then notes the time and a serial number, and a second login brings the code
    // with that number. The clock therefore starts at verifycode() and not here.
    if (route == Route::TwoFactorSent) {
        if (code.empty()) {
            Element devices{"device_2fa"};
            devices.add(Element{"row", {{"send_way", "S"}, {"verifycode_adderss", kMobileAddress}}});
            devices.add(Element{"row", {{"send_way", "E"}, {"verifycode_adderss", kEmailAddress}}});
            document.add(std::move(devices))
                .add("interval_time", std::to_string(m_settings.channelCodeSeconds));
            return refuse("VARO_110_00009", say("请选择接收验证码的方式", "Choose how to receive the code"));
        }
        // The serial number ties the code to the latest sending. An empty one means verifycode()
        // was never asked on this session, and it is refused by itself because a request without a
        // number could otherwise match it.
        if (code != m_settings.otpCode || serial.empty() || extraValue(request, "sms_serialno") != serial) {
            return refuse("VARO_110_00005", say("验证码错误", "Wrong code"));
        }
        if (expired(m_settings.channelCodeSeconds))
            return refuse("VARO_110_00005",
                          say("验证码已过期，请重新获取", "The code has expired, please get a new one"));
    }
    if (route == Route::Token) {
        if (code.empty()) return refuse("VARO_110_00006", say("请输入保安编码", "Enter the security code"));
        // The expected code follows from the clock, so nothing is kept for this route. The code of
        // the step before is compared merely to choose the message: it is refused as well.
        if (code != tokenCodeAt(now())) {
            return refuse("VARO_110_00005", code == tokenCodeAt(now() - kTokenStep)
                                                ? say("保安编码已过期", "The security code has expired")
                                                : say("保安编码错误", "Wrong security code"));
        }
    }
    // Reached once the route's code, if it has one, was accepted. The mark awaitsPassword lets
    // changePassword() finish this login without a further login request.
    if (m_book.needsPasswordStep(account)) {
        {
            std::lock_guard lock(m_mutex);
            m_sessions[session].awaitsPassword = true;
        }
        // The first-login and no-password routes stop here with the session not logged in, so
        // trading requests are refused until changePassword() succeeds.
        if (route == Route::ForcedChange)
            return refuse("VARO_000_00001", say("首次登录，请先修改交易密码",
                                                "First login: please change the trading password"));
        if (route == Route::SetPassword)
            return refuse("VARO_000_00007", say("请先设置交易密码", "Please set a trading password first"));
        // The password still holds until the date: the terminal may go on trading over this session.
        completeLogin(session, account);
        // Result "2" goes out for a session that is logged in. completeLogin() has also cleared
        // awaitsPassword, so a later password change does not complete the login a second time.
        document.add("pwd_expiry_date", today);
        return refuse(
            "2", say("交易密码已到期，请修改交易密码", "The trading password has expired, please change it"));
    }

    // Called without holding m_mutex, which both this and takeLastLogin() lock for themselves.
    completeLogin(session, account);
    // The reply names the account's login before this one.
    const std::string lastLogin = takeLastLogin(account, today + " " + clockTime, today);
    document.add("user_name", say("演示用户", "Demo User"))
        .add("account_type", "1")
        .add("default_account", account)
        .add("Market_Account", account)
        .add("Market_AccountType", "1")
        .add("pwd_expiry_date", "")
        .add("last_login_time", lastLogin)
        .add("last_ip", "127.0.0.1")
        .add("last_status", "1")
        .add("last_2fa_device", "KQ Terminal")
        .add("last_2fa_time", "")
        .add("token", randomHex(16))
        .add("other_no", "B" + account)
        .add("ssm_session", "")
        .add("eipo_url", "");
    return document;
}

// A missing file is a broker that has had no login yet and counts as success. The file must hold
// one object that maps an account to a time text; anything else fails the start.
bool BrokerDesk::readLastLogins(std::string* error) {
    const auto file = m_dataDir / kLastLoginsFileName;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;
    const auto bytes = AtomicFile::readAll(file);
    // Parsing with exceptions off gives a discarded value for broken text, and an unreadable file
    // gives null. Neither is an object, so one test below covers both.
    const auto kept = bytes ? nlohmann::json::parse(asText(*bytes), nullptr, false) : nlohmann::json();
    std::map<std::string, std::string> logins;
    // The object test comes first and guards the second. An empty object passes, since there is no
    // entry to contradict it.
    const bool readable = kept.is_object() && std::all_of(kept.begin(), kept.end(),
                                                          [](const auto& time) { return time.is_string(); });
    if (!readable) {
        // Left as it is: logins that cannot be read are not written over.
        *error = "the broker's last logins " + file.string() + " cannot be read";
        return false;
    }
    for (const auto& [account, time] : kept.items())
        logins[account] = time.template get<std::string>();
    // The logins are gathered in a map of their own and moved in whole, so a failure above leaves
    // m_lastLogins as it was.
    std::lock_guard lock(m_mutex);
    m_lastLogins = std::move(logins);
    return true;
}

// Gives back the account's previous login and puts this one in its place. The file is written
// while the lock is held, so two logins at once cannot leave the older state on disk. A failed
// write is logged and the login goes on.
std::string BrokerDesk::takeLastLogin(const std::string& account, const std::string& now,
                                      const std::string& today) {
    std::lock_guard lock(m_mutex);
    auto& kept = m_lastLogins[account];
    // The text is copied before the entry is overwritten, since kept refers to the map's own
    // string. An account without an entry gets a time made up by earlierLogin() instead of an
    // empty field.
    std::string last = kept.empty() ? earlierLogin(account, today) : kept;
    kept = now;
    Error failure;
    const std::string text = nlohmann::json(m_lastLogins).dump();
    if (!AtomicFile::write(m_dataDir / kLastLoginsFileName, asBytes(text), &failure)) {
        KQ_LOG_ERROR("the local broker's last logins could not be kept: {}", failure.description);
    }
    return last;
}

// Marks the session as logged in and makes it the account's active one, the one pushes go to. An
// account has one active session: a login from another ends the earlier one. A repeated login on
// the same session kicks nobody.
void BrokerDesk::completeLogin(SessionId session, const std::string& account) {
    std::optional<SessionId> kicked;
    bool kickedEnglish = false;
    {
        std::lock_guard lock(m_mutex);
        m_sessions[session].loggedIn = true;
        m_sessions[session].awaitsPassword = false;
        const auto active = m_active.find(account);
        if (active != m_active.end() && active->second != session) {
            kicked = active->second;
            const auto gone = m_sessions.find(active->second);
            // The language is read before the entry is erased, so the farewell is in the language
            // of the session that is leaving.
            kickedEnglish = gone != m_sessions.end() && gone->second.english;
            // With its entry gone, a request still on its way from the old session is refused by
            // accountOf(), even before the connection is cut.
            m_sessions.erase(active->second);
        }
        m_active[account] = session;
    }
    if (kicked) {
        // The kick comes after the lock is released, because closed(), the peer's close handler,
        // locks m_mutex too.
        m_peer->kickOff(*kicked, kickedEnglish
                                     ? "Your trading account has logged in elsewhere; this connection "
                                       "has ended"
                                     : "您的交易账户已在另一处登录，本次连接已断开");
    }
    KQ_LOG_INFO("local broker: account \"{}\" logged in", account);
}

Element BrokerDesk::verifycode(SessionId session, const Element& request) {
    // Three random bytes make a number from 0 to 16777215, below the divisor, so the serial number
    // lies between 10000000 and 26777215. It always has eight digits and no leading zero.
    std::string serial = std::to_string(10000000 + std::stoul(randomHex(3), nullptr, 16) % 90000000);
    std::string account;
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_sessions.find(session);
        // The account is set once a password was accepted on this session, so a code cannot be
        // asked for before that or for another account.
        if (it == m_sessions.end() || it->second.account.empty() ||
            request.childText("user_id") != it->second.account) {
            return brokerReply(request, "0", kLogInFirst.in(it != m_sessions.end() && it->second.english));
        }
        // A new request replaces the serial number and starts the time again, so an answer that
        // quotes an earlier number no longer passes on the route that checks it.
        it->second.serial = serial;
        it->second.codeSentAt = now();
        account = it->second.account;
    }
    // The time told to the terminal is the limit login() measures for the same route; the two
    // choices must stay in step.
    const int seconds = m_book.route(account) == Route::TwoFactorSent ? m_settings.channelCodeSeconds
                                                                      : m_settings.smsCodeSeconds;
    const std::string way = extraValue(request, "send_way");
    std::string address = extraValue(request, "verifycode_adderss");
    // Without an address in the request the mail address stands for way "E" and the phone for any
    // other value, an empty one included.
    if (address.empty()) address = way == "E" ? kEmailAddress : kMobileAddress;
    Element document = brokerReply(request, "1", "");
    document.add("verify_adderss", (way == "E" ? "邮箱 " : "手机 ") + address)
        .add("verifycode_adderss", address)
        .add("interval_time", std::to_string(seconds))
        .add("sms_serialno", serial);
    return document;
}

// Works for a session that is logged in and for one stopped at the password step, since both carry
// an account. State is copied out under the lock and the lock released, because speaksEnglish()
// and completeLogin() take it again.
Element BrokerDesk::changePassword(SessionId session, const Element& request) {
    std::string account;
    bool awaitsPassword = false;
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_sessions.find(session);
        if (it != m_sessions.end()) {
            account = it->second.account;
            awaitsPassword = it->second.awaitsPassword;
        }
    }
    // A phone login's change names the phone, as the client knows the account by it.
    const std::string user = request.childText("user_id");
    const bool english = speaksEnglish(session);
    // The name must lead to the session's own account, either directly or as a phone number that
    // the settings assign to it. The empty account is tested first, so a number that belongs to
    // nobody cannot match a session without an account.
    if (account.empty() || (user != account && JqwPhoneDesk::accountOfPhone(user, m_settings) != account)) {
        return brokerReply(request, "0", kLogInFirst.in(english));
    }
    BrokerWords error;
    // The book decides whether the change is allowed and puts its reason in the error. Nothing
    // after this runs on a refusal, so the login stays incomplete and no other server is told.
    if (!m_book.changePassword(account, request.childText("password"), request.childText("new_password"),
                               &error)) {
        return brokerReply(request, "0", error.in(english));
    }
    KQ_LOG_INFO("local broker: trade password of \"{}\" changed", account);
    // The password step was all its login lacked: the terminal goes on over this session as logged in.
    if (awaitsPassword) completeLogin(session, account);
    // The other servers' logins follow the login password, which a trade password of its own leaves alone.
    if (m_passwordChanged && !m_book.keepsTradePasswordApart(account))
        m_passwordChanged(account, request.childText("new_password"));
    return brokerReply(request, "1", "");
}

// The session keeps its entry, language included, but accountOf() refuses it from now on. The
// answer is a success even for a session that was not logged in.
Element BrokerDesk::logout(SessionId session, const Element& request) {
    std::lock_guard lock(m_mutex);
    const auto it = m_sessions.find(session);
    if (it != m_sessions.end()) {
        const auto active = m_active.find(it->second.account);
        // The active entry is removed only if it is this session's. After a login elsewhere it
        // names the newer session, which must go on receiving pushes.
        if (active != m_active.end() && active->second == session) m_active.erase(active);
        it->second.loggedIn = false;
    }
    return brokerReply(request, "1", "");
}

// Called by the link when a connection ends. A session that completeLogin() kicked off has no
// entry left and returns early, so its closing does not disturb the session that took over the
// account.
void BrokerDesk::closed(SessionId session) {
    std::lock_guard lock(m_mutex);
    const auto it = m_sessions.find(session);
    if (it == m_sessions.end()) return;
    const auto active = m_active.find(it->second.account);
    if (active != m_active.end() && active->second == session) m_active.erase(active);
    m_sessions.erase(it);
}

Element BrokerDesk::accountRequest(const std::string& account, const Element& request, bool english) {
    // The account comes from accountOf() and not from the request, so the branches below need not
    // check it again.
    const std::string& root = request.name;
    // The common frame of the three requests that change orders: check the password, act on the
    // book, push the change, then build the reply. The pushes are handed to the peer before the
    // reply is returned, and a refused password leaves the book untouched.
    const auto guarded = [&](auto&& act) {
        // Orders, changes and cancellations carry the trade password.
        if (!m_book.checkRequestPassword(account, request.childText("password")))
            return brokerReply(request, "0", kWrongTradePassword.in(english));
        const BrokerBook::Outcome outcome = act();
        if (outcome.change) pushChange(*outcome.change);
        return brokerReply(request, outcome.ok ? "1" : "0", outcome.error.in(english));
    };
    if (root == "place_order") {
        std::string placed;
        Element reply = guarded([&] {
            auto outcome = m_book.place(account, request.childText("market_code"),
                                        request.childText("stock_code"), request.childText("order_side"),
                                        request.childText("order_price"), request.childText("order_qty"),
                                        request.childText("trade_type"), extraValue(request, "option_price"));
            // The frame returns just the reply, so the new order's number is carried out through
            // this variable. It stays empty when the password or the order is refused, and the
            // reply then names no order.
            if (outcome.ok && outcome.change) placed = outcome.change->order.orderId;
            return outcome;
        });
        // The acceptance names the new order, as back offices that number orders at once do.
        if (!placed.empty()) reply.add("order_id", placed);
        return reply;
    }
    if (root == "modify_order") {
        return guarded([&] {
            return m_book.modify(account, request.childText("order_id"), request.childText("order_price"),
                                 request.childText("order_qty"));
        });
    }
    if (root == "cancel_order") {
        return guarded([&] { return m_book.cancel(account, request.childText("order_id")); });
    }
    if (root == "today_order") return orderList(account);
    if (root == "today_trade") {
        // Today stands for both ends of the period, so tradeList() yields a single day.
        const auto [today, now] = BrokerBook::chinaNow();
        return tradeList("today_trade_response", account, extraValue(request, "oredr_id"), today, today);
    }
    if (root == "history_order") {
        return historyOrders(account, request.childText("begin_date"), request.childText("end_date"));
    }
    if (root == "history_trade") {
        return tradeList("history_trade_response", account, extraValue(request, "oredr_id"),
                         request.childText("begin_date"), request.childText("end_date"));
    }
    if (root == "holding_stock") return holdings(account);
    if (root == "cash") return cashReply(account);
    if (root == "currency") return currencies(account);
    if (root == "query_dd") return rates();
    if (root == "max_buy") return maxBuy(account, request, english);
    if (root == "order_reference") return orderFee(request, english);
    // Only this one type is taken here. Other query_ex requests go on down to the notices and the
    // funds desk.
    if (root == "query_ex" && request.childText("type") == "get_encrpt_channel") {
        return encryptedTradePassword(account, request, english);
    }
    // The notice desk is asked before the funds desk, and each returns nothing for a request it
    // does not know. The first to answer wins, so the order counts for a request both would take.
    if (auto notice = m_notices->answer(request, english)) return std::move(*notice);
    if (auto funds = m_funds->answer(account, request, english)) {
        // Requests that moved cash push the new balances to the account's session. The push lock
        // is taken as in pushChange(), so these figures cannot slip in between the documents of an
        // order change.
        if (funds->cashChanged) {
            std::lock_guard pushing(m_pushMutex);
            pushTo(account, {cashPush(account)});
        }
        return std::move(funds->document);
    }
    // A request nobody took is refused with its root name in the message, which shows what the
    // terminal asked for.
    return brokerReply(
        request, "0",
        english ? "This broker does not offer this service: " + root : "本券商不支持此业务：" + root);
}

// Tells an account without a trade password apart from a wrong one, because the first gets the
// result code that login() uses to ask for a password to be set.
Element BrokerDesk::encryptedTradePassword(const std::string& account, const Element& request,
                                           bool english) const {
    if (!m_book.hasTradePassword(account)) {
        return brokerReply(request, "VARO_000_00007",
                           english ? "Please set a trading password first" : "请先设置交易密码");
    }
    const std::string password = request.childText("password");
    if (!m_book.checkTradePassword(account, password))
        return brokerReply(request, "0", kWrongTradePassword.in(english));
    // The funds pages take the password only in the broker's own form, never as typed.
    Element document = brokerReply(request, "1", "");
    // The form is the MD5 digest of account, colon and password: account 1001 with password abc
    // digests the text "1001:abc". It travels in the field named count.
    document.add("type", "get_encrpt_channel")
        .add("count", Crypto::md5Hex(asBytes(account + ":" + password)));
    return document;
}

// The clock has a mutex of its own, so now() can be called with m_mutex held, as login() and
// verifycode() do.
void BrokerDesk::setClock(Clock clock) {
    std::lock_guard lock(m_clockMutex);
    m_clock = std::move(clock);
}

std::chrono::system_clock::time_point BrokerDesk::now() const {
    // The clock runs while m_clockMutex is held, so a clock function must not call back into now()
    // or setClock().
    std::lock_guard lock(m_clockMutex);
    return m_clock();
}

// The code depends on the configured secret and the number of whole steps since the epoch, so
// every moment within one step gives the same six digits and the next step gives others by its own
// digest.
std::string BrokerDesk::tokenCodeAt(std::chrono::system_clock::time_point when) const {
    const auto step = std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch()) / kTokenStep;
    const std::string digest = Crypto::md5Hex(asBytes(m_settings.otpCode + ":" + std::to_string(step)));
    std::string code;
    // Each hex character becomes a digit by its character code modulo 10: '0' is 48 and gives 8,
    // 'a' is 97 and gives 7. A digest that begins "0a2f9c" makes the code 870279.
    for (size_t i = 0; code.size() < 6 && i < digest.size(); ++i)
        code += static_cast<char>('0' + digest[i] % 10);
    return code;
}

// ---- documents ----

Element BrokerDesk::orderRow(const BrokerBook::Order& order) {
    // The one source of an order's fields for the day's list, the history and the push, so a field
    // added here appears in all three. orderPush() picks fields out by name, which ties it to the
    // names used here.
    return Element{"row",
                   {{"order_id", order.orderId},
                    {"market_code", order.marketCode},
                    {"stock_code", order.stockCode},
                    {"order_side", std::to_string(order.side)},
                    {"order_price", listedPrice(order, order.price)},
                    {"order_qty", std::to_string(order.quantity)},
                    {"order_date", order.date},
                    {"order_time", order.time},
                    {"order_status", std::to_string(order.status)},
                    {"order_status_name", BrokerBook::statusName(order.status)},
                    {"origin_status", ""},
                    {"filled_qty", std::to_string(order.filledQuantity)},
                    {"filled_price", listedPrice(order, order.averageFilledPrice())},
                    {"trade_type", order.tradeType},
                    {"terminal", kTerminal},
                    {"ccy_code", order.currency},
                    {"stop_price", stopPriceText(order)},
                    {"seat_no", ""}}};
}

Element BrokerDesk::fillRow(const BrokerBook::Fill& fill) {
    // The order inside a fill is the copy made for that fill, so the status shown may be partly
    // filled although the order has since been completed. The filled quantity and price are those
    // of this fill, while order_qty is that of the whole order.
    const auto& order = fill.order;
    return Element{"row",
                   {{"trade_id", fill.tradeId},
                    {"order_date", fill.date},
                    {"order_time", order.time},
                    {"order_id", order.orderId},
                    {"market_code", order.marketCode},
                    {"stock_code", order.stockCode},
                    {"order_side", std::to_string(order.side)},
                    {"order_price", listedPrice(order, order.price)},
                    {"filled_price", listedPrice(order, fill.price)},
                    {"order_qty", std::to_string(order.quantity)},
                    {"filled_time", fill.time},
                    {"order_status", std::to_string(order.status)},
                    {"order_status_name", BrokerBook::statusName(order.status)},
                    {"origin_status", ""},
                    {"log_status", ""},
                    {"filled_qty", std::to_string(fill.quantity)},
                    {"trade_type", order.tradeType},
                    {"terminal", kTerminal},
                    {"ccy_code", order.currency},
                    {"opp_seat_no", ""},
                    {"remark", ""},
                    {"fund_account", order.account},
                    {"iasia_subseqid", ""},
                    {"stop_price", stopPriceText(order)}}};
}

Element BrokerDesk::orderPush(const BrokerBook::Order& order) {
    // Pushes carry their values as child elements, not as row attributes; the stop price among them, so
    // that an order known only from its push can be modified with its trigger.
    Element document{"today_order_notify"};
    // The push joins date and time in one field and writes the date with dashes: 2024/05/06 and
    // 10:06:01 become "2024-05-06 10:06:01". The date on its own is then left out below.
    std::string date = order.date;
    std::replace(date.begin(), date.end(), '/', '-');
    for (const auto& [name, value] : orderRow(order).attributes) {
        if (name == "order_date" || name == "seat_no") continue;
        document.add(name, name == "order_time" ? date + " " + value : value);
    }
    return document;
}

// Unlike an order's push, a fill's keeps date and time apart and the slashes in the date, as in
// the lists.
Element BrokerDesk::tradePush(const BrokerBook::Fill& fill) {
    Element document{"today_trade_notify"};
    for (const auto& [name, value] : fillRow(fill).attributes)
        document.add(name, value);
    return document;
}

Element BrokerDesk::orderList(const std::string& account) const {
    Element document{"today_order_response"};
    document.add("result", "1").add("err_msg", "");
    Element records{"records"};
    // The day is compared as text, so an order's date must be written exactly as chinaNow() writes
    // it.
    const auto [today, now] = BrokerBook::chinaNow();
    for (const auto& order : m_book.orders(account)) {
        if (order.date == today) records.add(orderRow(order));
    }
    document.add(std::move(records));
    return document;
}

Element BrokerDesk::historyOrders(const std::string& account, const std::string& begin,
                                  const std::string& end) const {
    Element document{"history_order_response"};
    document.add("result", "1").add("err_msg", "");
    Element records{"records"};
    // Today's orders are not set apart: they appear here too if the period asked for reaches
    // today.
    for (const auto& order : m_book.orders(account)) {
        if (withinDays(order.date, begin, end)) records.add(orderRow(order));
    }
    document.add(std::move(records));
    return document;
}

// Serves both the day's fills and the history, which differ in the root name and the period. An
// empty order number means the fills of all the account's orders, and the day tested is that of
// the fill, not of the order.
Element BrokerDesk::tradeList(const std::string& root, const std::string& account, const std::string& orderId,
                              const std::string& begin, const std::string& end) const {
    Element document{root};
    document.add("result", "1").add("err_msg", "");
    Element records{"records"};
    for (const auto& fill : m_book.fills(account)) {
        if (!orderId.empty() && fill.order.orderId != orderId) continue;
        if (withinDays(fill.date, begin, end)) records.add(fillRow(fill));
    }
    document.add(std::move(records));
    return document;
}

Element BrokerDesk::holdings(const std::string& account) const {
    Element document{"holding_stock_response"};
    document.add("result", "1").add("err_msg", "");
    Element records{"records"};
    for (const auto& held : m_book.positions(account)) {
        const auto& security = m_universe.securities()[held.security];
        // The cost is the total for the whole position, so it is divided by the quantity. The
        // division drops the remainder, so 1000 units over 300 shares give 3, and a position with
        // no shares left gives 0 instead of dividing by zero.
        const int64_t average = held.quantity ? held.cost / held.quantity : 0;
        records.add(Element{"row",
                            {{"market_code", held.marketCode},
                             {"stock_code", held.stockCode},
                             {"stock_name", security.nameEn},
                             {"stock_namegb", security.nameHans},
                             {"stock_namebig5", security.nameHant},
                             {"qty", std::to_string(held.quantity)},
                             {"cost_price", BrokerMoney::format(average)},
                             {"avg_price", BrokerMoney::format(average)},
                             {"qty_sellable", std::to_string(held.quantity - held.pendingSell)},
                             {"qty_sell_pending", std::to_string(held.pendingSell)},
                             {"qty_today_buy", std::to_string(held.todayBuy)},
                             {"qty_today_sell", std::to_string(held.todaySell)},
                             {"ccy", held.currency}}});
    }
    document.add(std::move(records));
    return document;
}

namespace {

struct CashFigures {
    BrokerBook::Cash cash;
    int64_t marketValue = 0;
};

// Gives one entry for each currency the account has cash in, with its positions in that currency
// valued at the book's last price. The amounts stay in whole units here, and the documents that
// use them do the formatting.
std::vector<CashFigures> cashFigures(const BrokerBook& book, const std::string& account) {
    std::vector<CashFigures> figures;
    const auto positions = book.positions(account);
    for (const auto& cash : book.cash(account)) {
        CashFigures entry{cash};
        for (const auto& held : positions) {
            if (held.currency == cash.currency)
                entry.marketValue += book.lastPrice(held.security) * held.quantity;
        }
        figures.push_back(entry);
    }
    return figures;
}

}  // namespace

Element BrokerDesk::cashReply(const std::string& account) const {
    const auto figures = cashFigures(m_book, account);
    Element document{"cash_response"};
    document.add("result", "1").add("err_msg", "").add("currency_qty", std::to_string(figures.size()));
    Element records{"records"};
    // Several fields repeat one figure under different names. The asset is cash plus stock: a
    // balance of 1000 with stock worth 400 gives 1400, and the margin value is half the stock,
    // 200. The available amount comes from the book and not from this sum.
    for (const auto& [cash, marketValue] : figures) {
        const std::string available = BrokerMoney::format(cash.available());
        const std::string asset = BrokerMoney::format(cash.balance + marketValue);
        records.add(Element{"row",
                            {{"ccy_code", cash.currency},
                             {"avail_bal", available},
                             {"enable_balance_base", available},
                             {"balance", BrokerMoney::format(cash.balance)},
                             {"usable_bal", available},
                             {"bod_trade_limit", available},
                             {"withdraw", available},
                             {"bod_cash_balance", BrokerMoney::format(cash.balance)},
                             {"credit_value", "0.00"},
                             {"margin_value", BrokerMoney::format(marketValue / 2)},
                             {"frozen_bal", BrokerMoney::format(cash.frozen)},
                             {"stockMarketValue", BrokerMoney::format(marketValue)},
                             {"market_value", BrokerMoney::format(marketValue)},
                             {"asset", asset},
                             {"fundMarketValue", "0.00"},
                             {"bondMarketValue", "0.00"},
                             {"onWayBalance", "0.00"},
                             {"totalHoldingBalance", BrokerMoney::format(marketValue)},
                             {"avail_balance", BrokerMoney::format(cash.balance)},
                             {"loan", "0.00"},
                             {"ipo", BrokerMoney::format(m_funds->ipoHeld(account, cash.currency))},
                             {"ipo_balance", available},
                             {"equity", asset},
                             {"account_type", "1"},
                             {"riskStatusCode", "0"},
                             {"riskStatusName", "正常"},
                             {"debitBalance", "0.00"},
                             {"callMarginCall", "0.00"},
                             {"fundBondMarketValue", "0.00"},
                             {"anticipatedInterest", "0.00"},
                             {"mortgageMarketValue", "0.00"},
                             {"creditRatio", "0"},
                             {"marginRatioDay", "0"},
                             {"marginRatioYear", "0"},
                             {"balance_wait_deal", "0.00"}}});
    }
    document.add(std::move(records));
    return document;
}

Element BrokerDesk::cashPush(const std::string& account) const {
    // A push answers no request, so it carries neither a result nor an error message, just the
    // rows.
    Element document{"cash_notify"};
    Element records{"records"};
    for (const auto& [cash, marketValue] : cashFigures(m_book, account)) {
        const std::string available = BrokerMoney::format(cash.available());
        records.add(Element{"row",
                            {{"ccy_code", cash.currency},
                             {"avail_bal", available},
                             {"balance", BrokerMoney::format(cash.balance)},
                             {"usable_bal", available},
                             {"bod_trade_limit", available},
                             {"market_value", BrokerMoney::format(marketValue)},
                             {"bod_cash_balance", BrokerMoney::format(cash.balance)},
                             {"credit_value", "0.00"},
                             {"margin_value", "0.00"},
                             {"frozen_bal", BrokerMoney::format(cash.frozen)},
                             {"asset", BrokerMoney::format(cash.balance + marketValue)},
                             {"loan", "0.00"},
                             {"ipo", "0.00"}}});
    }
    document.add(std::move(records));
    return document;
}

Element BrokerDesk::currencies(const std::string& account) const {
    Element document{"currency_response"};
    document.add("result", "1").add("err_msg", "");
    Element records{"records"};
    // Built from the same figures as the cash reply, so balance, market value and asset agree
    // between the two when the book has not changed in between.
    for (const auto& [cash, marketValue] : cashFigures(m_book, account)) {
        const std::string available = BrokerMoney::format(cash.available());
        records.add(Element{"row",
                            {{"ccy_code", cash.currency},
                             {"balance", BrokerMoney::format(cash.balance)},
                             {"cash", BrokerMoney::format(cash.balance)},
                             {"avail_bal", available},
                             {"gf_fetch_balance_t", available},
                             {"frozen_bal", BrokerMoney::format(cash.frozen)},
                             {"credit_value", "0.00"},
                             {"margin_value", "0.00"},
                             {"market_value", BrokerMoney::format(marketValue)},
                             {"transfer_balance", available},
                             {"real_buy_balance", "0.00"},
                             {"real_sell_balance", "0.00"},
                             {"asset", BrokerMoney::format(cash.balance + marketValue)},
                             {"balance_wait_deal", "0.00"},
                             {"frozen_balance", BrokerMoney::format(cash.frozen)}}});
    }
    document.add(std::move(records));
    return document;
}

Element BrokerDesk::rates() const {
    Element document{"query_dd_response"};
    document.add("result", "1").add("err_msg", "");
    // What one unit of each currency is worth in Hong Kong dollars.
    Element exrate{"exrate"};
    exrate.add(Element{"row", {{"base_ccy", "HKD"}, {"fore_ccy", "HKD"}, {"value", "1"}}});
    exrate.add(Element{"row", {{"base_ccy", "HKD"}, {"fore_ccy", "USD"}, {"value", "7.8"}}});
    // The constant counts yuan for one Hong Kong dollar, so its inverse is the worth of one yuan
    // in Hong Kong dollars. A constant of 0.8 would be written as 1.2500.
    exrate.add(Element{"row",
                       {{"base_ccy", "CNY"},
                        {"fore_ccy", "HKD"},
                        {"value", fmt::format("{:.4f}", 1.0 / SecurityUniverse::kRMBPerHKD)}}});
    document.add(std::move(exrate));
    return document;
}

Element BrokerDesk::maxBuy(const std::string& account, const Element& request, bool english) const {
    // The lookup gives an index into the universe's list of securities, the same number that
    // positions carry, which is how the holding is found below.
    const auto index = m_book.security(request.childText("market_code"), request.childText("stock_code"));
    if (!index) {
        const std::string code = request.childText("stock_code");
        return brokerReply(request, "0", english ? "No such security: " + code : "找不到证券 " + code);
    }
    const auto& security = m_universe.securities()[*index];
    // A lot of zero or less counts as one share, which keeps the division below from dividing by
    // zero.
    const int64_t lot = std::max<int64_t>(1, security.lot);
    const auto typed = BrokerMoney::parse(request.childText("price"));
    // A price that is missing, unreadable or not positive is replaced by the last price, so an
    // order without a price still gets an estimate.
    const int64_t price = typed && *typed > 0 ? *typed : m_book.lastPrice(*index);
    // Stays zero when the account has no cash in the security's currency: other currencies are not
    // converted.
    int64_t available = 0;
    for (const auto& cash : m_book.cash(account)) {
        if (cash.currency == BrokerBook::currencyOf(security.exchange)) available = cash.available();
    }
    int64_t sellable = 0;
    for (const auto& held : m_book.positions(account)) {
        if (held.security == *index) sellable = held.quantity - held.pendingSell;
    }
    // Whole lots that the cash pays for, turned back into shares. With 12345 units available, a
    // price of 50 and a lot of 100, one lot costs 5000, so two lots or 200 shares can be bought.
    // Without a usable price the answer is 0.
    const int64_t buyable = price > 0 ? available / (price * lot) * lot : 0;
    Element document = brokerReply(request, "1", "");
    document.add("max_buy", std::to_string(buyable))
        .add("saleEnableAmount", std::to_string(sellable))
        .add("cashEnableIntAmount", std::to_string(buyable))
        .add("maxPurchasingPower", BrokerMoney::format(available))
        .add("cashPurchasingPower", BrokerMoney::format(available))
        .add("marginAmountMarginQuantity", "0")
        .add("marginBalanceMarginQuantity", "0");
    return document;
}

Element BrokerDesk::orderFee(const Element& request, bool english) const {
    // The security is looked up first because an order without a price needs its last price. If it
    // is unknown, the price typed is parsed instead and the test below refuses the request anyway.
    const auto index = m_book.security(request.childText("market_code"), request.childText("stock_code"));
    // An order without a price is estimated at the last price, where it would fill.
    const auto price = index && BrokerBook::isUnpriced(request.childText("trade_type"))
                           ? std::optional<int64_t>(m_book.lastPrice(*index))
                           : BrokerMoney::parse(request.childText("order_price"));
    const std::string quantity = request.childText("order_qty");
    // The quantity must be digits alone and at most nine of them, so "-5" and "1e3" are refused
    // here and std::stoll below can neither throw nor overflow.
    if (!index || !price || quantity.empty() ||
        quantity.find_first_not_of("0123456789") != std::string::npos || quantity.size() > 9) {
        return brokerReply(request, "0",
                           english ? "Cannot estimate the fees: the security, price or quantity is not valid"
                                   : "无法估算费用：证券、价格或数量无效");
    }
    // The demo broker charges nothing, so the estimate is the order's value alone.
    Element document = brokerReply(request, "1", "");
    for (const char* fee : {"ccass", "commission", "stamp_duty", "levy", "tariff", "total_fee"}) {
        document.add(fee, "0.00");
    }
    // The price is in whole units, so multiplying by the share count gives the value in the same
    // units, ready for formatting.
    document.add("trade_value", BrokerMoney::format(*price * std::stoll(quantity)))
        .add("ccy_code", BrokerBook::currencyOf(m_universe.securities()[*index].exchange))
        .add("tfee", "0.00");
    return document;
}

// ---- pushes ----

void BrokerDesk::onTrade(size_t security, double price, int64_t shares) {
    // One market trade can fill several orders, of different accounts too. The book returns a
    // change for each, and they are pushed in the order it gives them.
    for (const auto& change : m_book.trade(security, price, shares))
        pushChange(change);
}

void BrokerDesk::pushChange(const BrokerBook::Change& change) {
    // Held while the documents are built and sent, so the four parts of one change stay together
    // and an older balance is not sent after a newer one. pushTo() locks m_mutex inside it, so
    // this must not be called with m_mutex held.
    std::lock_guard pushing(m_pushMutex);
    std::vector<Element> documents{orderPush(change.order)};
    if (change.fill) documents.push_back(tradePush(*change.fill));
    // Holdings and cash are read from the book now and not from the change, so they may already
    // include a later one. The order and fill are those of the change itself.
    documents.push_back(holdings(change.account));
    documents.push_back(cashPush(change.account));
    pushTo(change.account, documents);
}

// Both callers hold m_pushMutex. The session is looked up under m_mutex, which is released before
// anything is sent.
void BrokerDesk::pushTo(const std::string& account, const std::vector<Element>& documents) {
    std::optional<SessionId> session;
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_active.find(account);
        if (it != m_active.end()) session = it->second;
    }
    // An account with no active session gets nothing, and nothing is kept for it: the terminal
    // asks for the lists after its next login.
    if (!session) return;
    for (const auto& document : documents)
        m_peer->push(*session, document);
}

// ---- the local API ----

std::string BrokerDesk::tradeConfigPath() const {
    return "/qel_mac/" + m_settings.org + "/AppCast/" + m_settings.envWord() + "/appcast.json";
}

std::string BrokerDesk::appConfigPath() const {
    // Differs from the trade configuration's path in the organisation alone, which is the
    // terminal's fixed one here and not the broker's.
    return "/qel_mac/" + std::string(kAppOrg) + "/AppCast/" + m_settings.envWord() + "/appcast.json";
}

nlohmann::json BrokerDesk::tradeConfig() const {
    // Host and port are asked at the time of the call, so the document names the link as it stands
    // then.
    const nlohmann::json server = {{"ServerIP", m_peer->host()},      {"ServerPort", advertisedPort()},
                                   {"ServerName", "本地交易服务器"},  {"cht_name", "本地交易伺服器"},
                                   {"en_name", "Local trade server"}, {"Key", "local"}};
    nlohmann::json data = {
        {"Env", m_settings.env},
        {"CMS_Servers", nlohmann::json::array({server})},
        {"CompanyInfo",
         {{"phone", "+852 0000 0000"},
          {"email", "support@localhost"},
          {"url", ""},
          // Label and value in turn, the telephone first: the terminal lays the pairs out on lines of their
          // own and takes the second item as the telephone number.
          {"extra",
           {"客服电话：", "+852 0000 0000", "客服邮箱：", "support@localhost", "说明：",
            "本地演示券商，行情与成交均为模拟"}},
          {"extra_cht",
           {"客服電話：", "+852 0000 0000", "客服郵箱：", "support@localhost", "說明：",
            "本地演示券商，行情與成交均為模擬"}},
          {"extra_en",
           {"Hotline: ", "+852 0000 0000", "Email: ", "support@localhost",
            "Note: ", "simulated quotes and fills"}}}},
        {"RefeshTime", 30},
        {"BuyLimit", 0},
        {"SellLimit", 0},
        {"MarketCodes", {"HKG", "USA", "CN"}},
        // Taiwan quotes (market 7) without Taiwan trading: the terminal then fetches Taiwan's base
        // information.
        {"VEZAddMarket", {"TWN"}},
        // The order types of a Hong Kong broker: the auction and market orders go without a price, the
        // stop-loss order with its trigger as well.
        {"priceType",
         {{"HKG",
           {"EnhanceLimit", "Limit", "AuctionLimit", "Auction", "SpecialLimit", "MarketPrice", "StopL"}},
          {"USA", {"Limit"}},
          {"CN", {"Limit"}}}},
        {"TowFATips",
         {{"zh-Hans", {{"Tip", "验证码已发送到您选择的手机或电邮，请在有效时间内输入"}}},
          {"zh-Hant", {{"Tip", "驗證碼已發送到您選擇的手機或電郵，請在有效時間內輸入"}}},
          {"en",
           {{"Tip",
             "The code has been sent to the phone or e-mail you chose: enter it before it expires"}}}}},
        {"EIPOInfo", BrokerIpoPages::eipoInfo("")},
        {"DeleteNewStockBuyColumns", {"ipohigheszgjg"}},
        {"Permission",
         {{"showRefeshButton", true},
          {"showCurrency", true},
          {"showStockAndCashIO", true},
          {"showBankTransfer", true},
          {"showCashIO", true},
          {"showOrderDetail", true},
          {"canModifyOrderInMarketUS", true},
          {"shouldQueryCashRate", true},
          // Orders ask for the trade password and show the fee estimate in full.
          {"needPasswordInOrder", true},
          {"showDetailFees", true},
          {"showTotalFees", true},
          // The broker login window shows the day's broker notice.
          {"showNotice", true}}}};
    // The address for new-share pages was built with an empty base, because this method knows no
    // server. The route in addRoutes() replaces it with the real one.
    return {{"m_result", 1}, {"data", std::move(data)}};
}

nlohmann::json BrokerDesk::appConfig() const {
    const nlohmann::json broker = {{"org", m_settings.org},
                                   {"centerCode", m_settings.ceNumber},
                                   {"cn_name", m_settings.name},
                                   {"cht_name", m_settings.nameHant}};
    // The broker itself comes first, then the token broker if this desk serves it, then the
    // new-share brokers. The public notices are not part of this document until the route adds
    // them.
    nlohmann::json supported = nlohmann::json::array({broker});
    if (TokenBrokerDesk::serves(*this)) supported.push_back(TokenBrokerDesk::supportedBroker());
    for (const auto& row : BrokerIpoOrgs::supportedBrokers(m_settings))
        supported.push_back(row);
    return {{"m_result", 1}, {"data", {{"Env", m_settings.env}, {"SupportBroker", std::move(supported)}}}};
}

std::vector<std::string> BrokerDesk::logoPaths() const {
    // Taken from the same list and path function as the routes in addRoutes(), so a path named
    // here is one the server has a picture for.
    std::vector<std::string> paths;
    for (const std::string_view org : logoOrgs(m_settings))
        paths.push_back(BrokerLogo::path(org));
    return paths;
}

// The handlers keep references to this desk and to the server, so both must stay alive as long as
// a request can arrive.
void BrokerDesk::addRoutes(peers::HttpTestServer& server) const {
    using peers::HttpApiPeer;
    JqwPhoneDesk::addRoutes(server, *this);
    TokenBrokerDesk::addRoutes(server, *this);
    BrokerIpoOrgs::addRoutes(server, *this);
    // The funds desk gets a function and not the text, so the base address is asked when a page
    // needs it and not while the routes are being set up.
    m_funds->setPagesBase([&server] { return server.baseUrl(); });
    server.route("GET", tradeConfigPath(), [this, &server](const peers::HttpTestServer::Request&) {
        nlohmann::json config = tradeConfig();
        config["data"]["EIPOInfo"] = BrokerIpoPages::eipoInfo(server.baseUrl());
        return HttpApiPeer::json(config.dump());
    });
    BrokerIpoPages::addRoutes(server);
    for (const std::string_view org : logoOrgs(m_settings)) {
        // The picture is made once while the routes are added and the finished reply is served
        // from then on, unlike the configurations, which are built anew for each request.
        peers::HttpTestServer::Reply logo;
        logo.contentType = "image/bmp";
        logo.body = BrokerLogo::picture(org);
        server.route("GET", BrokerLogo::path(org), logo);
    }
    server.route("GET", appConfigPath(), [this, &server](const peers::HttpTestServer::Request& request) {
        nlohmann::json config = appConfig();
        // One document for every language: its public notices follow the language the request accepts.
        config["data"]["PublicNotice"] = WebPages::publicNotices(server.baseUrl(), pageAsksEnglish(request));
        return HttpApiPeer::json(config.dump());
    });
    server.route("POST", std::string(kBindPath), [this](const peers::HttpTestServer::Request& request) {
        // Parsing does not throw. A body that is broken or no object makes every field below read
        // as empty, and so does a field that is not a text.
        const auto body = nlohmann::json::parse(request.body, nullptr, false);
        const auto text = [&](const char* key) {
            return body.is_object() && body.contains(key) && body[key].is_string()
                       ? body[key].get<std::string>()
                       : std::string();
        };
        // The terminal names the account as "tradeNumber", "<org>.<account>"; "tradeNo" is the bare account.
        std::string account = text("tradeNo");
        const std::string number = text("tradeNumber");
        const std::string org = text("org");
        // The long form is used only when the bare account is missing. With org "kq" the number
        // "kq.1001" gives "1001"; the dot belongs to the comparison, so "kq2.1001" does not match.
        if (account.empty() && !org.empty() && number.rfind(org + ".", 0) == 0) {
            account = number.substr(org.size() + 1);
        }
        // Both must fit, an organisation this broker serves and an account in its book; one
        // message covers either failure.
        if (!m_settings.servesOrg(org) || !m_book.hasAccount(account)) {
            return HttpApiPeer::json(nlohmann::json{{"result", 0}, {"msg", "未知的券商或交易账户"}}.dump());
        }
        // The flag is true only if the request asks for neither English nor Traditional Chinese,
        // so Simplified is the default for the expiry date. All packages get the same date.
        const std::string expiry =
            AccountDesk::expiryText(!asksEnglish(request) && !asksTraditional(request));
        nlohmann::json packages = nlohmann::json::array();
        for (const int32_t id : AccountDesk::kPackages)
            packages.push_back({{"id", id}, {"date", expiry}});
        return HttpApiPeer::json(
            nlohmann::json{{"result", 1}, {"msg", ""}, {"data", {{"uid", ""}, {"pkg", packages}}}}.dump());
    });
    // GET .../fault?set=kind[:root[:count[:value]]] or ?clear=1; GET .../kickoff kicks every session off.
    server.route("GET", std::string(kFaultPath), [this](const peers::HttpTestServer::Request& request) {
        // Any text given for clear empties the list of faults, and a set in the same request is
        // then ignored.
        if (!request.queryValue("clear").empty()) {
            m_peer->clearFaults();
            return HttpApiPeer::result(1, "");
        }
        const auto fault = TradeServerPeer::parseFault(request.queryValue("set"));
        // A fault that cannot be parsed is answered with result 0 and its own text, and the faults
        // already set stay as they are.
        if (!fault) return HttpApiPeer::result(0, "bad fault: " + request.queryValue("set"));
        m_peer->addFault(*fault);
        return HttpApiPeer::result(1, "");
    });
    server.route("GET", std::string(kKickOffPath), [this](const peers::HttpTestServer::Request&) {
        // The text is the same for all sessions, whatever language they logged in with, because
        // the peer ends them together.
        m_peer->kickOffAll("您的交易账户已被强制登出");
        return HttpApiPeer::result(1, "");
    });
    server.route("GET", std::string(kTokenPath), [this](const peers::HttpTestServer::Request&) {
        // Computed with the desk's own clock, as login() does, so the code given here is the one
        // accepted until the step ends, also under a clock set by setClock().
        return HttpApiPeer::result(1, tokenCodeAt(now()));
    });
}

}  // namespace kq::localmarket
