#include "platform/CurlConnectionPools.h"

#include "platform/DispatchQueue.h"
#include "platform/Immortal.h"
#include "platform/SystemClock.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace kq {

// Open connections and resolved names, kept from one exchange for the next so that a request from any worker
// reuses what an earlier one set up. libcurl asks for one lock per kind of data. TLS sessions are not
// shared: libcurl 7.88 hands a shared session's certificate stack to OpenSSL outside the share lock, and
// two handles then free and copy it at once; a reused connection needs no session resumption anyway.
class ConnectionShare {
public:
    ConnectionShare() : m_share(curl_share_init()) {
        if (!m_share) {
            return;
        }
        curl_share_setopt(m_share, CURLSHOPT_LOCKFUNC, lock);
        curl_share_setopt(m_share, CURLSHOPT_UNLOCKFUNC, unlock);
        curl_share_setopt(m_share, CURLSHOPT_USERDATA, this);
        curl_share_setopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        curl_share_setopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
    }
    ~ConnectionShare() {
        if (m_share) curl_share_cleanup(m_share);
    }
    ConnectionShare(const ConnectionShare&) = delete;
    ConnectionShare& operator=(const ConnectionShare&) = delete;

    CURLSH* handle() const { return m_share; }

private:
    static void lock(CURL*, curl_lock_data data, curl_lock_access, void* self) {
        static_cast<ConnectionShare*>(self)->mutexFor(data).lock();
    }
    static void unlock(CURL*, curl_lock_data data, void* self) {
        static_cast<ConnectionShare*>(self)->mutexFor(data).unlock();
    }
    std::mutex& mutexFor(curl_lock_data data) {
        const auto index = static_cast<std::size_t>(data);
        return m_mutexes[index < m_mutexes.size() ? index : 0];
    }

    CURLSH* m_share;
    std::array<std::mutex, CURL_LOCK_DATA_LAST> m_mutexes;
};

namespace {

// The shares of connections, each lent to one exchange at a time: libcurl's shared connection cache is not
// safe for handles that use it at once from several threads (a connection in use by one is checked, or
// taken, by another, and the TLS records of both come apart: "decryption failed or bad record mac").
// Sequential requests from any thread take the share the last one gave back, and so its connection;
// concurrent ones each take a share of their own. By CA file: libcurl matches connections by the CA file
// names it is given, and a lent store (CurlCaStore) gives it none, so each store has shares of its own.
class SharePool {
public:
    // Never destroyed: worker threads may still finish a request, and give their share back, while the
    // process exits.
    static SharePool& shared() {
        static SharePool& instance = makeImmortal<SharePool>();
        return instance;
    }

    std::unique_ptr<ConnectionShare> acquire(const std::string& caFile) {
        {
            std::lock_guard lock(m_mutex);
            auto& idle = m_idle[caFile];
            if (!idle.empty()) {
                auto share = std::move(idle.back().share);
                idle.pop_back();
                return share;
            }
        }
        return std::make_unique<ConnectionShare>();
    }

    // The clock the shares' idle time is read on; null: the system's.
    void setClock(std::shared_ptr<Clock> clock) {
        std::lock_guard lock(m_mutex);
        m_clock = std::move(clock);
    }

    // The share's open connections close with it when enough are idle already, or once it has been idle for
    // kIdleConnectionLife.
    void release(const std::string& caFile, std::unique_ptr<ConnectionShare> share) {
        const std::shared_ptr<Clock> clock = connectionClock();
        const Clock::TimePoint now = clock->now();
        std::unique_ptr<ConnectionShare> surplus;
        bool sweep = false;
        {
            std::lock_guard lock(m_mutex);
            auto& idle = m_idle[caFile];
            if (idle.size() < kMaxIdle) {
                idle.push_back(Idle{std::move(share), now, clock.get()});
                // One sweep pending at a time; one its clock never ran (stopped at a quit), or one on
                // another clock, is replaced.
                sweep =
                    !m_sweepDue || m_sweepClock.lock() != clock || now > *m_sweepDue + kIdleConnectionLife;
                if (sweep) {
                    m_sweepDue = now + kIdleConnectionLife;
                    m_sweepClock = clock;
                }
            } else {
                surplus = std::move(share);
            }
        }
        if (sweep) scheduleSweep(clock);
    }

private:
    std::shared_ptr<Clock> connectionClock() {
        std::lock_guard lock(m_mutex);
        return m_clock ? m_clock : SystemClock::shared();
    }

    struct Idle {
        std::unique_ptr<ConnectionShare> share;
        Clock::TimePoint since;
        // The clock `since` was read on: a sweep on another one (a test's, the machine's) cannot tell its
        // age.
        const Clock* clock;
    };

    static void scheduleSweep(const std::shared_ptr<Clock>& clock) {
        // Held weakly: a test's clock keeps its pending calls, and so would keep itself.
        DispatchQueue::global()->asyncAfter(
            kIdleConnectionLife,
            [weak = std::weak_ptr<Clock>(clock)] {
                if (const auto clock = weak.lock()) shared().closeIdle(clock->now(), clock);
            },
            clock);
    }

    // Closes the connections of the shares idle for kIdleConnectionLife, outside the lock.
    void closeIdle(Clock::TimePoint now, const std::shared_ptr<Clock>& clock) {
        std::vector<Idle> closing;
        bool again = false;
        {
            std::lock_guard lock(m_mutex);
            for (auto& [caFile, idle] : m_idle) {
                const auto kept = std::stable_partition(idle.begin(), idle.end(), [&](const Idle& entry) {
                    return entry.clock != clock.get() || now - entry.since < kIdleConnectionLife;
                });
                std::move(kept, idle.end(), std::back_inserter(closing));
                idle.erase(kept, idle.end());
                again = again || std::any_of(idle.begin(), idle.end(),
                                             [&](const Idle& entry) { return entry.clock == clock.get(); });
            }
            m_sweepDue.reset();
            if (again) m_sweepDue = now + kIdleConnectionLife;
        }
        closing.clear();
        if (again) scheduleSweep(clock);
    }

    static constexpr std::size_t kMaxIdle = 8;
    std::mutex m_mutex;
    // guarded by m_mutex; by CA file, the most recently given back last
    std::map<std::string, std::vector<Idle>> m_idle;
    std::optional<Clock::TimePoint> m_sweepDue;  // guarded by m_mutex; when the pending sweep runs
    std::weak_ptr<Clock> m_sweepClock;           // guarded by m_mutex; the one it runs on
    std::shared_ptr<Clock> m_clock;              // guarded by m_mutex; null: the system's
};

// Whether an easy handle may serve a second exchange. libcurl before 8.1.0 keeps, in a handle that has read
// a reply, a pointer to the last header it stored, and frees that header when the next exchange starts: a
// reply on the reused handle whose first header line is folded (starts with a blank) is then appended to
// freed memory. Any server can send one, so on such a libcurl a handle serves one exchange; the
// connections stay in the share either way.
bool handlesOutliveAnExchange() {
    static const bool safe = curl_version_info(CURLVERSION_NOW)->version_num >= 0x080100;
    return safe;
}

// Easy handles kept between requests, the most recently used first: libcurl keeps the loaded CA store and
// the last connection with the handle, so sequential requests from any thread skip both the store load and
// the handshake. Concurrent requests each take a handle of their own. Where a handle may not outlive its
// exchange (above), none is kept and only the share's connections are reused.
class HandlePool {
public:
    // Never destroyed, like the share its handles use.
    static HandlePool& shared() {
        static HandlePool& instance = makeImmortal<HandlePool>();
        return instance;
    }

    // Null when libcurl cannot make a handle.
    CURL* acquire() {
        {
            std::lock_guard lock(m_mutex);
            if (!m_idle.empty()) {
                CURL* handle = m_idle.back();
                m_idle.pop_back();
                return handle;
            }
        }
        return curl_easy_init();
    }

    // Clears every option first, so that an idle handle never points into a finished request's buffers;
    // connections, sessions and the CA store stay with it.
    void release(CURL* handle) {
        if (!handlesOutliveAnExchange()) {
            curl_easy_cleanup(handle);
            return;
        }
        curl_easy_reset(handle);
        {
            std::lock_guard lock(m_mutex);
            if (m_idle.size() < kMaxIdle) {
                m_idle.push_back(handle);
                return;
            }
        }
        curl_easy_cleanup(handle);
    }

private:
    static constexpr std::size_t kMaxIdle = 8;
    std::mutex m_mutex;
    std::vector<CURL*> m_idle;  // guarded by m_mutex; owned by the pool
};

}  // namespace

LentShare::LentShare(CURL* handle, std::string caFile)
    : m_handle(handle), m_caFile(std::move(caFile)), m_share(SharePool::shared().acquire(m_caFile)) {
    if (m_share->handle()) curl_easy_setopt(m_handle, CURLOPT_SHARE, m_share->handle());
}

LentShare::~LentShare() {
    if (m_share->handle()) curl_easy_setopt(m_handle, CURLOPT_SHARE, nullptr);
    SharePool::shared().release(m_caFile, std::move(m_share));
}

PooledHandle::PooledHandle() : m_handle(HandlePool::shared().acquire()) {}

PooledHandle::~PooledHandle() {
    if (m_handle) {
        HandlePool::shared().release(m_handle);
    }
}

void setIdleConnectionClock(std::shared_ptr<Clock> clock) {
    SharePool::shared().setClock(std::move(clock));
}

}  // namespace kq
