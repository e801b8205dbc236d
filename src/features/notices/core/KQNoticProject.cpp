/*
 * Keeps one process-wide list of raised notices and turns away repeats as they are added.
 */
#include "features/notices/core/KQNoticProject.h"

namespace kq {

KQNoticProject& KQNoticProject::defaultPreference() {
    static KQNoticProject project;
    return project;
}

void KQNoticProject::addSingleKQNoticShowViewModel(const std::shared_ptr<KQNoticShowViewModel>& item) {
    if (!item) {
        return;
    }
    for (const auto& entry : m_noticProjectS) {
        if (entry->noticeID == item->noticeID) {
            if (entry->ModelType == item->ModelType) {
                return;
            }
            // Only the newest entry under this id decides, so kinds 0, 1, 0 added in turn all
            // stay.
            break;
        }
    }
    m_noticProjectS.insert(m_noticProjectS.begin(), item);
}

}  // namespace kq
