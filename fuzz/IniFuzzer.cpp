// The INI reader on a whole file, as it reads the servers' files from disk, then every section and key it
// found looked up again.

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "foundation/INIParser.h"

#include <cstddef>
#include <cstdint>

using namespace kq;

KQ_FUZZ_TEST_ONE_INPUT(Ini) {
    const fuzz::MemoryFile file(ByteView(data, size));
    INIParser parser;
    const int32_t status = parser.parse(file.path());
    KQ_FUZZ_CHECK(status != INIParser::kStatusCannotOpen);
    for (const char* section : {"", "SERVER", "server", "MARKET"}) {
        for (const char* key : {"", "NAME", "Count", "1"}) {
            parser.get(key, section);
            parser.getInt(key, section);
            parser.getBool(key, section);
        }
    }
    return 0;
}
