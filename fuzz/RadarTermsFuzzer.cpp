// The radar terms file "RadarAlert.xml", downloaded from the market-data server at log-in and parsed with
// libxml2: whatever the bytes, the reader gives a table of four records or nothing, and the same table from
// the bytes as a file.

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "features/radar/core/KQRadarTerms.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace kq;

KQ_FUZZ_TEST_ONE_INPUT(RadarTerms) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto table = KQRadarTermsReader::parse(text);
    if (table) {
        KQ_FUZZ_CHECK(table->size() == 4);
    }
    const fuzz::MemoryFile file(ByteView(data, size));
    KQ_FUZZ_CHECK(KQRadarTermsReader::readFile(file.path()).has_value() == table.has_value() ||
                  size > KQRadarTermsReader::kMaxFileSize);
    KQRadarTermsReader::lenientInt(text);
    KQRadarTermsReader::lenientReal(text);
    return 0;
}
