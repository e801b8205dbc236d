// The order ledger's file: every intent the terminal still needs across a restart, as one JSON document,
// and the ledger's side of it (the lock that makes it one process's, its reading and its writing).
#include "trade/link/TradeOrderLedger.h"

#include "foundation/JsonNumber.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace kq::TradeOrderLedgerFile {
namespace {

constexpr int kVersion = 1;

const char* kindName(TradeOrderIntent::Kind kind) {
    switch (kind) {
    case TradeOrderIntent::Kind::Place:
        return "place";
    case TradeOrderIntent::Kind::Modify:
        return "modify";
    case TradeOrderIntent::Kind::Cancel:
        return "cancel";
    }
    return "place";
}

const char* stateName(TradeOrderIntent::State state) {
    switch (state) {
    case TradeOrderIntent::State::Sent:
        return "sent";
    case TradeOrderIntent::State::Accepted:
        return "accepted";
    case TradeOrderIntent::State::Refused:
        return "refused";
    case TradeOrderIntent::State::Unknown:
        return "unknown";
    }
    return "unknown";
}

std::optional<TradeOrderIntent::Kind> kindNamed(const std::string& name) {
    for (const auto kind :
         {TradeOrderIntent::Kind::Place, TradeOrderIntent::Kind::Modify, TradeOrderIntent::Kind::Cancel}) {
        if (name == kindName(kind)) return kind;
    }
    return std::nullopt;
}

std::optional<TradeOrderIntent::State> stateNamed(const std::string& name) {
    for (const auto state : {TradeOrderIntent::State::Sent, TradeOrderIntent::State::Accepted,
                             TradeOrderIntent::State::Refused, TradeOrderIntent::State::Unknown}) {
        if (name == stateName(state)) return state;
    }
    return std::nullopt;
}

int64_t millisOf(MarketClock::WallTime at) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
}

MarketClock::WallTime atMillis(int64_t ms) {
    return MarketClock::WallTime(
        std::chrono::duration_cast<MarketClock::WallTime::duration>(std::chrono::milliseconds(ms)));
}

}  // namespace

std::string write(const std::vector<TradeOrderIntent>& intents, const std::vector<Login>& logins,
                  const std::vector<ClockOffset>& offsets) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& intent : intents) {
        list.push_back({
            {"kind", kindName(intent.kind)},
            {"state", stateName(intent.state)},
            {"org", intent.org},
            {"account", intent.account},
            {"market", intent.marketCode},
            {"stock", intent.stockCode},
            {"side", intent.side},
            {"price", intent.price},
            {"quantity", intent.quantity},
            {"order_id", intent.orderId},
            {"msgnum", intent.msgnum},
            {"sent_ms", millisOf(intent.sentAt)},
            {"accepted_late", intent.acceptedLate},
            {"prior_ids", intent.priorIds},
            {"dismissed", intent.dismissed},
            {"lookalike_id", intent.lookalikeId},
        });
    }
    nlohmann::json loginList = nlohmann::json::array();
    for (const auto& login : logins) {
        loginList.push_back({{"org", login.org},
                             {"account", login.account},
                             {"at_ms", millisOf(login.at)},
                             {"sent_ms", millisOf(login.sentAt)},
                             {"ip", login.ip},
                             {"device", login.device}});
    }
    nlohmann::json offsetList = nlohmann::json::array();
    for (const auto& offset : offsets) {
        offsetList.push_back(
            {{"org", offset.org}, {"low_ms", offset.low.count()}, {"high_ms", offset.high.count()}});
    }
    return nlohmann::json{{"version", kVersion},
                          {"intents", std::move(list)},
                          {"logins", std::move(loginList)},
                          {"clock_offsets", std::move(offsetList)}}
        .dump();
}

std::optional<std::vector<TradeOrderIntent>> read(std::string_view text) {
    auto contents = readAll(text);
    if (!contents) return std::nullopt;
    return std::move(contents->intents);
}

std::optional<Contents> readAll(std::string_view text) {
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        return std::nullopt;
    }
    Contents contents;
    auto& intents = contents.intents;
    // A file edited or cut short by hand reads as no ledger at all, whatever it holds where.
    try {
        if (JsonNumber::of<int>(document.at("version"), JsonNumber::Text::kRefused) != kVersion)
            return std::nullopt;
        for (const auto& item : document.at("intents")) {
            const auto kind = kindNamed(item.at("kind").get<std::string>());
            const auto state = stateNamed(item.at("state").get<std::string>());
            if (!kind || !state) return std::nullopt;
            TradeOrderIntent intent;
            intent.kind = *kind;
            intent.state = *state;
            intent.org = item.at("org").get<std::string>();
            intent.account = item.at("account").get<std::string>();
            intent.marketCode = item.at("market").get<std::string>();
            intent.stockCode = item.at("stock").get<std::string>();
            intent.side = item.at("side").get<std::string>();
            intent.price = item.at("price").get<std::string>();
            intent.quantity = item.at("quantity").get<std::string>();
            intent.orderId = item.at("order_id").get<std::string>();
            const auto msgnum = JsonNumber::of<int32_t>(item.at("msgnum"), JsonNumber::Text::kRefused);
            const auto sentMs = JsonNumber::of<int64_t>(item.at("sent_ms"), JsonNumber::Text::kRefused);
            if (!msgnum || !sentMs) return std::nullopt;
            intent.msgnum = *msgnum;
            intent.sentAt = atMillis(*sentMs);
            intent.acceptedLate = item.at("accepted_late").get<bool>();
            intent.priorIds = item.at("prior_ids").get<std::vector<std::string>>();
            intent.dismissed = item.at("dismissed").get<bool>();
            // Written by later versions only.
            if (item.contains("lookalike_id"))
                intent.lookalikeId = item.at("lookalike_id").get<std::string>();
            intents.push_back(std::move(intent));
        }
        if (document.contains("logins")) {
            for (const auto& item : document.at("logins")) {
                const auto at = JsonNumber::of<int64_t>(item.at("at_ms"), JsonNumber::Text::kRefused);
                if (!at) return std::nullopt;
                Login login{item.at("org").get<std::string>(), item.at("account").get<std::string>(),
                            atMillis(*at), atMillis(*at)};
                // Written by later versions only: an older login went when its reply came, as far as it says.
                if (item.contains("sent_ms")) {
                    const auto sent = JsonNumber::of<int64_t>(item.at("sent_ms"), JsonNumber::Text::kRefused);
                    if (!sent) return std::nullopt;
                    login.sentAt = atMillis(*sent);
                }
                if (item.contains("ip")) login.ip = item.at("ip").get<std::string>();
                if (item.contains("device")) login.device = item.at("device").get<std::string>();
                contents.logins.push_back(std::move(login));
            }
        }
        // Written by later versions only: none kept, none known.
        if (document.contains("clock_offsets")) {
            for (const auto& item : document.at("clock_offsets")) {
                const auto low = JsonNumber::of<int64_t>(item.at("low_ms"), JsonNumber::Text::kRefused);
                const auto high = JsonNumber::of<int64_t>(item.at("high_ms"), JsonNumber::Text::kRefused);
                if (!low || !high) return std::nullopt;
                contents.offsets.push_back({item.at("org").get<std::string>(),
                                            std::chrono::milliseconds(*low),
                                            std::chrono::milliseconds(*high)});
            }
        }
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    return contents;
}

}  // namespace kq::TradeOrderLedgerFile

namespace kq {
namespace {

// How often a lock held by an ending predecessor is asked again.
constexpr std::chrono::milliseconds kHolderPoll(50);

// Beside the file, named by the time it was put aside; never one already there.
std::filesystem::path setAsideName(const std::filesystem::path& file) {
    const auto now = MarketClock::now();
    const int32_t time = MarketClock::timeOfDay(now);
    const std::string stamp = fmt::format("{}-{:06}", MarketClock::today(now), time);
    std::filesystem::path kept = file.string() + ".unreadable-" + stamp;
    std::error_code failed;
    for (int again = 2; std::filesystem::exists(kept, failed); ++again) {
        kept = fmt::format("{}.unreadable-{}-{}", file.string(), stamp, again);
    }
    return kept;
}

}  // namespace

TradeOrderLedger::~TradeOrderLedger() {
    std::lock_guard guard(m_mutex);
    unlock();
}

void TradeOrderLedger::unlock() {
    if (m_lock >= 0) {
        ::close(m_lock);
        m_lock = -1;
    }
}

void TradeOrderLedger::close() {
    std::lock_guard guard(m_mutex);
    m_file.clear();
    m_readOnly = false;
    // In memory only, as before any file.
    m_writable = true;
    unlock();
}

bool TradeOrderLedger::open(std::filesystem::path file, Error* error, std::chrono::milliseconds holderWait) {
    std::lock_guard guard(m_mutex);
    unlock();
    m_file = std::move(file);
    m_readOnly = false;
    m_setAside.clear();
    if (m_file.empty()) {
        return true;
    }
    std::error_code failed;
    std::filesystem::create_directories(m_file.parent_path(), failed);
    // Beside the file, not on it: every write replaces the file, and a lock on the one replaced would hold
    // nothing. The kernel lets it go with the process, so a killed terminal leaves none behind.
    const std::string lockPath = m_file.string() + ".lock";
    const LockTaken taken = takeLock(lockPath, holderWait);
    if (taken.held) {
        setError(error, std::string(kErrorDomain), kErrorHeld,
                 fmt::format("the order ledger {} is held by another process", m_file.string()));
        // Another terminal's intents are not this one's to settle or overwrite.
        m_file.clear();
        return false;
    }
    if (!taken.writable) {
        // A folder that takes no writes (a read-only disk): the intents are still read and their fates told;
        // the file is never written, and what is sent now is not kept across a restart.
        m_readOnly = true;
        setError(
            error, std::string(kErrorDomain), kErrorReadOnly,
            fmt::format("the order ledger's lock {} cannot be made ({}): the ledger is read, never written",
                        lockPath, std::strerror(taken.cause)));
    }
    restore(readFile(error));
    save();
    return true;
}

TradeOrderLedger::LockTaken TradeOrderLedger::takeLock(const std::string& lockPath,
                                                       std::chrono::milliseconds holderWait) {
    LockTaken taken;
    m_lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_lock < 0) {
        // One made before the folder became read-only still tells whether another terminal has the file.
        taken.writable = false;
        taken.cause = errno;
        m_lock = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
        if (m_lock < 0) return taken;
    }
    const auto giveUp = std::chrono::steady_clock::now() + holderWait;
    int locked = ::flock(m_lock, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EWOULDBLOCK && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(kHolderPoll);
        locked = ::flock(m_lock, LOCK_EX | LOCK_NB);
    }
    if (locked != 0) {
        const int cause = errno;
        unlock();
        taken.held = cause == EWOULDBLOCK;
        // A file system without locks: nothing tells that the file is ours alone, so it is only read.
        if (!taken.held && taken.writable) {
            taken.writable = false;
            taken.cause = cause;
        }
    }
    return taken;
}

TradeOrderLedgerFile::Contents TradeOrderLedger::readFile(Error* error) {
    std::error_code failed;
    if (!std::filesystem::exists(m_file, failed)) {
        return {};
    }
    const auto bytes = AtomicFile::readAll(m_file);
    auto read = bytes ? TradeOrderLedgerFile::readAll(
                            std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()))
                      : std::nullopt;
    if (read) {
        return std::move(*read);
    }
    // Cut short by a full disk or a crash, or edited by hand: kept aside for a look, never read again, and
    // a fresh ledger begins, so that this run's orders and later runs' are kept.
    // A folder that takes no writes is not asked to move it.
    const auto kept = m_readOnly ? std::filesystem::path() : setAsideName(m_file);
    std::error_code moved;
    if (!kept.empty()) std::filesystem::rename(m_file, kept, moved);
    if (kept.empty() || moved) {
        // Left as it is for a look, and never overwritten: this run's orders are not kept either.
        m_readOnly = true;
        m_setAside = m_file;
        setError(error, std::string(kErrorDomain), kErrorUnreadable,
                 fmt::format("the order ledger {} cannot be read nor moved aside ({}): left as it is, never "
                             "written",
                             m_file.string(), kept.empty() ? "its folder takes no writes" : moved.message()));
        return {};
    }
    m_setAside = kept;
    setError(error, std::string(kErrorDomain), kErrorSetAside,
             fmt::format("the order ledger {} cannot be read: kept as {}, a fresh ledger begun",
                         m_file.string(), kept.string()));
    return {};
}

void TradeOrderLedger::restore(TradeOrderLedgerFile::Contents contents) {
    m_logins = std::move(contents.logins);
    // Read against the wall clock as it stands now, as the file was written against the one that wrote it.
    m_clocks.restore(contents.offsets, m_clocks.now());
    m_entries.clear();
    for (auto& intent : contents.intents) {
        // Whatever was on its way then is on no link of this run.
        if (intent.isOpen()) {
            intent.state = TradeOrderIntent::State::Unknown;
            intent.restored = true;
        }
        intent.link = kEarlierRun;
        m_entries.push_back(Entry{std::move(intent), {}});
    }
}

std::filesystem::path TradeOrderLedger::file() const {
    std::lock_guard guard(m_mutex);
    return m_file;
}

std::filesystem::path TradeOrderLedger::setAside() const {
    std::lock_guard guard(m_mutex);
    return m_setAside;
}

bool TradeOrderLedger::writable() const {
    std::lock_guard guard(m_mutex);
    return m_writable;
}

void TradeOrderLedger::setWriteWatcher(std::function<void(bool)> watcher) {
    std::lock_guard guard(m_mutex);
    m_writeWatcher = std::move(watcher);
}
void TradeOrderLedger::save() {
    if (m_file.empty()) {
        return;
    }
    if (m_readOnly) {
        // Read, never written: told as a write that fails.
        noteWritten(false);
        return;
    }
    // Open intents whatever their age; ended ones of today, which keep their rows from newer equal orders.
    const int32_t today = MarketClock::today();
    std::vector<TradeOrderIntent> kept;
    for (const auto& entry : m_entries) {
        if (entry.intent.isOpen() || MarketClock::today(entry.intent.sentAt) >= today) {
            kept.push_back(entry.intent);
        }
    }
    std::vector<TradeOrderLedgerFile::Login> logins;
    for (const auto& login : m_logins) {
        if (MarketClock::today(login.at) >= today) logins.push_back(login);
    }
    const std::string text = TradeOrderLedgerFile::write(kept, logins, m_clocks.toKeep());
    Error error;
    const bool written = AtomicFile::write(
        m_file, ByteView(reinterpret_cast<const uint8_t*>(text.data()), text.size()), &error);
    if (!written) {
        KQ_LOG_ERROR("the order ledger {} was not written: {}", m_file.string(), error.description);
    }
    noteWritten(written);
}

void TradeOrderLedger::noteWritten(bool written) {
    if (written == m_writable) {
        return;
    }
    // Told once when it fails, and once when it goes well again.
    m_writable = written;
    if (m_writeWatcher) {
        MainQueue::shared().async([watcher = m_writeWatcher, written] { watcher(written); });
    }
}

}  // namespace kq
