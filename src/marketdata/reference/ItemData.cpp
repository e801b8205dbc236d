/*
 * Keeps a raw copy of one 20-byte item record and decodes its fields on request; recalFrame is
 * filled from outside, by CRCLFile::readData().
 */
#include "marketdata/reference/ItemData.h"

#include "marketdata/reference/ReferenceFile.h"

#include <algorithm>

namespace kq {

ItemData ItemData::objectWithItem(ByteView item) {
    ItemData data;
    data.setItem(item);
    return data;
}

void ItemData::setItem(ByteView item) {
    // A shorter view is ignored: the record keeps what it had, all zeros in a new object.
    if (item.size() >= kSize) {
        std::copy_n(item.begin(), kSize, m_item.begin());
    }
}

std::string ItemData::code() const {
    std::string text;
    for (size_t i = 0; i < 8 && m_item[i] != 0 && m_item[i] != ' '; ++i) {
        text.push_back(static_cast<char>(m_item[i]));
    }
    return text;
}

uint16_t ItemData::frameCount() const {
    return ReferenceFile::load<uint16_t>(m_item, 8);
}

uint32_t ItemData::frameOffset() const {
    return ReferenceFile::load<uint32_t>(m_item, 10);
}

}  // namespace kq
