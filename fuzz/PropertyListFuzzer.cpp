// Property lists in both forms, detected from the content as the readers do; a list that reads is written
// back in both forms and read again.

#include "FuzzSupport.h"
#include "platform/PropertyList.h"

#include <cstddef>
#include <cstdint>

using namespace kq;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PropertyList::detectFormat(ByteView(data, size));
    const auto value = PropertyList::fromBytes(ByteView(data, size));
    if (!value) {
        return 0;
    }
    for (const auto format : {PropertyList::Format::Xml, PropertyList::Format::Binary}) {
        if (const auto bytes = PropertyList::toBytes(*value, format)) {
            PropertyList::fromBytes(*bytes);
        }
    }
    return 0;
}
