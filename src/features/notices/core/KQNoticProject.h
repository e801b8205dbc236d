#pragma once

#include "features/notices/core/KQNoticShowViewModel.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kq {

// The notices raised during this run, newest first, and the notice centre's last tab. Memory only; main
// thread only.
class KQNoticProject {
public:
    using Items = std::vector<std::shared_ptr<KQNoticShowViewModel>>;

    static KQNoticProject& defaultPreference();

    // At the front, unless the newest entry of the same identity is of the same kind.
    void addSingleKQNoticShowViewModel(const std::shared_ptr<KQNoticShowViewModel>& item);
    const Items& getNoticeProject() const { return m_noticProjectS; }
    void removeAll() { m_noticProjectS.clear(); }

    int64_t selectedTabIndex() const { return m_selectedTabIndex; }
    void setSelectedTabIndex(int64_t index) { m_selectedTabIndex = index; }

private:
    int64_t m_selectedTabIndex = 0;
    Items m_noticProjectS;
};

}  // namespace kq
