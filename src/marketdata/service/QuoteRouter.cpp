/*
 * Delivers pushes to the subscribers indexed under their kind and code, or under their kind and
 * the every-code mark. One Member is shared by all index entries of a subscription, so its live
 * flag silences it everywhere at once. The mutex guards the index, while the member count is
 * atomic so that wants and count can read it without locking.
 */
#include "marketdata/service/QuoteRouter.h"

#include <algorithm>

namespace kq {

KQSubscription QuoteRouter::subscribe(std::vector<std::string> codes, std::vector<int16_t> kinds,
                                      QuoteHandler handler) {
    if (!handler || codes.empty() || kinds.empty()) {
        return {};
    }
    // Duplicates must go, or the member would stand twice under one key and hear each push twice.
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    std::sort(kinds.begin(), kinds.end());
    kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
    auto member = std::make_shared<Member>();
    member->handler = std::move(handler);
    {
        std::lock_guard lock(m_mutex);
        for (const int16_t kind : kinds) {
            for (const auto& code : codes) {
                m_index[{kind, code}].push_back(member);
            }
        }
        ++m_members;
    }
    // The token holds the router weakly, so it may outlive it; then only the flag is left to
    // clear.
    return KQSubscription(
        [weak = weak_from_this(), member, codes = std::move(codes), kinds = std::move(kinds)] {
            const auto self = weak.lock();
            if (!self) {
                member->live = false;
                return;
            }
            std::lock_guard lock(self->m_mutex);
            // Whoever clears the flag first does the accounting. After clear() the count is
            // already 0, and another decrement would wrap it round.
            if (!member->live.exchange(false)) {
                return;  // cleared meanwhile
            }
            for (const int16_t kind : kinds) {
                for (const auto& code : codes) {
                    const auto found = self->m_index.find({kind, code});
                    if (found == self->m_index.end()) {
                        continue;
                    }
                    std::erase(found->second, member);
                    // Empty lists are removed because wants takes the mere presence of a key as
                    // interest.
                    if (found->second.empty()) {
                        self->m_index.erase(found);
                    }
                }
            }
            --self->m_members;
        });
}

bool QuoteRouter::wants(int16_t kind, const std::string& code) const {
    if (m_members.load() == 0) {
        return false;
    }
    std::lock_guard lock(m_mutex);
    return m_index.contains({kind, code}) || m_index.contains({kind, std::string(kEveryCode)});
}

void QuoteRouter::route(const QuoteUpdate& update) const {
    // The members are copied under the lock and called after it is released, so a handler can
    // subscribe or unsubscribe without deadlock. The shared pointers keep each handler alive
    // during its call.
    std::vector<std::shared_ptr<Member>> members;
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_index.find({update.kind, update.code});
        if (found != m_index.end()) {
            members = found->second;
        }
        const auto every = m_index.find({update.kind, std::string(kEveryCode)});
        // Both lookups meet in the same entry when the push itself carries the every-code mark.
        if (every != m_index.end() && every != found) {
            for (const auto& member : every->second) {
                // One that named the code and every code hears the push once.
                if (std::find(members.begin(), members.end(), member) == members.end()) {
                    members.push_back(member);
                }
            }
        }
    }
    if (members.empty()) {
        return;
    }
    for (const auto& member : members) {
        // A handler may end its own or another's subscription from inside; that one is not called again.
        if (member->live) {
            member->handler(update);
        }
    }
}

size_t QuoteRouter::count() const {
    return m_members.load();
}

// The flags are cleared before the index, so a route() already working on its copy skips the
// members it has not reached.
void QuoteRouter::clear() {
    std::lock_guard lock(m_mutex);
    for (const auto& [key, members] : m_index) {
        for (const auto& member : members) {
            member->live = false;
        }
    }
    m_index.clear();
    m_members = 0;
}

}  // namespace kq
