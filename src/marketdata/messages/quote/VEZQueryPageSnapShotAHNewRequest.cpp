#include "marketdata/messages/quote/VEZQueryPageSnapShotAHNewRequest.h"

#include "platform/ByteWriter.h"

namespace kq {

VEZQueryPageSnapShotAHNewRequest::VEZQueryPageSnapShotAHNewRequest() {
    setType(kType);
    setResponseType(kResponseType);
    setLang(1);
}

PageSnapShotAHHead VEZQueryPageSnapShotAHNewRequest::packedHead() const {
    PageSnapShotAHHead head;
    head.pkgSize = static_cast<int32_t>(PageSnapShotAHHead::kSize);
    head.type = type();
    head.LangType = lang();
    head.sortID = static_cast<int32_t>(m_sortID);
    head.cSort = m_isAsc ? 1 : 0;
    head.pageFirst = m_pageFirst;
    head.pageCount = m_pageCount;
    return head;
}

Bytes VEZQueryPageSnapShotAHNewRequest::toData() const {
    ByteWriter frame(PageSnapShotAHHead::kSize);
    packedHead().writeTo(frame);
    return frame.take();
}

bool VEZQueryPageSnapShotAHNewRequest::isEqualToHead(const PageSnapShotAHHead* head) const {
    return head && head->LangType == lang() && head->sortID == m_sortID && head->cSort == (m_isAsc ? 1 : 0) &&
           head->pageFirst == m_pageFirst && head->pageCount == m_pageCount;
}

}  // namespace kq
