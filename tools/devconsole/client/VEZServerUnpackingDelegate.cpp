#include "devconsole/client/VEZServerUnpackingDelegate.h"

namespace kq::devconsole {

void VEZServerUnpackingDelegate::receive(ByteView frame) {
    // The service removes the key when the reply ends; a frame that still finds this delegate (one handed
    // on directly) must not end it twice.
    if (m_ended || !m_response) return;
    if (!m_response->appendData(frame)) {
        m_ended = true;
        if (m_didFinishUnPacking) m_didFinishUnPacking(false);
        return;
    }
    if (m_response->isFinished()) {
        m_ended = true;
        if (m_didFinishUnPacking) m_didFinishUnPacking(true);
    }
}

}  // namespace kq::devconsole
