#pragma once

#include "platform/Bytes.h"

#include <map>
#include <mutex>
#include <utility>

namespace kq::localmarket {

// Generated file contents kept once made, by what they are made from. A process that starts one local market
// after another (a test binary starts one per test) made the same day bars and tick files every time: seconds
// per start in an instrumented build. Only for contents that are a pure function of their key.
template <class Key>
class GeneratedMemo {
public:
    template <class Make>
    Bytes get(const Key& key, Make&& make) {
        {
            std::lock_guard lock(m_mutex);
            if (const auto it = m_made.find(key); it != m_made.end()) return it->second;
        }
        Bytes made = std::forward<Make>(make)();
        std::lock_guard lock(m_mutex);
        return m_made.try_emplace(key, std::move(made)).first->second;
    }

private:
    std::mutex m_mutex;
    std::map<Key, Bytes> m_made;
};

}  // namespace kq::localmarket
