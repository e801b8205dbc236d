#pragma once

#include "platform/Bytes.h"

#include <map>
#include <mutex>
#include <utility>

namespace kq::localmarket {

// Generated contents kept once made, by what they are made from. A process that starts one local market after
// another (a test binary starts one per test) made the same universe, day bars and tick files every time:
// seconds per start in an instrumented build. Only for contents that are a pure function of their key.
template <class Key, class Value = Bytes>
class GeneratedMemo {
public:
    // The entry stays for the process's life and never changes: the reference stays valid.
    template <class Make>
    const Value& get(const Key& key, Make&& make) {
        {
            std::lock_guard lock(m_mutex);
            if (const auto it = m_made.find(key); it != m_made.end()) return it->second;
        }
        Value made = std::forward<Make>(make)();
        std::lock_guard lock(m_mutex);
        return m_made.try_emplace(key, std::move(made)).first->second;
    }

private:
    std::mutex m_mutex;
    std::map<Key, Value> m_made;
};

}  // namespace kq::localmarket
