#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Error.h"
#include "platform/MarketClock.h"
#include "trade/link/TradeLedgerClocks.h"

namespace kq {

// One place, modify or cancel the user confirmed, with the fields that find it again in today's orders.
struct TradeOrderIntent {
    enum class Kind { Place, Modify, Cancel };
    // Sent: no answer yet. Unknown: the answer is lost (time-out, dropped link) and the broker's lists must
    // tell. Accepted and Refused are final.
    enum class State { Sent, Accepted, Refused, Unknown };

    Kind kind = Kind::Place;
    State state = State::Sent;
    std::string org;
    std::string account;
    std::string marketCode;
    std::string stockCode;
    std::string side;
    std::string price;
    std::string quantity;
    // Modify and cancel: the order they change. Place: the order found for it, once known (or the number its
    // acceptance carried).
    std::string orderId;
    int32_t msgnum = 0;
    // When the request went: `sentAt` and `sentSteady` are one reading of both clocks
    // (TradeOrderLedger::now()).
    MarketClock::WallTime sentAt{};
    // Place: when the reply that accepted it had come (never, when none did in this run): the broker took it
    // between the sending and then, which the order's row then tells on the broker's clock.
    std::optional<MarketClock::WallTime> acceptedAt;
    // The same two moments on the steady clock, which the ledger compares with its other moments of this run
    // (none for an intent of an earlier run).
    std::optional<Clock::TimePoint> sentSteady;
    std::optional<Clock::TimePoint> acceptedSteady;
    // A reply that came after its time-out accepted it; the row is still to be found.
    bool acceptedLate = false;
    // The link that carried it (TradeOrderLedger::kEarlierRun: a link of an earlier run of the terminal).
    // While that link lives, the broker may still take the request: a list without it settles nothing.
    uint64_t link = 0;
    // Place: equal orders the broker already had when this one was made; none of them is this one.
    std::vector<std::string> priorIds;
    // Filed by an earlier run: nobody of this run waits for its fate.
    bool restored = false;
    // The user gave up waiting: it no longer holds back an equal order, and nobody is told its fate.
    bool dismissed = false;
    // Place, still Unknown: the number of an order like it that the broker has, which may have been placed
    // elsewhere (the account was logged in elsewhere then, or the row carries another terminal's mark). It
    // settles nothing: the intent holds back an equal order until the user stops waiting.
    std::string lookalikeId;
    // With `lookalikeId`: nothing shows another login, only the clocks cannot be compared (no offset of the
    // broker's clock measured in this run). The row may well be this intent's own.
    bool lookalikeByClock = false;
    // Sent or Unknown: its fate is still to be known.
    bool isOpen() const { return state == State::Sent || state == State::Unknown; }
    // As its fate is told: the order's moment on the broker's clock, as today's orders show it (its row's,
    // or its sending's by what the run that sent it measured of the broker's clock when no row is its own).
    // None when neither is known: our own clock's time never stands for the broker's.
    std::optional<MarketClock::WallTime> brokerAt;
};

// A row of today's orders as matching reads it.
struct TradeOrderRow {
    std::string orderId;
    std::string stockCode;
    std::string side;
    std::string price;
    std::string quantity;
    std::string status;
    std::string date;  // as the broker writes it; only its digits are read
    std::string time;
    // The terminal or channel the broker says placed it; empty when it says none.
    std::string terminal = {};
};

// A login as the broker tells it (the one before ours): its moment on the broker's clock, none when it tells
// none readable; the network address and two-factor device it names, empty where it names none.
struct TradeBrokerLogin {
    std::optional<MarketClock::WallTime> at;
    std::string ip;
    std::string device;
};

// The ledger's file: one JSON document of the intents (exposed for the ledger and its tests).
namespace TradeOrderLedgerFile {
// This terminal's logins of an account, which tell another's from its own across a restart: the request
// went at `sentAt`, the reply came at `at` (both on our clock). The address and device the broker names for
// it once a later login shows it to be ours; empty until then.
struct Login {
    std::string org;
    std::string account;
    MarketClock::WallTime at{};
    MarketClock::WallTime sentAt{};
    std::string ip = {};
    std::string device = {};
    // The same moments on the steady clock, for a login of this run; never kept.
    std::optional<Clock::TimePoint> atSteady = {};
    std::optional<Clock::TimePoint> sentSteady = {};
};
// How far a broker's clock runs ahead of ours (behind: negative): somewhere in [low, high].
using ClockOffset = TradeClockOffset;
struct Contents {
    std::vector<TradeOrderIntent> intents;
    std::vector<Login> logins;
    std::vector<ClockOffset> offsets;
};
std::string write(const std::vector<TradeOrderIntent>& intents, const std::vector<Login>& logins = {},
                  const std::vector<ClockOffset>& offsets = {});
// Nothing when the text is no ledger. A ledger written before logins were kept reads with none; one written
// before clock offsets were kept reads with none known.
std::optional<Contents> readAll(std::string_view text);
std::optional<std::vector<TradeOrderIntent>> read(std::string_view text);
}  // namespace TradeOrderLedgerFile

// Every order intent, across the sessions of each broker and, with a file, across runs of the terminal: a
// session ends with the link, an intent whose outcome is unknown does not. Made by the terminal's owner of
// its services and handed to the trade sessions (tests make their own). Thread-safe; watchers run on the
// main queue.
class TradeOrderLedger {
public:
    // A login of ours is known in the broker's "last login" only when the moment it names falls within a
    // window of the broker's clock this narrow: the login's own round trip widened by what the offset is not
    // sure of.
    static constexpr std::chrono::seconds kSameLogin = TradeLedgerClocks::kSameLogin;
    // Generic order states a cancel leaves behind: cancelled, or waiting for the cancel.
    static constexpr int kStateCancelled = 4;
    static constexpr int kStatePendingCancel = 10;
    // The link of intents read from the file, and of a reconciliation that names none.
    static constexpr uint64_t kEarlierRun = 0;

    using Watcher = std::function<void(const TradeOrderIntent&)>;

    // Posted on the main queue for each unknown intent today's orders settled, with the ledger as object and
    // {"org", "order_id" (the row found; empty when none was), "accepted", "restored"}: the lists mark that
    // row.
    static constexpr std::string_view kNotificationReconciled = "tradeIntentReconciled";
    static constexpr std::string_view kUserInfoOrg = "org";
    static constexpr std::string_view kUserInfoOrderId = "order_id";
    static constexpr std::string_view kUserInfoAccepted = "accepted";
    static constexpr std::string_view kUserInfoRestored = "restored";

    // What open() refuses, in the domain kErrorDomain.
    static constexpr std::string_view kErrorDomain = "TradeOrderLedger";
    static constexpr long long kErrorHeld = 1;  // another process has the file open as its ledger
    // The file is there and is no ledger, and could not be moved aside: left as it is (open() true).
    static constexpr long long kErrorUnreadable = 2;
    // The file was no ledger: it is kept aside under another name and a fresh ledger begun (open() true).
    static constexpr long long kErrorSetAside = 3;
    // The lock cannot be made (a read-only folder): the file is read, never written (open() true).
    static constexpr long long kErrorReadOnly = 4;
    // Shown when another terminal holds the ledger: this one's orders are not kept across its runs.
    static constexpr std::string_view kTextHeldElsewhere = "委托记录正由另一个终端使用，本终端的委托不会保存";
    // Shown at start and at the trade login after the file was put aside; filled with the name it was kept
    // under.
    static constexpr std::string_view kTextSetAside =
        "委托记录无法读取，已另存为 %@，此前的委托请查看当日委托";
    // The same when it could not be moved; filled with its name.
    static constexpr std::string_view kTextUnreadableLeft = "委托记录 %@ 无法读取，此前的委托请查看当日委托";
    // Shown once when a write fails, until one succeeds again.
    static constexpr std::string_view kTextWriteFailed =
        "委托记录无法写入（磁盘已满或无法访问），重启后将无法核实委托结果";

    TradeOrderLedger() = default;
    ~TradeOrderLedger();
    TradeOrderLedger(const TradeOrderLedger&) = delete;
    TradeOrderLedger& operator=(const TradeOrderLedger&) = delete;

    // From now on every change is written to `file` (atomically, before the call returns), and what the
    // file holds replaces what the ledger held: its open intents come back Unknown, of an earlier run. An
    // empty path keeps the ledger in memory only. The file is the ledger of one process at a time: a lock
    // beside it (`file` + ".lock") is held until the ledger closes it or the process ends, however it ends.
    // False, the ledger kept in memory only and `error` set, when another process holds that lock. When the
    // lock cannot be made (a read-only folder) the file is still read, its intents restored, and never
    // written: true, `error` kErrorReadOnly, writable() false. A file that is there and is no ledger (cut
    // short, edited by hand) is renamed aside with the time, kept for a look, and a fresh ledger begins at
    // once: true, with `error` set to kErrorSetAside naming the file kept (setAside()). When it cannot be
    // moved it is left as it is and never written: true, `error` kErrorUnreadable, writable() false.
    // A holder may be ending (a restart's predecessor still closing): the lock is asked again for up to
    // `holderWait` before the ledger gives up on the file.
    bool open(std::filesystem::path file, Error* error = nullptr,
              std::chrono::milliseconds holderWait = std::chrono::milliseconds(0));
    // Lets the file and its lock go once nothing can change the ledger any more (the links are down); the
    // ledger goes on in memory only.
    void close();
    std::filesystem::path file() const;
    // The unreadable file the last open() found, where it is kept: put aside, or where it was (file()) when
    // it could not be moved. Empty when there was none.
    std::filesystem::path setAside() const;
    // False while the file cannot be written (a full disk, a read-only folder, an unreadable file kept
    // where it is): what is sent then will not be known after a restart.
    bool writable() const;
    // Runs on the main queue when a write fails after the last one went well (false), and when one goes
    // well again (true). A failure before it was set is the owner's to tell (writable()).
    void setWriteWatcher(std::function<void(bool writable)> watcher);

    // Every moment handed in is one reading of both clocks (now()) taken where it happened: the ledger
    // compares its own moments by the steady clock alone, which counts the machine's sleep, so that no step
    // of the wall clock, of any size, moves a span of ours. A step between two moments (the clocks' courses
    // apart by more than kClockStep) is logged; the broker's clock is then measured again from the next
    // acceptance, what was measured before holding as a hint only.
    static constexpr std::chrono::seconds kClockStep = TradeLedgerClocks::kClockStep;
    TradeMoment now() const;
    // The steady clock now() reads (tests: the clock they set MarketClock with); null: the boot-time clock.
    void setSteadyClock(std::shared_ptr<const Clock> clock);

    // The account was logged in elsewhere from `from` (a kick-off): until this terminal's next login of it, a
    // row without an order number that appeared then may be another's.
    void loggedInElsewhere(const std::string& org, const std::string& account, const TradeMoment& from);
    // This terminal's login of the account went at `sent` and was answered at `answered`; `previous` is the
    // login before it as the broker tells it. Ours when its moment is one of this run's logins' to the
    // second, on the broker's clock as this run measured it, and its address and device are those the broker
    // named for ours: the broker's clock is then measured by it. Any other login, or none readable, may have
    // been another's who ordered from the end of our link until now.
    void loggedIn(const std::string& org, const std::string& account, const TradeMoment& sent,
                  const TradeMoment& answered, const TradeBrokerLogin& previous);
    // The broker stated its clock's moment `broker` (a whole second) in a reply to a request of ours sent at
    // `sent` and read at `answered`: the broker's clock is measured by it, as by a login of ours.
    void brokerTimeStated(const std::string& org, MarketClock::WallTime broker, const TradeMoment& sent,
                          const TradeMoment& answered);
    // This terminal's link with the account logged in ended at `at`.
    void linkEnded(const std::string& org, const std::string& account, const TradeMoment& at);
    // How far the broker's clock runs from ours as now read, measured in this run or kept from an earlier
    // one (a hint, which rules nothing out); none until something told it.
    std::optional<TradeOrderLedgerFile::ClockOffset> clockOffset(const std::string& org) const;
    // The offset was measured in this run since the wall clock last stepped: it rules on rows and logins.
    bool clockMeasured(const std::string& org) const;

    // Files an intent as Sent (written before the call returns). Every new session numbers from the start
    // again: an intent is found by its broker and number as the latest one filed with them, on `link` when
    // that is given. Without `sentSteady` it went as it is filed, on the steady clock.
    void record(TradeOrderIntent intent);
    std::optional<TradeOrderIntent> find(const std::string& org, int32_t msgnum) const;
    // The reply's verdict, the reply read at `answered` (none: now). Only an intent still Sent or Unknown
    // moves; false otherwise. An acceptance that carries the order's number files it.
    bool settle(const std::string& org, int32_t msgnum, bool accepted, uint64_t link = kEarlierRun,
                const std::string& orderId = {}, std::optional<TradeMoment> answered = std::nullopt);
    // No answer came: true when it moved from Sent.
    bool markUnknown(const std::string& org, int32_t msgnum, uint64_t link = kEarlierRun);
    // A reply that came after its time-out: a refusal is final, an acceptance of a new order still has its
    // row to find, which tells the broker's time of it (and its number, when the reply names none). False
    // when the intent had ended.
    bool settleLate(const std::string& org, int32_t msgnum, bool accepted, uint64_t link = kEarlierRun,
                    const std::string& orderId = {}, std::optional<TradeMoment> answered = std::nullopt);
    // The user stops waiting for an unknown intent; false when it is not open.
    bool dismiss(const std::string& org, int32_t msgnum);
    // Unknown intents of a broker, oldest first.
    std::vector<TradeOrderIntent> unknown(const std::string& org) const;
    // An unknown new order with these fields: the same one again may be a second order at the broker.
    bool holdsIdentical(const std::string& org, const std::string& account, const std::string& stockCode,
                        const std::string& side, const std::string& price, const std::string& quantity) const;
    // A new order with these fields still waits for its reply.
    bool sendsIdentical(const std::string& org, const std::string& account, const std::string& stockCode,
                        const std::string& side, const std::string& price, const std::string& quantity) const;
    // An unknown new order with these fields that holds nothing back any more (dismissed, or an earlier
    // run's that was told): the same one again may still be a second order at the broker.
    bool doubtsIdentical(const std::string& org, const std::string& account, const std::string& stockCode,
                         const std::string& side, const std::string& price,
                         const std::string& quantity) const;
    // Settles the unknown intents of the account that today's orders, as answered on `link`, tell, and
    // returns them as they ended; accepted new orders whose number is not known yet learn it. A row settles
    // one intent at most. An intent the rows do not show stays Unknown while its own link may still deliver
    // it; one of another link (or an earlier run) is not found.
    std::vector<TradeOrderIntent> reconcile(const std::string& org, const std::string& account,
                                            const std::vector<TradeOrderRow>& rows,
                                            uint64_t link = kEarlierRun,
                                            std::optional<TradeMoment> answered = std::nullopt);
    // Each intent is told its own fate: rows known by number first, then as many of the others as can be
    // paired at all (the older of two equal intents first), so that no intent is not found while a row it
    // can be is left over. An intent whose only row may be another login's stays Unknown with
    // `lookalikeId` set, and is told so once: later lists, measures and steps tell nothing more of it until
    // it is settled.
    // Intents of the broker that a list of today's orders would tell more of: unknown ones, and accepted
    // new orders without their number.
    bool awaitsRows(const std::string& org) const;
    // A pushed row of the account: the number of the one accepted new order it can be, when no other new
    // order of the ledger could be it too. True when it filed the number.
    bool learnPushed(const std::string& org, const std::string& account, const TradeOrderRow& row,
                     std::optional<TradeMoment> arrived = std::nullopt);
    // `watcher` runs once, on the main queue, when the intent ends; at once if it has. It runs before that,
    // with the intent still Unknown, when an order like it that may be another's is found.
    void whenSettled(const std::string& org, int32_t msgnum, Watcher watcher);
    // Runs on the main queue for each intent of an earlier run as it ends (undismissed): no screen of this
    // run waits for it.
    void setRestoredWatcher(Watcher watcher);

    // Whether the row is what the intent asked the broker for. A row of a new order is compared with the
    // fields as they were sent, and cannot show them once a modify has changed it: `modified` then compares
    // what a modify leaves as it was (code and side). Its time is the ledger's to weigh, on the broker's
    // clock.
    static bool matches(const TradeOrderIntent& intent, const TradeOrderRow& row, bool modified = false);
    static bool sameNumber(const std::string& a, const std::string& b);

    // Forgets everything (tests); the file, if any, is emptied.
    void clear();

private:
    struct Entry {
        TradeOrderIntent intent;
        std::vector<Watcher> watchers;
    };
    // A new order with these fields in `state`, dismissed or not.
    bool anyEqual(TradeOrderIntent::State state, bool dismissed, const std::string& org,
                  const std::string& account, const std::string& stockCode, const std::string& side,
                  const std::string& price, const std::string& quantity) const;
    // Takes the watchers of an intent that has ended; called under m_mutex.
    std::vector<Watcher> takeWatchersIfEnded(Entry& entry);
    static void notify(std::vector<Watcher> watchers, const TradeOrderIntent& intent);

    // Called under m_mutex. `link` 0 takes any link's.
    Entry* latest(const std::string& org, int32_t msgnum, uint64_t link = kEarlierRun);
    // Writes the intents to the file, if there is one and it may be written; called under m_mutex.
    void save();
    // Tells the watcher when writing starts failing or goes well again; called under m_mutex.
    void noteWritten(bool written);
    // The lock beside the file (m_lock): held by another process, or taken (or not made) where the file
    // may not be written. Called under m_mutex.
    struct LockTaken {
        bool held = false;
        bool writable = true;
        int cause = 0;  // errno of what stopped writing
    };
    LockTaken takeLock(const std::string& lockPath, std::chrono::milliseconds holderWait);
    // What m_file holds; an unreadable file is moved aside or, when it cannot be, left and made read-only.
    // Called under m_mutex.
    TradeOrderLedgerFile::Contents readFile(Error* error);
    // The file's intents replace the ledger's, open ones Unknown, of an earlier run; called under m_mutex.
    void restore(TradeOrderLedgerFile::Contents contents);
    // What the ledger knows of the account's orders beside the rows; called under m_mutex.
    struct Known {
        // Orders that are one new order's each, by number.
        std::set<std::string> claimed;
        // Orders a modify was sent for (and not refused): their price and quantity are no longer as placed.
        std::set<std::string> modified;
        // Orders a modify or cancel named, with the earliest that did: they stood by then.
        std::map<std::string, const TradeOrderIntent*> namedBy;
    };
    Known known(const std::string& org, const std::string& account) const;
    // Whether the row can be the new order's by its fields: as sent, never an order a modify or cancel named
    // before it was sent, or that is another's. Called under m_mutex.
    bool canBe(const TradeOrderIntent& intent, const TradeOrderRow& row, const Known& known) const;
    // Whether the row's time lets it be the new order's: not ordered before the sending, on the broker's
    // clock. Called under m_mutex.
    bool timeFits(const TradeOrderIntent& intent, const TradeOrderRow& row) const;
    // Whether someone else may have placed the row, for an intent without its number: it carries a mark
    // not ours, or appeared while the account was logged in elsewhere. `shown`, when given, is set when
    // something shows another login (a mark, a kick-off, an address or device not ours) rather than only
    // the clocks not being comparable. Called under m_mutex.
    bool mayBeElsewhere(const TradeOrderIntent& intent, const TradeOrderRow& row,
                        bool* shown = nullptr) const;
    // The moments (steady) the account was logged in elsewhere; `from` empty: since before this run,
    // `until` empty while it may still be.
    struct Elsewhere {
        std::string org;
        std::string account;
        std::optional<Clock::TimePoint> from;
        std::optional<Clock::TimePoint> until;
        // Not a kick-off: the broker's "last login" at our login that ended it was not known as ours.
        std::optional<TradeBrokerLogin> named = {};
        // Something shows another login: a kick-off, or an address or device not ours.
        bool another = false;
    };

    using Within = TradeLedgerClocks::Within;
    using BrokerSpan = TradeLedgerClocks::BrokerSpan;
    // Notes a moment handed in, or reads both clocks when none was; the moment noted. Called under m_mutex.
    TradeMoment take(std::optional<TradeMoment> moment);
    // The intent's sending on the broker's clock by what the run that sent it measured; none when it
    // measured nothing. Called under m_mutex.
    std::optional<MarketClock::WallTime> sendingOnBrokersClock(const TradeOrderIntent& intent) const;
    // The moment the row was ordered on the broker's clock, when it reads as one. Called under m_mutex.
    std::optional<MarketClock::WallTime> brokerMoment(const std::string& org, const TradeOrderRow& row) const;
    // The row of an accepted new order whose reply we saw tells the offset; true when it moved what is
    // known. Called under m_mutex.
    bool measureByRow(const TradeOrderIntent& intent, const TradeOrderRow& row);
    // The login of ours, answered before `before` (steady), that the broker's "last login" is, if it is one
    // (its index in m_logins). Called under m_mutex.
    std::optional<size_t> ourLogin(const std::string& org, const std::string& account,
                                   const TradeBrokerLogin& previous, Clock::TimePoint before) const;
    // The broker names an address or device for `previous` other than it named for our logins.
    bool namedElsewhere(const std::string& org, const std::string& account,
                        const TradeBrokerLogin& previous) const;
    // Since our link of the account ended (or our last login, when this run saw no end) until `at`, the
    // account may have been logged in elsewhere: `named` is the login the broker named then, which an
    // offset measured later may show to be ours after all. Called under m_mutex.
    void markAwaySinceOurLink(const std::string& org, const std::string& account, Clock::TimePoint at,
                              const TradeBrokerLogin& named);

    // The new orders of the account to pair with rows, and which rows each can be; called under m_mutex.
    struct Pairing {
        std::vector<Entry*> places;              // known by number first, accepted, then unknown
        std::vector<const TradeOrderRow*> rows;  // in the broker's order
        std::vector<std::vector<size_t>> fits;   // by place: the rows it can be
        std::vector<int> held;                   // by place: the row it got (-1: none)
    };
    std::vector<Entry*> placesToPair(const std::string& org, const std::string& account);
    std::vector<const TradeOrderRow*> inBrokersOrder(const std::string& org,
                                                     const std::vector<TradeOrderRow>& rows) const;
    void findFits(Pairing& pairing, const Known& known) const;
    // As many places paired as can be, in `order` (augmenting paths); the row each holds.
    static std::vector<int> pairMost(const std::vector<std::vector<size_t>>& fits, size_t rows,
                                     const std::vector<size_t>& order);
    void pairInSendingOrder(Pairing& pairing) const;
    // An order like an unknown place that may be another's, or that fits but for its time.
    struct Lookalike {
        const TradeOrderRow* row = nullptr;
        // Only the clocks stand in the way: nothing shows another login.
        bool byClock = false;
    };
    using Lookalikes = std::map<const Entry*, Lookalike>;
    // Unknown places left without a row: an order like them, by place (none: no row).
    Lookalikes lookalikesOf(const Pairing& pairing, const Known& known) const;
    // Pairs the new orders of the account with rows; called under m_mutex. Each entry with the row it got
    // (nullptr: none); unknown ones left without a row get an order like them in `lookalikes`.
    std::vector<std::pair<Entry*, const TradeOrderRow*>> pairPlaces(const std::string& org,
                                                                    const std::string& account,
                                                                    const std::vector<TradeOrderRow>& rows,
                                                                    Lookalikes& lookalikes);

    // What reconcile() tells once the lock is let go: watchers and the intent as they hear it.
    using Told = std::vector<std::pair<std::vector<Watcher>, TradeOrderIntent>>;
    // The marks the broker puts on orders known to be ours, and the offset their rows tell; under m_mutex.
    void learnFromOurRows(const std::string& org, const std::vector<TradeOrderRow>& rows);
    // The row each unknown intent of the account got; under m_mutex.
    std::map<const Entry*, const TradeOrderRow*> rowsOfUnknowns(const std::string& org,
                                                                const std::string& account,
                                                                const std::vector<TradeOrderRow>& rows,
                                                                Lookalikes& lookalikes);
    // Moves one unknown intent as its row, its lookalike or its link tell; under m_mutex.
    void settleUnknown(Entry& entry, const TradeOrderRow* row, const Lookalike& lookalike, uint64_t link,
                       Told& ended, Told& told);
    void tell(Told ended, Told told, std::vector<TradeOrderIntent>& list);
    // Lets the file's lock go; called under m_mutex.
    void unlock();

    mutable std::mutex m_mutex;
    std::vector<Entry> m_entries;              // guarded by m_mutex; in the order filed
    std::filesystem::path m_file;              // guarded by m_mutex
    int m_lock = -1;                           // guarded by m_mutex; the descriptor of the lock beside m_file
    Watcher m_restoredWatcher;                 // guarded by m_mutex
    std::filesystem::path m_setAside;          // guarded by m_mutex
    bool m_readOnly = false;                   // guarded by m_mutex; m_file is read, never written
    bool m_writable = true;                    // guarded by m_mutex
    std::function<void(bool)> m_writeWatcher;  // guarded by m_mutex
    std::vector<Elsewhere> m_elsewhere;        // guarded by m_mutex
    std::vector<TradeOrderLedgerFile::Login>
        m_logins;  // guarded by m_mutex; this terminal's, kept in the file
    // Both clocks, the steps of the wall clock and the brokers' clocks measured; guarded by m_mutex but for
    // its reading of both clocks.
    TradeLedgerClocks m_clocks;
    // This run's links with an account logged in: up, or ended at `end` (steady).
    struct OurLink {
        std::string org;
        std::string account;
        std::optional<Clock::TimePoint> end;
    };
    std::vector<OurLink> m_ourLinks;                          // guarded by m_mutex
    std::map<std::string, std::set<std::string>> m_ourMarks;  // guarded by m_mutex; by broker
};

}  // namespace kq
