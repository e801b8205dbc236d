#include <gtest/gtest.h>

#include "platform/AtomicFile.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "support/QueuedWork.h"
#include "support/ReadOnlyFolder.h"
#include "support/TestSupport.h"
#include "trade/link/TradeOrderLedger.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <set>
#include <vector>

namespace kq::test {
namespace {

using LedgerIntent = TradeOrderIntent;
using LedgerState = TradeOrderIntent::State;

class TradeOrderLedgerTest : public ::testing::Test {
protected:
    // The ledgers read the test's steady clock, and MarketClock moves with it (from the machine's time until
    // a test sets its own).
    void SetUp() override {
        MarketClock::setClock(m_clock, MarketClock::now());
        m_ledger.setSteadyClock(m_clock);
        m_ledger.clear();
    }

    static MarketClock::WallTime sentAt() { return MarketClock::at(20261219, 103000); }

    static LedgerIntent place(int32_t msgnum) {
        LedgerIntent intent;
        intent.kind = LedgerIntent::Kind::Place;
        intent.org = "WUE";
        intent.account = "demo01";
        intent.stockCode = "00700";
        intent.side = "1";
        intent.price = "300.2";
        intent.quantity = "100";
        intent.msgnum = msgnum;
        intent.sentAt = sentAt();
        return intent;
    }

    static TradeOrderRow row(std::string id, std::string time = "10:30:02") {
        return {std::move(id), "00700", "1", "300.200", "100", "1", "2026/12/19", std::move(time)};
    }

    void drain() { drainMainQueue(); }

    void TearDown() override { MarketClock::useSystemClock(); }

    static MarketClock::WallTime at(int seconds) { return sentAt() + std::chrono::seconds(seconds); }

    // The row of order `id` as the broker writes it at `moment` of its clock.
    static TradeOrderRow rowAt(std::string id, MarketClock::WallTime moment) {
        const int32_t day = MarketClock::today(moment), time = MarketClock::timeOfDay(moment);
        TradeOrderRow r =
            row(std::move(id), fmt::format("{:02}:{:02}:{:02}", time / 10000, time / 100 % 100, time % 100));
        r.date = fmt::format("{}/{:02}/{:02}", day / 10000, day / 100 % 100, day % 100);
        return r;
    }

    // Our clock stands at `moment` until the next call: time passes on to it, on the wall clock and the
    // steady one alike. A moment before the clock's is a step of the wall clock back.
    void clockAt(MarketClock::WallTime moment) {
        const auto now = MarketClock::now();
        if (!m_clockSet || moment < now) {
            MarketClock::setClock(m_clock, moment);
            m_clockSet = true;
            return;
        }
        m_clock->advance(std::chrono::duration_cast<Clock::Duration>(moment - now));
    }
    // Files the intent as sent when our wall clock read its `sentAt`.
    void record(TradeOrderLedger& ledger, LedgerIntent intent) const {
        if (!intent.sentSteady) intent.sentSteady = was(intent.sentAt).steady;
        ledger.record(std::move(intent));
    }
    // The moment our wall clock read `wall`, on both clocks: that long before now (or after) on the steady
    // clock too, the wall clock unstepped since.
    TradeMoment was(MarketClock::WallTime wall) const {
        return {wall,
                m_clock->now() - std::chrono::duration_cast<Clock::Duration>(MarketClock::now() - wall)};
    }
    // The wall clock is set `by` (forwards or back) while the steady clock stands.
    void stepWallClock(std::chrono::seconds by) { MarketClock::setClock(m_clock, MarketClock::now() + by); }

    // An order of ours at 301, sent and accepted at `moment` of our clock, whose push the broker writes
    // `brokerAhead` later: the offset is measured by it. Its row.
    TradeOrderRow acceptedAndPushed(TradeOrderLedger& ledger, MarketClock::WallTime moment,
                                    std::chrono::seconds brokerAhead, int32_t msgnum = 119) {
        clockAt(moment);
        LedgerIntent earlier = place(msgnum);
        earlier.price = "301";
        earlier.sentAt = moment;
        record(ledger, earlier);
        ledger.settle("WUE", msgnum, true, 0, "10000100");
        TradeOrderRow pushed = rowAt("10000100", moment + brokerAhead);
        pushed.price = "301";
        pushed.terminal = "KQ";
        ledger.learnPushed("WUE", "demo01", pushed);
        return pushed;
    }

    // Our order at 300.2, sent on link 5 as our clock now reads, its reply lost; `told` hears its fate.
    void sendLost(TradeOrderLedger& ledger, std::vector<LedgerIntent>* told = nullptr) {
        LedgerIntent lost = place(120);
        lost.link = 5;
        lost.sentAt = MarketClock::now();
        record(ledger, lost);
        ASSERT_TRUE(ledger.markUnknown("WUE", 120, 5));
        if (told)
            ledger.whenSettled("WUE", 120, [told](const LedgerIntent& intent) { told->push_back(intent); });
    }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    bool m_clockSet = false;
    TradeOrderLedger m_ledger;
};

TEST_F(TradeOrderLedgerTest, RowsMatchByFieldsAndOrderNumber) {
    LedgerIntent modify = place(0);
    modify.kind = LedgerIntent::Kind::Modify;
    modify.orderId = "10000007";
    modify.price = "299";
    LedgerIntent cancel = modify;
    cancel.kind = LedgerIntent::Kind::Cancel;
    const auto withPrice = [](TradeOrderRow r, std::string price) {
        r.price = std::move(price);
        return r;
    };
    const auto withStatus = [](TradeOrderRow r, std::string status) {
        r.status = std::move(status);
        return r;
    };
    const auto withPrior = [](LedgerIntent intent, std::string id) {
        intent.priorIds.push_back(std::move(id));
        return intent;
    };
    const auto withId = [](LedgerIntent intent, std::string id) {
        intent.orderId = std::move(id);
        return intent;
    };
    struct Case {
        const char* what;
        LedgerIntent intent;
        TradeOrderRow row;
        bool matches;
    };
    const Case cases[] = {
        {"place: same fields, price written with more digits", place(0), row("1"), true},
        {"place: another price", place(0), withPrice(row("1"), "300.4"), false},
        {"place: another stock", place(0),
         [&] {
             auto r = row("1");
             r.stockCode = "00005";
             return r;
         }(),
         false},
        {"place: an equal order the list held before", withPrior(place(0), "1"), row("1"), false},
        {"place: the number its acceptance carried", withId(place(0), "7"), row("7", "09:00:00"), true},
        {"place: another number than its acceptance's", withId(place(0), "7"), row("1"), false},
        {"modify: the order with the new price", modify, withPrice(row("10000007"), "299.000"), true},
        {"modify: the order still at the old price", modify, row("10000007"), false},
        {"modify: another order", modify, withPrice(row("10000008"), "299"), false},
        {"cancel: the order cancelled", cancel, withStatus(row("10000007"), "4"), true},
        {"cancel: the order waiting for the cancel", cancel, withStatus(row("10000007"), "10"), true},
        {"cancel: the order still queued", cancel, row("10000007"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TradeOrderLedger::matches(c.intent, c.row), c.matches) << c.what;
    }
}

// The broker's clock runs apart from ours: a row's time is read on the broker's clock, by the offset that the
// rows of our accepted orders measured. Where none was measured the time rules nothing out; a row that fits
// but for its time is told as an order like ours and holds the same order back, never told as none found.
TEST_F(TradeOrderLedgerTest, ARowsTimeIsReadOnTheBrokersClock) {
    enum Fate { Placed, Lookalike };
    struct Case {
        const char* what;
        int brokerAhead;  // seconds the broker's clock runs ahead of ours
        bool measured;    // an order of ours accepted and pushed before told the offset
        int takenAfter;   // seconds after our sending that the broker ordered the row, by either clock
        bool reLogin;     // our link ended and we logged in again before the list (else the list of its link)
        bool dateInTime;  // the broker writes date and time in one field
        Fate fate;
    };
    const Case cases[] = {
        {"our clock 5 min fast, its link alive", -300, true, 2, false, false, Placed},
        {"our clock 5 min slow, its link alive", 300, true, 2, false, false, Placed},
        {"our clock 5 min fast, after a re-login", -300, true, 2, true, false, Placed},
        {"our clock 5 min slow, after a re-login", 300, true, 2, true, false, Placed},
        {"our clock 5 min fast, nothing measured, its link alive", -300, false, 2, false, false, Placed},
        {"our clock 5 min slow, nothing measured, its link alive", 300, false, 2, false, false, Placed},
        {"our clock 5 min fast, nothing measured, after a re-login", -300, false, 2, true, false, Lookalike},
        {"our clock 5 min slow, nothing measured, after a re-login", 300, false, 2, true, false, Lookalike},
        {"taken by a broker stopped for 150 s", -300, true, 150, false, false, Placed},
        {"taken ten minutes late", 0, true, 600, false, false, Placed},
        {"date and time in one field", 300, true, 40, true, true, Placed},
        {"ordered 3 s before the sending", 0, true, -3, false, false, Lookalike},
        {"ordered an hour before the sending", -300, true, -3600, true, false, Lookalike},
        {"ordered yesterday", 0, true, -86400, false, false, Lookalike},
    };
    for (const Case& c : cases) {
        m_ledger.clear();
        const std::chrono::seconds ahead(c.brokerAhead);
        clockAt(at(-120));
        m_ledger.loggedIn("WUE", "demo01", was(at(-120)), was(at(-120)), {});
        std::vector<TradeOrderRow> rows;
        if (c.measured) rows.push_back(acceptedAndPushed(m_ledger, at(-60), ahead));
        clockAt(at(0));
        std::vector<LedgerIntent> told;
        ASSERT_NO_FATAL_FAILURE(sendLost(m_ledger, &told));
        if (c.reLogin) {
            m_ledger.linkEnded("WUE", "demo01", was(at(5)));
            clockAt(at(30));
            m_ledger.loggedIn("WUE", "demo01", was(at(29)), was(at(30)),
                              {at(-120) + ahead, "127.0.0.1", "KQ Terminal"});
        }
        TradeOrderRow theRow = rowAt("10000204", at(c.takenAfter) + ahead);
        if (c.dateInTime) {
            theRow.time = theRow.date + " " + theRow.time;
            theRow.date.clear();
        }
        rows.push_back(theRow);
        m_ledger.reconcile("WUE", "demo01", rows, c.reLogin ? 6 : 5);
        drain();
        const auto intent = *m_ledger.find("WUE", 120);
        if (c.fate == Placed) {
            EXPECT_EQ(intent.state, LedgerState::Accepted) << c.what;
            EXPECT_EQ(intent.orderId, "10000204") << c.what;
            // Told at its time as today's orders show it, on the broker's clock.
            ASSERT_EQ(told.size(), 1u) << c.what;
            EXPECT_EQ(told[0].brokerAt, std::optional(at(c.takenAfter) + ahead)) << c.what;
            continue;
        }
        EXPECT_EQ(intent.state, LedgerState::Unknown) << c.what;
        EXPECT_EQ(intent.lookalikeId, "10000204") << c.what;
        EXPECT_TRUE(m_ledger.holdsIdentical("WUE", "demo01", "00700", "1", "300.2", "100")) << c.what;
        ASSERT_EQ(told.size(), 1u) << c.what;
        EXPECT_EQ(told[0].lookalikeId, "10000204") << c.what;
    }
}

// The offset the rows measured is kept in the file, and the address and device the broker named for our
// logins. The next run's clock may have been set since: the kept offset rules nothing, so our own last login
// in the broker's "last login" is not known as ours, and a row that fits is the broker's record of the order
// whose time cannot be checked; another address at that moment shows another login.
TEST_F(TradeOrderLedgerTest, TheMeasuredOffsetOutlivesTheRun) {
    using std::chrono::seconds;
    TempDir dir;
    const auto file = dir.path() / "ledger.json";
    ASSERT_TRUE(m_ledger.open(file));
    clockAt(at(-120));
    m_ledger.loggedIn("WUE", "demo01", was(at(-121)), was(at(-120)), {});
    acceptedAndPushed(m_ledger, at(-60), seconds(-300));
    clockAt(at(-30));
    m_ledger.loggedIn("WUE", "demo01", was(at(-31)), was(at(-30)),
                      {at(-120) - seconds(300), "10.0.0.5", "KQ Terminal"});
    clockAt(at(0));
    record(m_ledger, place(120));
    const auto measured = m_ledger.clockOffset("WUE");
    ASSERT_TRUE(measured);
    EXPECT_EQ(measured->low, seconds(-300));
    EXPECT_EQ(measured->high, seconds(-299));
    m_ledger.open({});
    const auto written = AtomicFile::readAll(file);
    ASSERT_TRUE(written);

    struct Case {
        const char* what;
        std::string ip;  // the address the broker names for the login before ours
        bool byClock;
    };
    const Case cases[] = {
        {"our last login, from our address", "10.0.0.5", true},
        {"our last login's moment, from another address", "10.0.0.9", false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(AtomicFile::write(file, *written));
        TradeOrderLedger next;
        next.setSteadyClock(m_clock);
        ASSERT_TRUE(next.open(file));
        const auto kept = next.clockOffset("WUE");
        ASSERT_TRUE(kept) << c.what;
        EXPECT_EQ(kept->low, measured->low) << c.what;
        EXPECT_EQ(kept->high, measured->high) << c.what;
        clockAt(at(600));
        next.loggedIn("WUE", "demo01", was(at(599)), was(at(600)),
                      {at(-30) - seconds(300), c.ip, "KQ Terminal"});
        next.reconcile("WUE", "demo01", {rowAt("10000204", at(1) - seconds(300))});
        const auto intent = *next.find("WUE", 120);
        EXPECT_EQ(intent.state, LedgerState::Unknown) << c.what;
        EXPECT_EQ(intent.orderId, "") << c.what;
        EXPECT_EQ(intent.lookalikeId, "10000204") << c.what;
        EXPECT_EQ(intent.lookalikeByClock, c.byClock) << c.what;
        EXPECT_FALSE(next.clockMeasured("WUE")) << c.what;
        next.open({});
    }
}

// A restart after the machine's clock was set right: the earlier run kept the offset of a clock five minutes
// fast, this run's is five minutes slow. Our first login's "last login" is our last one of the earlier run;
// our order's request is dropped, and another client logs in 50 s after our login and places the same order
// while our link is down. Its row is never told as ours: at most as the broker's record whose time cannot be
// checked, held as a lookalike is.
TEST_F(TradeOrderLedgerTest, AnOffsetKeptByAnEarlierRunMakesNoLoginOurs) {
    using std::chrono::seconds;
    struct Case {
        const char* what;
        int keptAhead;  // the broker's clock against ours, as the earlier run measured it
        int nowAhead;   // the same in this run
        std::string otherIp;
        bool byClock;
    };
    const Case cases[] = {
        {"kept offset ten minutes off, the other from our address", -300, 300, "10.0.0.5", true},
        {"kept offset ten minutes off the other way", 300, -300, "10.0.0.5", true},
        {"kept offset ten minutes off, the other from another address", -300, 300, "10.0.0.9", false},
        {"kept offset still right", -300, -300, "10.0.0.5", true},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const auto file = dir.path() / "ledger.json";
        {
            TradeOrderLedger earlier;
            earlier.setSteadyClock(m_clock);
            ASSERT_TRUE(earlier.open(file));
            clockAt(at(-3600));
            earlier.loggedIn("WUE", "demo01", was(at(-3601)), was(at(-3600)), {});
            acceptedAndPushed(earlier, at(-3560), seconds(c.keptAhead));
            clockAt(at(-3500));
            earlier.loggedIn("WUE", "demo01", was(at(-3501)), was(at(-3500)),
                             {at(-3600) + seconds(c.keptAhead), "10.0.0.5", "KQ Terminal"});
        }
        // Real time R is at(n) + nowAhead of this run's clock; the broker writes R.
        const seconds ahead(c.nowAhead);
        TradeOrderLedger next;
        next.setSteadyClock(m_clock);
        ASSERT_TRUE(next.open(file));
        clockAt(at(-60));
        next.loggedIn("WUE", "demo01", was(at(-61)), was(at(-60)),
                      {at(-3500) + seconds(c.keptAhead), "10.0.0.5", "KQ Terminal"});
        clockAt(at(0));
        ASSERT_NO_FATAL_FAILURE(sendLost(next));
        clockAt(at(5));
        next.linkEnded("WUE", "demo01", was(at(5)));
        // The other logs in 50 s after our login and orders the same; we log in again.
        clockAt(at(30));
        next.loggedIn("WUE", "demo01", was(at(29)), was(at(30)), {at(-10) + ahead, c.otherIp, "KQ Terminal"});
        next.reconcile("WUE", "demo01", {rowAt("10000205", at(-8) + ahead)}, 6);
        drain();
        const auto intent = *next.find("WUE", 120);
        EXPECT_EQ(intent.state, LedgerState::Unknown) << c.what;
        EXPECT_EQ(intent.orderId, "") << c.what;
        EXPECT_EQ(intent.lookalikeId, "10000205") << c.what;
        EXPECT_EQ(intent.lookalikeByClock, c.byClock) << c.what;
        // Told with the time today's orders show for the order it names, never ours on the kept offset.
        EXPECT_EQ(intent.brokerAt, std::optional(at(-8) + ahead)) << c.what;
        EXPECT_TRUE(next.holdsIdentical("WUE", "demo01", "00700", "1", "300.2", "100")) << c.what;
    }
}

// The wall clock stepped between an accepted order and the next one, which the broker's list then has to
// tell. Nothing of ours compares readings across the step: the offset measured before it rules nothing, so
// another's order is never ours and our own live order is never "not found". The next acceptance measures
// the broker's clock again.
TEST_F(TradeOrderLedgerTest, AWallClockStepRulesNothingAcrossIt) {
    using std::chrono::seconds;
    enum Fate { Placed, Lookalike };
    struct Case {
        const char* what;
        int step;      // seconds the wall clock is set, forwards or back
        bool another;  // another client logs in while our link is down and places the same order
        bool reLogin;  // the list comes after our next login (else on the order's own link)
        Fate fate;
    };
    const Case cases[] = {
        {"5 min back, another's order while our link was down", -300, true, true, Lookalike},
        {"5 min forward, another's order while our link was down", 300, true, true, Lookalike},
        {"5 min back, our order taken, its link alive", -300, false, false, Placed},
        {"5 min forward, our order taken, its link alive", 300, false, false, Placed},
        {"5 min back, our order taken, after a re-login", -300, false, true, Lookalike},
        {"5 min forward, our order taken, after a re-login", 300, false, true, Lookalike},
    };
    for (const Case& c : cases) {
        m_ledger.clear();
        m_clockSet = false;
        // The broker's clock is ours as it was before the step; `real(n)` is at(n) on it.
        clockAt(at(-60));
        m_ledger.loggedIn("WUE", "demo01", was(at(-61)), was(at(-60)), {});
        acceptedAndPushed(m_ledger, at(-40), seconds(0));
        ASSERT_TRUE(m_ledger.clockMeasured("WUE")) << c.what;
        clockAt(at(-20));
        stepWallClock(seconds(c.step));
        const seconds stepped(c.step);
        LedgerIntent ours = place(120);
        ours.link = 5;
        ours.sentAt = MarketClock::now();
        record(m_ledger, ours);
        EXPECT_FALSE(m_ledger.clockMeasured("WUE")) << c.what;
        ASSERT_TRUE(m_ledger.markUnknown("WUE", 120, 5));
        std::vector<TradeOrderRow> rows;
        if (!c.another) rows.push_back(rowAt("10000206", at(-19)));
        if (c.reLogin) {
            clockAt(at(-15) + stepped);
            m_ledger.linkEnded("WUE", "demo01", was(MarketClock::now()));
            // Another's login 70 s after ours, and its order; or none, and the broker names ours.
            clockAt(at(30) + stepped);
            const TradeBrokerLogin previous = c.another
                                                  ? TradeBrokerLogin{at(10), "127.0.0.1", "KQ Terminal"}
                                                  : TradeBrokerLogin{at(-60), "127.0.0.1", "KQ Terminal"};
            m_ledger.loggedIn("WUE", "demo01", was(at(29) + stepped), was(at(30) + stepped), previous);
        }
        if (c.another) rows.push_back(rowAt("10000207", at(12)));
        m_ledger.reconcile("WUE", "demo01", rows, c.reLogin ? 6 : 5);
        drain();
        const auto intent = *m_ledger.find("WUE", 120);
        if (c.fate == Placed) {
            EXPECT_EQ(intent.state, LedgerState::Accepted) << c.what;
            EXPECT_EQ(intent.orderId, "10000206") << c.what;
        } else {
            EXPECT_EQ(intent.state, LedgerState::Unknown) << c.what;
            EXPECT_EQ(intent.orderId, "") << c.what;
            EXPECT_EQ(intent.lookalikeId, c.another ? "10000207" : "10000206") << c.what;
            EXPECT_TRUE(intent.lookalikeByClock) << c.what;
        }
        // The next acceptance after the step measures the broker's clock again.
        acceptedAndPushed(m_ledger, MarketClock::now() + seconds(5), -stepped, 121);
        EXPECT_TRUE(m_ledger.clockMeasured("WUE")) << c.what;
        const auto offset = m_ledger.clockOffset("WUE");
        ASSERT_TRUE(offset) << c.what;
        EXPECT_EQ(offset->low, -stepped) << c.what;
    }
}

// The first order of a new ledger, its reply lost, on a clock that is right, with nobody else logged in:
// nothing measured the broker's clock yet, so the row that fits is told as the broker's record of it whose
// time cannot be checked, never as another login's, and it holds the same order back.
TEST_F(TradeOrderLedgerTest, TheFirstOrderOfANewLedgerIsDoubtedByTheClockAlone) {
    TempDir dir;
    ASSERT_TRUE(m_ledger.open(dir.path() / "ledger.json"));
    clockAt(at(-60));
    m_ledger.loggedIn("WUE", "demo01", was(at(-61)), was(at(-60)), {at(-86400), "127.0.0.1", "KQ Terminal"});
    clockAt(at(0));
    std::vector<LedgerIntent> told;
    ASSERT_NO_FATAL_FAILURE(sendLost(m_ledger, &told));
    clockAt(at(5));
    m_ledger.linkEnded("WUE", "demo01", was(at(5)));
    clockAt(at(30));
    m_ledger.loggedIn("WUE", "demo01", was(at(29)), was(at(30)), {at(-60), "127.0.0.1", "KQ Terminal"});
    m_ledger.reconcile("WUE", "demo01", {rowAt("10000169", at(1))}, 6);
    drain();
    const auto intent = *m_ledger.find("WUE", 120);
    EXPECT_EQ(intent.state, LedgerState::Unknown);
    EXPECT_EQ(intent.lookalikeId, "10000169");
    EXPECT_TRUE(intent.lookalikeByClock);
    EXPECT_TRUE(m_ledger.holdsIdentical("WUE", "demo01", "00700", "1", "300.2", "100"));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].lookalikeByClock);
    // Its time is the broker's record's, as today's orders show the order the words name.
    ASSERT_TRUE(told[0].brokerAt);
    EXPECT_EQ(*told[0].brokerAt, at(1));
}

TEST_F(TradeOrderLedgerTest, EachRowGoesToOneIntentAndEachWatcherHearsOnce) {
    record(m_ledger, place(120));
    record(m_ledger, place(121));
    record(m_ledger, place(122));
    EXPECT_FALSE(m_ledger.holdsIdentical("WUE", "demo01", "00700", "1", "300.20", "100"));
    for (const int32_t msgnum : {120, 121, 122}) {
        EXPECT_TRUE(m_ledger.markUnknown("WUE", msgnum));
    }
    EXPECT_TRUE(m_ledger.holdsIdentical("WUE", "demo01", "00700", "1", "300.20", "100"));
    EXPECT_FALSE(m_ledger.holdsIdentical("WUE", "demo01", "00700", "1", "300.20", "200"));
    EXPECT_FALSE(m_ledger.holdsIdentical("WUE", "demo02", "00700", "1", "300.20", "100"));

    std::vector<LedgerIntent> told;
    for (const int32_t msgnum : {120, 121, 122}) {
        m_ledger.whenSettled("WUE", msgnum, [&](const LedgerIntent& intent) { told.push_back(intent); });
    }
    // Two equal orders at the broker: the two oldest intents get one each, the third none.
    const auto ended = m_ledger.reconcile("WUE", "demo01", {row("10000001"), row("10000002")});
    ASSERT_EQ(ended.size(), 3u);
    drain();
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[0].state, LedgerState::Accepted);
    EXPECT_EQ(told[1].state, LedgerState::Accepted);
    EXPECT_NE(told[0].orderId, told[1].orderId);
    EXPECT_EQ(told[2].state, LedgerState::Refused);
    EXPECT_FALSE(m_ledger.holdsIdentical("WUE", "demo01", "00700", "1", "300.20", "100"));

    // Ended intents stay as they are: a second reconciliation or a late reply changes nothing.
    EXPECT_TRUE(m_ledger.reconcile("WUE", "demo01", {}).empty());
    EXPECT_FALSE(m_ledger.settleLate("WUE", 122, true));
    m_ledger.whenSettled("WUE", 122, [&](const LedgerIntent& intent) { told.push_back(intent); });
    drain();
    EXPECT_EQ(told.size(), 4u);
    EXPECT_EQ(told[3].state, LedgerState::Refused);
}

TEST_F(TradeOrderLedgerTest, AnAcceptedEqualOrderKeepsItsRowFromAnUnknownOne) {
    record(m_ledger, place(120));
    m_ledger.settle("WUE", 120, true);
    // The next session numbers from 120 again: the first intent stays.
    record(m_ledger, place(120));
    m_ledger.markUnknown("WUE", 120);
    // Only the first reached the broker: the one row in the list is the first's.
    m_ledger.reconcile("WUE", "demo01", {row("10000001")});
    EXPECT_EQ(m_ledger.find("WUE", 120)->state, LedgerState::Refused);
    m_ledger.reconcile("WUE", "demo01", {row("10000001"), row("10000002")});
    record(m_ledger, place(121));
    m_ledger.markUnknown("WUE", 121);
    m_ledger.reconcile("WUE", "demo01", {row("10000001"), row("10000002")});
    EXPECT_EQ(m_ledger.find("WUE", 121)->orderId, "10000002");
}

TEST_F(TradeOrderLedgerTest, LateRefusalsSettleAtOnceLateAcceptancesAwaitTheirRow) {
    record(m_ledger, place(130));
    record(m_ledger, place(131));
    m_ledger.markUnknown("WUE", 130);
    m_ledger.markUnknown("WUE", 131);
    EXPECT_TRUE(m_ledger.settleLate("WUE", 130, false));
    EXPECT_EQ(m_ledger.find("WUE", 130)->state, LedgerState::Refused);

    EXPECT_TRUE(m_ledger.settleLate("WUE", 131, true));
    EXPECT_EQ(m_ledger.find("WUE", 131)->state, LedgerState::Unknown);
    // Accepted by its reply even when the list does not show it (yet).
    m_ledger.reconcile("WUE", "demo01", {});
    EXPECT_EQ(m_ledger.find("WUE", 131)->state, LedgerState::Accepted);

    // A reply in time ends a sent intent; the reply of an unknown one too.
    record(m_ledger, place(132));
    EXPECT_TRUE(m_ledger.settle("WUE", 132, true));
    EXPECT_FALSE(m_ledger.markUnknown("WUE", 132));
    EXPECT_EQ(m_ledger.find("WUE", 132)->state, LedgerState::Accepted);
}

TEST_F(TradeOrderLedgerTest, UnlistedIntentStaysUnknownWhileItsLinkLives) {
    LedgerIntent intent = place(120);
    intent.link = 5;
    record(m_ledger, intent);
    ASSERT_TRUE(m_ledger.markUnknown("WUE", 120, 5));
    int told = 0;
    m_ledger.whenSettled("WUE", 120, [&](const LedgerIntent&) { ++told; });
    // The broker may still take it from the link that carried it: nothing is told, the guard holds.
    EXPECT_TRUE(m_ledger.reconcile("WUE", "demo01", {}, 5).empty());
    drain();
    EXPECT_EQ(told, 0);
    EXPECT_EQ(m_ledger.find("WUE", 120)->state, LedgerState::Unknown);
    EXPECT_TRUE(m_ledger.holdsIdentical("WUE", "demo01", "00700", "1", "300.2", "100"));
    // A request of another link with the same number is not it.
    EXPECT_FALSE(m_ledger.settle("WUE", 120, false, 6));
    // A later list shows it, however late the broker took it.
    const auto ended = m_ledger.reconcile("WUE", "demo01", {row("10000009", "10:40:00")}, 5);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended.front().orderId, "10000009");
    drain();
    EXPECT_EQ(told, 1);

    // Once its link has ended, a list of another link without it is final.
    record(m_ledger, place(121));
    m_ledger.markUnknown("WUE", 121);
    LedgerIntent onLink = place(122);
    onLink.price = "301";
    onLink.link = 5;
    record(m_ledger, onLink);
    m_ledger.markUnknown("WUE", 122, 5);
    m_ledger.reconcile("WUE", "demo01", {}, 6);
    EXPECT_EQ(m_ledger.find("WUE", 122)->state, LedgerState::Refused);
}

TEST_F(TradeOrderLedgerTest, EqualOrdersGetTheirOwnRowsInTheBrokersOrder) {
    // The first's reply was lost, the second's came: the first row is still the first's.
    record(m_ledger, place(120));
    LedgerIntent second = place(121);
    second.sentAt += std::chrono::seconds(5);
    record(m_ledger, second);
    m_ledger.settle("WUE", 121, true);
    m_ledger.markUnknown("WUE", 120);
    m_ledger.reconcile("WUE", "demo01", {row("10000002", "10:30:06"), row("10000001", "10:30:01")});
    EXPECT_EQ(m_ledger.find("WUE", 120)->orderId, "10000001");
    EXPECT_EQ(m_ledger.find("WUE", 121)->orderId, "10000002");

    // The first never reached the broker: the one row is the accepted second's.
    m_ledger.clear();
    record(m_ledger, place(130));
    record(m_ledger, second);
    m_ledger.settle("WUE", 121, true);
    m_ledger.markUnknown("WUE", 130);
    m_ledger.reconcile("WUE", "demo01", {row("10000002", "10:30:06")});
    EXPECT_EQ(m_ledger.find("WUE", 130)->state, LedgerState::Refused);
    EXPECT_EQ(m_ledger.find("WUE", 121)->orderId, "10000002");
}

TEST_F(TradeOrderLedgerTest, UnknownIntentsOutliveTheRunAndAreToldOnce) {
    // The file keeps the ended intents of the day the clock says it is.
    MarketClock::setClock(std::make_shared<ManualClock>(), sentAt());
    struct SystemClockAgain {
        ~SystemClockAgain() { MarketClock::useSystemClock(); }
    } systemClockAgain;
    TempDir dir;
    const auto file = dir.path() / "trade" / "ledger.json";
    ASSERT_TRUE(m_ledger.open(file));
    LedgerIntent earlier = place(120);
    earlier.sentAt -= std::chrono::seconds(30);
    record(m_ledger, earlier);
    m_ledger.settle("WUE", 120, true);
    LedgerIntent lost = place(121);
    lost.link = 3;
    record(m_ledger, lost);
    LedgerIntent delivered = place(122);
    delivered.quantity = "200";
    delivered.link = 3;
    record(m_ledger, delivered);
    // Killed now: the file holds what was filed before the requests went out, and the lock went with it.
    ASSERT_TRUE(AtomicFile::readAll(file));
    m_ledger.open({});

    TradeOrderLedger next;
    next.setSteadyClock(m_clock);
    std::vector<LedgerIntent> told;
    next.setRestoredWatcher([&](const LedgerIntent& intent) { told.push_back(intent); });
    ASSERT_TRUE(next.open(file));
    EXPECT_EQ(next.find("WUE", 121)->state, LedgerState::Unknown);
    EXPECT_TRUE(next.find("WUE", 121)->restored);
    EXPECT_TRUE(next.holdsIdentical("WUE", "demo01", "00700", "1", "300.2", "100"));
    // A new session numbers from 120 again: its own request of that number is not the old one.
    EXPECT_FALSE(next.settle("WUE", 121, true, 9));
    // The earlier equal order keeps its row; the delivered one is found, the lost one is not.
    const auto earlierRow = row("10000001", "10:29:31");
    auto deliveredRow = row("10000002", "10:30:01");
    deliveredRow.quantity = "200";
    next.reconcile("WUE", "demo01", {earlierRow, deliveredRow}, 9);
    drain();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(next.find("WUE", 121)->state, LedgerState::Refused);
    EXPECT_EQ(next.find("WUE", 122)->state, LedgerState::Accepted);
    EXPECT_EQ(next.find("WUE", 122)->orderId, "10000002");
    EXPECT_FALSE(next.holdsIdentical("WUE", "demo01", "00700", "1", "300.2", "100"));

    // Told once: a later list and a later run tell nothing again.
    next.reconcile("WUE", "demo01", {earlierRow, deliveredRow}, 9);
    next.open({});
    TradeOrderLedger third;
    third.setSteadyClock(m_clock);
    third.setRestoredWatcher([&](const LedgerIntent& intent) { told.push_back(intent); });
    ASSERT_TRUE(third.open(file));
    third.reconcile("WUE", "demo01", {earlierRow, deliveredRow}, 10);
    drain();
    EXPECT_EQ(told.size(), 2u);
    EXPECT_EQ(third.find("WUE", 121)->state, LedgerState::Refused);
}

// Cut short by a full disk or a crash, or edited by hand: the file is kept aside with its time, never read
// again, and a fresh ledger keeps this run's orders for the next.
TEST_F(TradeOrderLedgerTest, AFileThatIsNoLedgerIsPutAsideAndAFreshOneBegun) {
    for (const std::string text :
         {"{\"version\": 1, \"intents\": [{\"kind\": \"place\"}]}", "{\"version\": \"1\", \"intents\": []}",
          "{\"version\": 1, \"intents\": 7}", "{\"version\": 1, \"intents\": [{\"kind\": \"pla", ""}) {
        TempDir dir;
        const auto file = dir.path() / "ledger.json";
        ASSERT_TRUE(
            AtomicFile::write(file, ByteView(reinterpret_cast<const uint8_t*>(text.data()), text.size())));
        TradeOrderLedger ledger;
        Error error;
        EXPECT_TRUE(ledger.open(file, &error)) << text;
        EXPECT_EQ(error.code, TradeOrderLedger::kErrorSetAside) << text;
        const auto kept = ledger.setAside();
        ASSERT_FALSE(kept.empty()) << text;
        EXPECT_EQ(kept.parent_path(), dir.path());
        EXPECT_EQ(kept.filename().string().rfind("ledger.json.unreadable-", 0), 0u) << kept;
        EXPECT_NE(error.description.find(kept.string()), std::string::npos) << error.description;
        const auto keptBytes = AtomicFile::readAll(kept);
        ASSERT_TRUE(keptBytes);
        EXPECT_EQ(std::string(keptBytes->begin(), keptBytes->end()), text);

        // An order dropped on the way, then the terminal killed: the next run knows it.
        record(ledger, place(120));
        ASSERT_TRUE(ledger.markUnknown("WUE", 120));
        ledger.close();
        TradeOrderLedger next;
        next.setSteadyClock(m_clock);
        Error again;
        ASSERT_TRUE(next.open(file, &again)) << again.description;
        EXPECT_TRUE(next.setAside().empty());
        ASSERT_TRUE(next.find("WUE", 120));
        EXPECT_EQ(next.find("WUE", 120)->state, LedgerState::Unknown);
        EXPECT_TRUE(next.holdsIdentical("WUE", "demo01", "00700", "1", "300.2", "100"));
    }
}

// A ledger written before the file kept logins and look-alikes loads as it did.
TEST_F(TradeOrderLedgerTest, AnOlderWellFormedLedgerStillLoads) {
    const std::string text =
        "{\"version\":1,\"intents\":[{\"kind\":\"place\",\"state\":\"sent\",\"org\":\"WUE\",\"account\":"
        "\"demo01\",\"market\":\"HKG\",\"stock\":\"00700\",\"side\":\"1\",\"price\":\"300.2\",\"quantity\":"
        "\"100\",\"order_id\":\"\",\"msgnum\":120,\"sent_ms\":1797647400000,\"accepted_late\":false,"
        "\"prior_ids\":[\"10000001\"],\"dismissed\":false}]}";
    TempDir dir;
    const auto file = dir.path() / "ledger.json";
    ASSERT_TRUE(
        AtomicFile::write(file, ByteView(reinterpret_cast<const uint8_t*>(text.data()), text.size())));
    TradeOrderLedger ledger;
    ASSERT_TRUE(ledger.open(file));
    EXPECT_TRUE(ledger.setAside().empty());
    const auto intent = ledger.find("WUE", 120);
    ASSERT_TRUE(intent);
    EXPECT_EQ(intent->state, LedgerState::Unknown);
    EXPECT_EQ(intent->priorIds, std::vector<std::string>{"10000001"});
    EXPECT_TRUE(intent->restored);
    EXPECT_FALSE(ledger.clockOffset("WUE"));
}

// A file larger than the process may write (the file-size limit a full file system shows as well): the
// failure is told at once, once, and again that it is over when a write goes through.
TEST_F(TradeOrderLedgerTest, AWriteThatFailsIsToldOnceUntilOneSucceeds) {
    TempDir dir;
    TradeOrderLedger ledger;
    ASSERT_TRUE(ledger.open(dir.path() / "ledger.json"));
    std::vector<bool> told;
    ledger.setWriteWatcher([&](bool writable) { told.push_back(writable); });
    EXPECT_TRUE(ledger.writable());

    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldSignal = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    record(ledger, place(120));
    ledger.markUnknown("WUE", 120);
    const bool whileFull = ledger.writable();
    ::setrlimit(RLIMIT_FSIZE, &before);
    ::signal(SIGXFSZ, oldSignal);
    EXPECT_FALSE(whileFull);
    drain();
    EXPECT_EQ(told, std::vector<bool>{false});

    record(ledger, place(121));
    EXPECT_TRUE(ledger.writable());
    drain();
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
    ledger.close();
    TradeOrderLedger next;
    next.setSteadyClock(m_clock);
    ASSERT_TRUE(next.open(dir.path() / "ledger.json"));
    EXPECT_TRUE(next.find("WUE", 120));
}

// A ledger whose folder takes no writes (a read-only disk, a folder it may not write, whether or not the
// lock is left from when it could) is still read: its intents come back and their fates are told, and the
// user is told at once that nothing sent now is kept. It writes nothing, nor over a file it cannot read.
TEST_F(TradeOrderLedgerTest, AFolderThatTakesNoWritesIsStillReadAndSaysSo) {
    struct Case {
        const char* name;
        ReadOnlyFolder how;
        int refusal;
        bool lockLeft;
    };
    for (const Case& folder :
         {Case{"read-only disk", ReadOnlyFolder::FileSystem, EROFS, true},
          Case{"folder without write permission", ReadOnlyFolder::Permissions, EACCES, false}}) {
        SCOPED_TRACE(folder.name);
        TempDir dir;
        const auto file = dir.path() / "trade" / "ledger.json";
        const auto cutShort = dir.path() / "trade" / "cut.json";
        {
            TradeOrderLedger earlier;
            earlier.setSteadyClock(m_clock);
            ASSERT_TRUE(earlier.open(file));
            record(earlier, place(120));
            ASSERT_TRUE(earlier.markUnknown("WUE", 120));
        }
        if (!folder.lockLeft) std::filesystem::remove(file.string() + ".lock");
        const std::string cut = "{\"version\": 1, \"intents\": [{\"kind\": \"pla";
        ASSERT_TRUE(
            AtomicFile::write(cutShort, ByteView(reinterpret_cast<const uint8_t*>(cut.data()), cut.size())));
        const auto before = AtomicFile::readAll(file);
        ASSERT_TRUE(before);

        std::vector<bool> toldWritable;
        std::vector<LedgerIntent> toldFate;
        const bool ran = runWithFolderReadOnly(file.parent_path(), folder.how, [&] {
            const int probe = ::open((file.parent_path() / "probe").c_str(), O_CREAT | O_WRONLY, 0600);
            EXPECT_EQ(probe, -1);
            EXPECT_EQ(errno, folder.refusal);

            TradeOrderLedger ledger;
            ledger.setWriteWatcher([&](bool writable) { toldWritable.push_back(writable); });
            ledger.setRestoredWatcher([&](const LedgerIntent& intent) { toldFate.push_back(intent); });
            Error error;
            ASSERT_TRUE(ledger.open(file, &error));
            EXPECT_EQ(error.code, TradeOrderLedger::kErrorReadOnly) << error.description;
            EXPECT_EQ(ledger.file(), file);
            EXPECT_TRUE(ledger.setAside().empty());
            EXPECT_FALSE(ledger.writable());
            ASSERT_TRUE(ledger.find("WUE", 120));
            EXPECT_EQ(ledger.find("WUE", 120)->state, LedgerState::Unknown);
            EXPECT_TRUE(ledger.find("WUE", 120)->restored);
            EXPECT_TRUE(ledger.holdsIdentical("WUE", "demo01", "00700", "1", "300.2", "100"));
            LedgerIntent now = place(121);
            now.quantity = "200";
            record(ledger, now);
            ledger.reconcile("WUE", "demo01", {row("10000001")}, 9);
            EXPECT_EQ(ledger.find("WUE", 120)->state, LedgerState::Accepted);
            EXPECT_FALSE(ledger.writable());

            // Cut short and not to be moved: left as it is, named, and never written over.
            TradeOrderLedger unreadable;
            Error left;
            ASSERT_TRUE(unreadable.open(cutShort, &left));
            EXPECT_EQ(left.code, TradeOrderLedger::kErrorUnreadable) << left.description;
            EXPECT_EQ(unreadable.setAside(), cutShort);
            EXPECT_FALSE(unreadable.writable());
            record(unreadable, place(130));
        });
        if (!ran) {
            std::cout << "[ note ] " << folder.name << ": not to be had here, not tried\n";
            continue;
        }
        drain();
        EXPECT_EQ(toldWritable, std::vector<bool>{false});
        ASSERT_EQ(toldFate.size(), 1u);
        EXPECT_EQ(toldFate.front().msgnum, 120);
        EXPECT_EQ(toldFate.front().orderId, "10000001");
        EXPECT_EQ(AtomicFile::readAll(file), before);
        const auto cutBytes = AtomicFile::readAll(cutShort);
        ASSERT_TRUE(cutBytes);
        EXPECT_EQ(std::string(cutBytes->begin(), cutBytes->end()), cut);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}),
                  folder.lockLeft ? 3 : 2);
    }
}

TEST_F(TradeOrderLedgerTest, DismissedIntentsNoLongerHoldTheGuardYetKeepTheirRow) {
    record(m_ledger, place(120));
    EXPECT_TRUE(m_ledger.sendsIdentical("WUE", "demo01", "00700", "1", "300.20", "100"));
    m_ledger.markUnknown("WUE", 120);
    EXPECT_FALSE(m_ledger.sendsIdentical("WUE", "demo01", "00700", "1", "300.20", "100"));
    EXPECT_TRUE(m_ledger.holdsIdentical("WUE", "demo01", "00700", "1", "300.20", "100"));
    EXPECT_FALSE(m_ledger.doubtsIdentical("WUE", "demo01", "00700", "1", "300.20", "100"));
    EXPECT_TRUE(m_ledger.dismiss("WUE", 120));
    EXPECT_FALSE(m_ledger.holdsIdentical("WUE", "demo01", "00700", "1", "300.20", "100"));
    // Its outcome is still unknown: the same order again is asked about, not held.
    EXPECT_TRUE(m_ledger.doubtsIdentical("WUE", "demo01", "00700", "1", "300.20", "100"));
    LedgerIntent again = place(121);
    again.sentAt += std::chrono::seconds(10);
    record(m_ledger, again);
    m_ledger.markUnknown("WUE", 121);
    m_ledger.reconcile("WUE", "demo01", {row("10000001", "10:30:01")});
    EXPECT_EQ(m_ledger.find("WUE", 120)->orderId, "10000001");
    EXPECT_EQ(m_ledger.find("WUE", 121)->state, LedgerState::Refused);
    EXPECT_FALSE(m_ledger.doubtsIdentical("WUE", "demo01", "00700", "1", "300.20", "100"));
}

// An earlier run's order whose only row may be another login's is told once at the next run's login and
// holds nothing back after it, as no prompt of this run can ask; its outcome is still unknown, so the same
// order again is asked about before it goes.
TEST_F(TradeOrderLedgerTest, AnEarlierRunsOrderToldAsALookalikeStillDoubtsItsTwin) {
    TempDir dir;
    const auto file = dir.path() / "ledger.json";
    {
        TradeOrderLedger earlier;
        earlier.setSteadyClock(m_clock);
        ASSERT_TRUE(earlier.open(file));
        clockAt(at(-60));
        earlier.loggedIn("WUE", "demo01", was(at(-61)), was(at(-60)), {});
        clockAt(at(0));
        ASSERT_NO_FATAL_FAILURE(sendLost(earlier));
    }
    TradeOrderLedger next;
    next.setSteadyClock(m_clock);
    std::vector<LedgerIntent> told;
    next.setRestoredWatcher([&](const LedgerIntent& intent) { told.push_back(intent); });
    ASSERT_TRUE(next.open(file));
    clockAt(at(60));
    next.loggedIn("WUE", "demo01", was(at(59)), was(at(60)), {at(30), "10.0.0.9", "KQ Terminal"});
    next.reconcile("WUE", "demo01", {rowAt("10000170", at(31))}, 6);
    drain();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].lookalikeId, "10000170");
    // Today's orders come again and again while the session lasts: the row that may be ours still stands, so
    // the order is never filed as not found, nor told again.
    for (int list = 0; list < 2; ++list) {
        next.reconcile("WUE", "demo01", {rowAt("10000170", at(31))}, 6);
        drain();
        const auto intent = *next.find("WUE", 120);
        EXPECT_EQ(intent.state, LedgerState::Unknown) << list;
        EXPECT_FALSE(next.holdsIdentical("WUE", "demo01", "00700", "1", "300.2", "100")) << list;
        EXPECT_TRUE(next.doubtsIdentical("WUE", "demo01", "00700", "1", "300.2", "100")) << list;
    }
    EXPECT_EQ(told.size(), 1u);
}

// Order P was accepted by a reply without its number and then modified from 300.2 to 300; the same order
// again (Q, 300.2) lost its reply. The broker's rows: P's, now at 300, and Q's at 300.2. Q's row is Q's, and
// P's modified row is never taken for a new order.
TEST_F(TradeOrderLedgerTest, AModifiedOrderNeverTakesTheSameOrderPlacedAgain) {
    struct Case {
        const char* what;
        LedgerState modify;  // how the modify of P ended before the list came
        bool pushNamedP;     // a push of P's row came after its acceptance
        bool qKnowsPsRow;    // the session's list held P's row when Q was sent
        uint64_t listLink;   // the link the list was answered on (Q went out on link 5)
    };
    const Case cases[] = {
        {"modify accepted, list on Q's link", LedgerState::Accepted, false, false, 5},
        {"modify accepted, list after a new login", LedgerState::Accepted, false, false, 6},
        {"modify's reply lost", LedgerState::Unknown, false, false, 6},
        {"P's number pushed before the modify", LedgerState::Accepted, true, false, 6},
        {"Q sent with P's row in the list", LedgerState::Accepted, false, true, 6},
    };
    for (const Case& c : cases) {
        m_ledger.clear();
        const auto at = [](int seconds) { return sentAt() + std::chrono::seconds(seconds); };
        LedgerIntent p = place(120);
        p.link = 5;
        record(m_ledger, p);
        ASSERT_TRUE(m_ledger.settle("WUE", 120, true, 5));
        TradeOrderRow pRow = row("10000196", "10:30:01");
        if (c.pushNamedP) {
            EXPECT_TRUE(m_ledger.learnPushed("WUE", "demo01", pRow)) << c.what;
        }
        LedgerIntent modify = place(121);
        modify.kind = LedgerIntent::Kind::Modify;
        modify.orderId = "10000196";
        modify.price = "300";
        modify.sentAt = at(20);
        modify.link = 5;
        record(m_ledger, modify);
        if (c.modify == LedgerState::Accepted) {
            ASSERT_TRUE(m_ledger.settle("WUE", 121, true, 5));
        } else {
            ASSERT_TRUE(m_ledger.markUnknown("WUE", 121, 5));
        }
        LedgerIntent q = place(122);
        q.sentAt = at(40);
        q.link = 5;
        if (c.qKnowsPsRow) q.priorIds.push_back("10000196");
        record(m_ledger, q);
        ASSERT_TRUE(m_ledger.markUnknown("WUE", 122, 5));
        EXPECT_TRUE(m_ledger.holdsIdentical("WUE", "demo01", "00700", "1", "300.2", "100")) << c.what;

        pRow.price = "300.000";
        m_ledger.reconcile("WUE", "demo01", {pRow, row("10000197", "10:30:41")}, c.listLink);
        const auto ended = *m_ledger.find("WUE", 122);
        EXPECT_EQ(ended.state, LedgerState::Accepted) << c.what;
        EXPECT_EQ(ended.orderId, "10000197") << c.what;
        const auto first = *m_ledger.find("WUE", 120);
        EXPECT_TRUE(first.orderId.empty() || first.orderId == "10000196") << c.what << ": " << first.orderId;
        if (c.modify == LedgerState::Unknown) {
            EXPECT_EQ(m_ledger.find("WUE", 121)->state, LedgerState::Accepted) << c.what;
        }
    }
}

// Today's orders without a readable time, listed either way, with the same order placed twice and a modified
// one among them: each intent is told its own fate, and no order the broker has is told not found.
TEST_F(TradeOrderLedgerTest, RowsWithoutATimeArePairedAsAWhole) {
    struct Case {
        const char* what;
        bool newestFirst;     // how the broker lists the rows
        bool pModified;       // P, accepted without its number, then modified to 300
        bool pUnknown;        // P's reply lost as well (else accepted)
        int equalRows;        // rows of the unchanged order at the broker (Q and R are equal intents)
        int acceptedIntents;  // of Q and R, how many the broker's rows settle
    };
    const Case cases[] = {
        {"P modified, Q again, newest first", true, true, false, 1, 1},
        {"P modified, Q again, oldest first", false, true, false, 1, 1},
        {"P modified, Q and R again, both at the broker, newest first", true, true, false, 2, 2},
        {"P modified, Q and R again, one at the broker, newest first", true, true, false, 1, 1},
        {"P's reply lost too, modified, newest first", true, true, true, 1, 1},
        {"no modify, Q and R equal, both at the broker, newest first", true, false, false, 2, 2},
        {"no modify, Q and R equal, both at the broker, oldest first", false, false, false, 2, 2},
        {"no modify, P lost as well, all three at the broker, newest first", true, false, true, 2, 2},
        {"no modify, Q and R equal, none at the broker", true, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        m_ledger.clear();
        const auto at = [](int seconds) { return sentAt() + std::chrono::seconds(seconds); };
        LedgerIntent p = place(120);
        p.link = 5;
        record(m_ledger, p);
        if (c.pUnknown) {
            ASSERT_TRUE(m_ledger.markUnknown("WUE", 120, 5));
        } else {
            ASSERT_TRUE(m_ledger.settle("WUE", 120, true, 5));
        }
        TradeOrderRow pRow = row("10000196", "");
        if (c.pModified) {
            LedgerIntent modify = place(121);
            modify.kind = LedgerIntent::Kind::Modify;
            modify.orderId = "10000196";
            modify.price = "300";
            modify.sentAt = at(20);
            modify.link = 5;
            record(m_ledger, modify);
            ASSERT_TRUE(m_ledger.settle("WUE", 121, true, 5));
            pRow.price = "300.000";
        }
        for (const int32_t msgnum : {122, 123}) {
            LedgerIntent again = place(msgnum);
            again.sentAt = at(40 + msgnum - 122);
            again.link = 5;
            record(m_ledger, again);
            ASSERT_TRUE(m_ledger.markUnknown("WUE", msgnum, 5));
        }
        std::vector<TradeOrderRow> rows{pRow};
        for (int i = 0; i < c.equalRows; ++i)
            rows.push_back(row(std::to_string(10000197 + i), ""));
        if (c.newestFirst) std::reverse(rows.begin(), rows.end());

        m_ledger.reconcile("WUE", "demo01", rows, 6);
        const auto first = *m_ledger.find("WUE", 120);
        const auto q = *m_ledger.find("WUE", 122);
        const auto r = *m_ledger.find("WUE", 123);
        // P, modified, has its own row, or none said, never another's; equal rows cannot be told apart.
        if (c.pModified) {
            EXPECT_TRUE(first.orderId.empty() || first.orderId == "10000196")
                << c.what << ": " << first.orderId;
        }
        if (c.pUnknown) {
            EXPECT_EQ(first.state, LedgerState::Accepted) << c.what;
        }
        std::set<std::string> told;
        int accepted = 0;
        for (const auto& intent : {q, r}) {
            if (intent.state != LedgerState::Accepted) continue;
            ++accepted;
            if (c.pModified) {
                EXPECT_NE(intent.orderId, "10000196") << c.what;
            }
            EXPECT_NE(intent.orderId, first.orderId) << c.what;
            EXPECT_TRUE(told.insert(intent.orderId).second)
                << c.what << ": two intents told " << intent.orderId;
        }
        EXPECT_EQ(accepted, c.acceptedIntents) << c.what;
        // Of equal intents and one row, the older has it.
        if (c.acceptedIntents == 1) {
            EXPECT_EQ(q.state, LedgerState::Accepted) << c.what;
            EXPECT_EQ(r.state, LedgerState::Refused) << c.what;
        }
    }
}

// Our request is lost; meanwhile the account is logged in elsewhere and the same order placed there. The
// broker's row settles nothing: the order like it is said to be there, and the intent still holds back an
// equal order until the user stops waiting. A login the broker names as the one before ours is ours only at
// the moment of one of ours, to the second on its clock, from the address it named for ours.
TEST_F(TradeOrderLedgerTest, ARowPlacedWhileTheAccountWasElsewhereIsNeverClaimed) {
    struct Case {
        const char* what;
        bool kickOff;  // our session was sent off 3 s after the sending; else our link ended 2 s after it
        // The login before our re-login, as the broker tells it: ours, one 30 s or 90 s after ours, ours
        // from another address, or none readable.
        enum { Ours, Other30s, Other90s, OursFromElsewhere, Untold } previous;
        std::string rowTime;   // the foreign row's time ("" none readable)
        std::string terminal;  // the foreign row's terminal mark, ours "KQ"
        bool claimed;          // the row settles our intent
    };
    const Case cases[] = {
        {"kick-off, row without a time", true, Case::Other30s, "", "", false},
        {"kick-off, row at the other's time", true, Case::Other30s, "10:30:10", "", false},
        {"kick-off, the broker tells no login", true, Case::Untold, "10:30:10", "", false},
        {"link down, a login 30 s after ours, row without a time", false, Case::Other30s, "", "", false},
        {"link down, a login 30 s after ours, its row", false, Case::Other30s, "10:30:10", "", false},
        {"link down, a login 90 s after ours, its row", false, Case::Other90s, "10:31:10", "", false},
        {"link down, no readable login, a row 30 s after ours", false, Case::Untold, "10:30:10", "", false},
        {"link down, no readable login, a row 90 s after ours", false, Case::Untold, "10:31:10", "", false},
        {"link down, our login's moment from another address", false, Case::OursFromElsewhere, "10:30:01", "",
         false},
        {"another terminal's mark", false, Case::Ours, "10:30:01", "WEB", false},
        {"our own mark", false, Case::Ours, "10:30:01", "KQ", true},
        {"nobody else logged in", false, Case::Ours, "", "", true},
        {"sent off, the login before ours looks like ours", true, Case::Ours, "", "", false},
    };
    for (const Case& c : cases) {
        m_ledger.clear();
        // Our first link, and an order of ours on it that measures the broker's clock.
        clockAt(at(-60));
        m_ledger.loggedIn("WUE", "demo01", was(at(-60)), was(at(-60)), {});
        const TradeOrderRow earlierRow = acceptedAndPushed(m_ledger, at(-50), std::chrono::seconds(0));
        // Logged in again: the broker names our first login, from the address it names for ours since.
        m_ledger.linkEnded("WUE", "demo01", was(at(-30)));
        clockAt(at(-25));
        m_ledger.loggedIn("WUE", "demo01", was(at(-25)), was(at(-25)), {at(-60), "10.0.0.5", "KQ Terminal"});

        clockAt(at(0));
        std::vector<LedgerIntent> told;
        ASSERT_NO_FATAL_FAILURE(sendLost(m_ledger, &told));
        if (c.kickOff) m_ledger.loggedInElsewhere("WUE", "demo01", was(at(3)));
        m_ledger.linkEnded("WUE", "demo01", was(at(c.kickOff ? 3 : 2)));
        TradeBrokerLogin previous{at(-25), "10.0.0.5", "KQ Terminal"};
        if (c.previous == Case::Other30s) previous.at = at(5);
        if (c.previous == Case::Other90s) previous.at = at(65);
        if (c.previous == Case::OursFromElsewhere) previous.ip = "10.0.0.9";
        if (c.previous == Case::Untold) previous = {};
        clockAt(at(900));
        m_ledger.loggedIn("WUE", "demo01", was(at(899)), was(at(900)), previous);

        TradeOrderRow other = row("10000204", c.rowTime);
        other.terminal = c.terminal;
        m_ledger.reconcile("WUE", "demo01", {earlierRow, other}, 6);
        drain();
        const auto intent = *m_ledger.find("WUE", 120);
        if (c.claimed) {
            EXPECT_EQ(intent.state, LedgerState::Accepted) << c.what;
            EXPECT_EQ(intent.orderId, "10000204") << c.what;
            continue;
        }
        EXPECT_EQ(intent.state, LedgerState::Unknown) << c.what;
        EXPECT_TRUE(intent.orderId.empty()) << c.what;
        EXPECT_EQ(intent.lookalikeId, "10000204") << c.what;
        EXPECT_TRUE(m_ledger.holdsIdentical("WUE", "demo01", "00700", "1", "300.2", "100")) << c.what;
        ASSERT_EQ(told.size(), 1u) << c.what;
        EXPECT_EQ(told[0].lookalikeId, "10000204") << c.what;
        EXPECT_EQ(told[0].state, LedgerState::Unknown) << c.what;
        // Said once: the next list tells nothing new.
        m_ledger.reconcile("WUE", "demo01", {earlierRow, other}, 6);
        drain();
        EXPECT_EQ(told.size(), 1u) << c.what;
        // The user decides: it holds back nothing more. The row that may be ours still stands, so the next
        // list leaves it unknown and unclaimed, never "not found", and the same order again is asked about.
        EXPECT_TRUE(m_ledger.dismiss("WUE", 120)) << c.what;
        EXPECT_FALSE(m_ledger.holdsIdentical("WUE", "demo01", "00700", "1", "300.2", "100")) << c.what;
        m_ledger.reconcile("WUE", "demo01", {earlierRow, other}, 6);
        drain();
        EXPECT_EQ(m_ledger.find("WUE", 120)->state, LedgerState::Unknown) << c.what;
        EXPECT_TRUE(m_ledger.find("WUE", 120)->orderId.empty()) << c.what;
        EXPECT_TRUE(m_ledger.doubtsIdentical("WUE", "demo01", "00700", "1", "300.2", "100")) << c.what;
        EXPECT_EQ(told.size(), 1u) << c.what;
    }
}

TEST_F(TradeOrderLedgerTest, OrdersNamedBeforeAnOrderWentAreNotItsRow) {
    for (const auto kind : {LedgerIntent::Kind::Modify, LedgerIntent::Kind::Cancel}) {
        m_ledger.clear();
        LedgerIntent other = place(120);
        other.kind = kind;
        other.orderId = "10000150";
        other.price = "300.2";
        record(m_ledger, other);
        m_ledger.settle("WUE", 120, false);
        LedgerIntent lost = place(121);
        lost.sentAt += std::chrono::seconds(5);
        record(m_ledger, lost);
        m_ledger.markUnknown("WUE", 121);
        // The only equal row is the order the modify or cancel named before: the new order is not found.
        m_ledger.reconcile("WUE", "demo01", {row("10000150", "10:30:00")});
        EXPECT_EQ(m_ledger.find("WUE", 121)->state, LedgerState::Refused);
    }
}

TEST_F(TradeOrderLedgerTest, APushNamesTheAcceptedOrderOnlyWhenNoOtherCanBeIt) {
    record(m_ledger, place(120));
    m_ledger.settle("WUE", 120, true);
    // Another stock's row, and a row without a number, name nothing.
    TradeOrderRow another = row("10000300");
    another.stockCode = "00005";
    EXPECT_FALSE(m_ledger.learnPushed("WUE", "demo01", another));
    EXPECT_FALSE(m_ledger.learnPushed("WUE", "demo01", row("")));
    // The same order again, still on its way: the pushed row may be either's.
    LedgerIntent again = place(121);
    again.sentAt += std::chrono::seconds(3);
    record(m_ledger, again);
    EXPECT_FALSE(m_ledger.learnPushed("WUE", "demo01", row("10000301")));
    EXPECT_TRUE(m_ledger.find("WUE", 120)->orderId.empty());
    m_ledger.settle("WUE", 121, true, TradeOrderLedger::kEarlierRun, "10000302");
    EXPECT_TRUE(m_ledger.learnPushed("WUE", "demo01", row("10000301")));
    EXPECT_EQ(m_ledger.find("WUE", 120)->orderId, "10000301");
    // A row one intent owns is no other's.
    record(m_ledger, place(122));
    m_ledger.settle("WUE", 122, true);
    EXPECT_FALSE(m_ledger.learnPushed("WUE", "demo01", row("10000302")));
    EXPECT_TRUE(m_ledger.awaitsRows("WUE"));
    EXPECT_FALSE(m_ledger.awaitsRows("XYZ"));
}

// The wall clock set back or on by five minutes while our re-login's request, or the IPO list's, is out.
// Another device logged in while our link was down, from our address and device, and placed the same
// order 1.5 s before our re-login was answered. Each span of ours is the steady clock's, so the step measures
// the broker's clock wrong nowhere, and the other's order is held as maybe another login's, never ours.
TEST_F(TradeOrderLedgerTest, AStepDuringARoundTripNeverTakesAnothersOrderForOurs) {
    using std::chrono::seconds;
    using namespace std::chrono_literals;
    enum During { ReLogin, IpoList };
    struct Case {
        const char* what;
        int step;  // seconds the wall clock is set while the request is out
        During during;
    };
    const Case cases[] = {
        {"5 min back during the re-login", -300, ReLogin},
        {"5 min on during the re-login", 300, ReLogin},
        {"5 min back during the IPO list", -300, IpoList},
        {"5 min on during the IPO list", 300, IpoList},
    };
    for (const Case& c : cases) {
        m_ledger.clear();
        m_clockSet = false;
        // The broker's clock runs with ours until the step: it writes at(n) at our at(n).
        clockAt(at(-120));
        m_ledger.loggedIn("WUE", "demo01", was(at(-121)), was(at(-120)), {});
        const TradeOrderRow earlierRow = acceptedAndPushed(m_ledger, at(-60), seconds(0));
        clockAt(at(0));
        std::vector<LedgerIntent> told;
        ASSERT_NO_FATAL_FAILURE(sendLost(m_ledger, &told));
        clockAt(at(5));
        m_ledger.linkEnded("WUE", "demo01", m_ledger.now());
        TradeMoment sent;
        if (c.during == IpoList) {
            clockAt(at(20));
            const TradeMoment listSent = m_ledger.now();
            m_clock->advance(400ms);
            stepWallClock(seconds(c.step));
            m_clock->advance(600ms);
            // Stated while the request was with the broker: its clock read at(20) then.
            m_ledger.brokerTimeStated("WUE", at(20), listSent, m_ledger.now());
            m_clock->advance(8s);
            sent = m_ledger.now();
            m_clock->advance(2s);
        } else {
            clockAt(at(29));
            sent = m_ledger.now();
            m_clock->advance(1s);
            stepWallClock(seconds(c.step));
            m_clock->advance(1s);
        }
        // Answered at the broker's at(31); the other's order went at its at(29.5).
        m_ledger.loggedIn("WUE", "demo01", sent, m_ledger.now(), {at(10), "127.0.0.1", "KQ Terminal"});
        m_ledger.reconcile("WUE", "demo01", {earlierRow, rowAt("10000777", at(29))}, 6, m_ledger.now());
        drain();
        const auto intent = *m_ledger.find("WUE", 120);
        EXPECT_EQ(intent.state, LedgerState::Unknown) << c.what;
        EXPECT_EQ(intent.orderId, "") << c.what;
        EXPECT_EQ(intent.lookalikeId, "10000777") << c.what;
        EXPECT_TRUE(m_ledger.holdsIdentical("WUE", "demo01", "00700", "1", "300.2", "100")) << c.what;
        ASSERT_EQ(told.size(), 1u) << c.what;
        EXPECT_EQ(told[0].state, LedgerState::Unknown) << c.what;
        EXPECT_EQ(told[0].lookalikeId, "10000777") << c.what;
        // Against our wall clock as it now reads, the broker's runs the step's way off it.
        const auto offset = m_ledger.clockOffset("WUE");
        ASSERT_TRUE(offset) << c.what;
        EXPECT_LE(offset->low, -seconds(c.step)) << c.what;
        EXPECT_GE(offset->high, -seconds(c.step)) << c.what;
    }
}

// Five steps of the wall clock by 0.9 s each, none alone a step, with no moment of ours between them: the
// next accepted order measures the broker's clock from steady spans alone, never inverted, holding the truth.
TEST_F(TradeOrderLedgerTest, SmallStepsAddUpAndNeverInvertAMeasure) {
    using namespace std::chrono_literals;
    clockAt(at(-60));
    m_ledger.loggedIn("WUE", "demo01", was(at(-61)), was(at(-60)), {});
    acceptedAndPushed(m_ledger, at(-40), std::chrono::seconds(0));
    ASSERT_TRUE(m_ledger.clockMeasured("WUE"));
    for (int step = 0; step < 5; ++step) {
        m_clock->advance(1s);
        MarketClock::setClock(m_clock, MarketClock::now() + 900ms);
    }
    // Our next order: sent, accepted 300 ms later, and pushed with the broker's time of it (the truth: our
    // wall clock less the 4.5 s it was set on).
    m_clock->advance(1s);
    LedgerIntent next = place(121);
    next.price = "301";
    const TradeMoment sent = m_ledger.now();
    next.sentAt = sent.wall;
    next.sentSteady = sent.steady;
    m_ledger.record(next);
    m_clock->advance(300ms);
    ASSERT_TRUE(m_ledger.settle("WUE", 121, true, 0, "10000101", m_ledger.now()));
    TradeOrderRow pushed = rowAt("10000101", std::chrono::floor<std::chrono::seconds>(sent.wall - 4500ms));
    pushed.price = "301";
    m_ledger.learnPushed("WUE", "demo01", pushed, m_ledger.now());
    EXPECT_TRUE(m_ledger.clockMeasured("WUE"));
    const auto offset = m_ledger.clockOffset("WUE");
    ASSERT_TRUE(offset);
    EXPECT_LE(offset->low, offset->high);
    EXPECT_LE(offset->low, -4500ms);
    EXPECT_GE(offset->high, -4500ms);
}

// The machine sleeps an hour while our order's reply is out, and nobody else logs in: the sleep is time
// passing on both clocks, not a step, so the broker's clock stays measured, our login is known as ours, and
// the order is told placed with its own number, never as maybe another login's; the next accepted order
// tells nothing more of it.
TEST_F(TradeOrderLedgerTest, ASleepIsTimePassingNotAStep) {
    using namespace std::chrono_literals;
    clockAt(at(-120));
    m_ledger.loggedIn("WUE", "demo01", was(at(-121)), was(at(-120)), {});
    const TradeOrderRow earlierRow = acceptedAndPushed(m_ledger, at(-60), std::chrono::seconds(0));
    clockAt(at(0));
    std::vector<LedgerIntent> told;
    ASSERT_NO_FATAL_FAILURE(sendLost(m_ledger, &told));
    // An hour asleep on both clocks; the link is found ended on waking.
    m_clock->advance(3600s);
    m_ledger.linkEnded("WUE", "demo01", m_ledger.now());
    EXPECT_TRUE(m_ledger.clockMeasured("WUE"));
    m_clock->advance(30s);
    const TradeMoment sent = m_ledger.now();
    m_clock->advance(1s);
    m_ledger.loggedIn("WUE", "demo01", sent, m_ledger.now(), {at(-120), "127.0.0.1", "KQ Terminal"});
    const TradeOrderRow ours = rowAt("10000208", at(1));
    m_ledger.reconcile("WUE", "demo01", {earlierRow, ours}, 6, m_ledger.now());
    drain();
    acceptedAndPushed(m_ledger, MarketClock::now() + 10s, std::chrono::seconds(0), 121);
    m_ledger.reconcile("WUE", "demo01", {earlierRow, ours}, 6, m_ledger.now());
    drain();
    const auto intent = *m_ledger.find("WUE", 120);
    EXPECT_EQ(intent.state, LedgerState::Accepted);
    EXPECT_EQ(intent.orderId, "10000208");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].state, LedgerState::Accepted);
    EXPECT_EQ(told[0].orderId, "10000208");
    EXPECT_EQ(told[0].brokerAt, std::optional(at(1)));
    for (const auto& fate : told)
        EXPECT_TRUE(fate.lookalikeId.empty() || fate.lookalikeByClock) << fate.lookalikeId;
}

// A reply after its time-out that names its order: the fate waits for its row, and tells the broker's time
// of it; without the row, its sending on the broker's clock as this run measured it; with nothing measured,
// no time at all, never ours.
TEST_F(TradeOrderLedgerTest, ALateReplyNamingItsOrderTellsTheBrokersTime) {
    using std::chrono::seconds;
    struct Case {
        const char* what;
        bool measured;  // an order of ours measured the broker's clock, which runs 300 s ahead of ours
        bool listed;    // today's orders show its row, taken 20 s after the sending
    };
    const Case cases[] = {
        {"its row listed", true, true},
        {"its row listed, nothing measured", false, true},
        {"its row not listed", true, false},
        {"its row not listed, nothing measured", false, false},
    };
    for (const Case& c : cases) {
        m_ledger.clear();
        m_clockSet = false;
        clockAt(at(-120));
        m_ledger.loggedIn("WUE", "demo01", was(at(-121)), was(at(-120)), {});
        if (c.measured) acceptedAndPushed(m_ledger, at(-60), seconds(300));
        clockAt(at(0));
        std::vector<LedgerIntent> told;
        ASSERT_NO_FATAL_FAILURE(sendLost(m_ledger, &told));
        clockAt(at(25));
        ASSERT_TRUE(m_ledger.settleLate("WUE", 120, true, 5, "10000209", m_ledger.now())) << c.what;
        drain();
        EXPECT_TRUE(told.empty()) << c.what;
        EXPECT_EQ(m_ledger.find("WUE", 120)->orderId, "10000209") << c.what;
        std::vector<TradeOrderRow> rows;
        if (c.listed) rows.push_back(rowAt("10000209", at(20) + seconds(300)));
        m_ledger.reconcile("WUE", "demo01", rows, 5, m_ledger.now());
        drain();
        ASSERT_EQ(told.size(), 1u) << c.what;
        EXPECT_EQ(told[0].state, LedgerState::Accepted) << c.what;
        EXPECT_EQ(told[0].orderId, "10000209") << c.what;
        if (c.listed) {
            EXPECT_EQ(told[0].brokerAt, std::optional(at(20) + seconds(300))) << c.what;
        } else if (c.measured) {
            ASSERT_TRUE(told[0].brokerAt) << c.what;
            EXPECT_LE(*told[0].brokerAt - (at(0) + seconds(300)), seconds(1)) << c.what;
            EXPECT_LE((at(0) + seconds(300)) - *told[0].brokerAt, seconds(1)) << c.what;
        } else {
            EXPECT_FALSE(told[0].brokerAt) << c.what;
        }
    }
}

// A held order across two measures of the broker's clock and a step of ours: told once, its words as first
// told; told once more only when its fate is settled, by a late acceptance that names the row.
TEST_F(TradeOrderLedgerTest, AHeldOrderIsToldOnceUntilItsFateIsSettled) {
    using std::chrono::seconds;
    clockAt(at(-60));
    m_ledger.loggedIn("WUE", "demo01", was(at(-61)), was(at(-60)), {at(-86400), "127.0.0.1", "KQ Terminal"});
    clockAt(at(0));
    std::vector<LedgerIntent> told;
    ASSERT_NO_FATAL_FAILURE(sendLost(m_ledger, &told));
    clockAt(at(5));
    m_ledger.linkEnded("WUE", "demo01", m_ledger.now());
    // The broker names a login while our link was down, from our address and device: nothing shows it
    // another's, nothing measured can tell.
    clockAt(at(30));
    m_ledger.loggedIn("WUE", "demo01", was(at(29)), was(at(30)), {at(10), "127.0.0.1", "KQ Terminal"});
    std::vector<TradeOrderRow> rows{rowAt("10000210", at(12))};
    m_ledger.reconcile("WUE", "demo01", rows, 6);
    drain();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].lookalikeByClock);
    const auto again = [&](const char* what) {
        m_ledger.reconcile("WUE", "demo01", rows, 6, m_ledger.now());
        drain();
        EXPECT_EQ(told.size(), 1u) << what;
        const auto intent = *m_ledger.find("WUE", 120);
        EXPECT_EQ(intent.state, LedgerState::Unknown) << what;
        EXPECT_TRUE(intent.lookalikeByClock) << what;
        EXPECT_TRUE(m_ledger.holdsIdentical("WUE", "demo01", "00700", "1", "300.2", "100")) << what;
    };
    rows.push_back(acceptedAndPushed(m_ledger, at(40), seconds(0), 121));
    ASSERT_TRUE(m_ledger.clockMeasured("WUE"));
    again("a measure");
    clockAt(at(50));
    stepWallClock(seconds(-300));
    again("a step");
    EXPECT_FALSE(m_ledger.clockMeasured("WUE"));
    acceptedAndPushed(m_ledger, MarketClock::now() + seconds(5), seconds(300), 122);
    ASSERT_TRUE(m_ledger.clockMeasured("WUE"));
    again("a second measure");

    ASSERT_TRUE(m_ledger.settleLate("WUE", 120, true, 5, "10000210", m_ledger.now()));
    m_ledger.reconcile("WUE", "demo01", rows, 6, m_ledger.now());
    drain();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1].state, LedgerState::Accepted);
    EXPECT_EQ(told[1].orderId, "10000210");
    EXPECT_EQ(told[1].brokerAt, std::optional(at(12)));
}

// Opens the ledger's file in a process of its own: 0 when it took it, the error's code when refused. The
// process holds it until `release` has a byte or is closed, when `release` is given.
pid_t openElsewhere(const std::filesystem::path& file, int release = -1, int ready = -1) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        TradeOrderLedger other;
        Error error;
        const bool opened = other.open(file, &error);
        if (ready >= 0) {
            const char byte = opened ? 'y' : 'n';
            [[maybe_unused]] const auto written = ::write(ready, &byte, 1);
        }
        if (opened && release >= 0) {
            char byte = 0;
            [[maybe_unused]] const auto got = ::read(release, &byte, 1);
        }
        ::_exit(opened ? 0 : static_cast<int>(error.code));
    }
    return pid;
}

int exitCodeOf(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(TradeOrderLedgerTest, AFileAnotherProcessHoldsIsRefused) {
    TempDir dir;
    const auto file = dir.path() / "trade" / "ledger.json";
    ASSERT_TRUE(m_ledger.open(file));
    record(m_ledger, place(120));
    m_ledger.markUnknown("WUE", 120);
    const auto before = AtomicFile::readAll(file);
    ASSERT_TRUE(before);

    // A second terminal on the same folder: refused, and the first's intents are left as they were.
    EXPECT_EQ(exitCodeOf(openElsewhere(file)), TradeOrderLedger::kErrorHeld);
    EXPECT_EQ(AtomicFile::readAll(file), before);

    // Closed here, it opens there; while it is open there, it is refused here, with the reason.
    m_ledger.open({});
    int release[2], ready[2];
    ASSERT_EQ(::pipe(release), 0);
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = openElsewhere(file, release[0], ready[1]);
    ::close(release[0]);
    ::close(ready[1]);
    char opened = 0;
    ASSERT_EQ(::read(ready[0], &opened, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(opened, 'y');
    TradeOrderLedger here;
    Error error;
    EXPECT_FALSE(here.open(file, &error));
    EXPECT_EQ(error.domain, TradeOrderLedger::kErrorDomain);
    EXPECT_EQ(error.code, TradeOrderLedger::kErrorHeld);
    EXPECT_NE(error.description.find(file.string()), std::string::npos) << error.description;
    EXPECT_TRUE(here.file().empty()) << "kept in memory only";

    // A terminal killed with the ledger open leaves no lock behind.
    ::kill(holder, SIGKILL);
    EXPECT_EQ(exitCodeOf(holder), 128 + SIGKILL);
    ::close(release[1]);
    EXPECT_TRUE(here.open(file, &error)) << error.description;
    EXPECT_EQ(here.find("WUE", 120)->state, LedgerState::Unknown);
}

}  // namespace
}  // namespace kq::test
