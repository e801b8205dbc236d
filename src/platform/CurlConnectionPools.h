#pragma once

#include "platform/Clock.h"

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <string>

namespace kq {

// What HttpClient's exchanges keep for the next one: libcurl's easy handles and its shares of open
// connections and resolved names, each lent to one exchange at a time.

// How long an open connection may stay unused before the client closes it, whether or not its server has
// closed its side already (which leaves ours in CLOSE-WAIT until then); and the oldest one libcurl reuses.
inline constexpr std::chrono::seconds kIdleConnectionLife{60};

// The clock that times how long a share's connections have been unused; null: the system's.
void setIdleConnectionClock(std::shared_ptr<Clock> clock);

class ConnectionShare;

// A share of connections lent to one handle for one exchange, for `caFile`'s store of authorities (empty
// where none is lent): the handle lets it go before it is given back, so that no two exchanges ever use it
// at once.
class LentShare {
public:
    LentShare(CURL* handle, std::string caFile);
    ~LentShare();
    LentShare(const LentShare&) = delete;
    LentShare& operator=(const LentShare&) = delete;

private:
    CURL* m_handle;
    std::string m_caFile;
    std::unique_ptr<ConnectionShare> m_share;
};

// A handle taken from the pool for one request and given back when the request ends; null when libcurl
// cannot make one.
class PooledHandle {
public:
    PooledHandle();
    ~PooledHandle();
    PooledHandle(const PooledHandle&) = delete;
    PooledHandle& operator=(const PooledHandle&) = delete;
    CURL* get() const { return m_handle; }

private:
    CURL* m_handle;
};

}  // namespace kq
