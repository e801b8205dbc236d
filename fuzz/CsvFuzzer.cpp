// The CSV reader with the separators our files use; every line it reports is numbered in turn from 1.

#include "FuzzSupport.h"
#include "platform/CsvReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace kq;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const char separator : {',', '\t'}) {
        const auto lines = CsvReader::readLines(text, separator);
        for (size_t i = 0; i < lines.size(); ++i) {
            KQ_FUZZ_CHECK(lines[i].number == i + 1);
            KQ_FUZZ_CHECK(!lines[i].fields.empty());
        }
    }
    return 0;
}
