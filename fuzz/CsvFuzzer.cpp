// The CSV reader with the separators our files use; every line it reports is numbered in turn from 1. The
// same bytes read as a downloaded file give the same lines.

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "platform/CsvReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace kq;

namespace {

bool sameLines(const std::vector<CsvReader::Line>& a, const std::vector<CsvReader::Line>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].number != b[i].number || a[i].fields != b[i].fields) return false;
    }
    return true;
}

}  // namespace

KQ_FUZZ_TEST_ONE_INPUT(Csv) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const fuzz::MemoryFile file(ByteView(data, size));
    for (const char separator : {',', '\t'}) {
        const auto lines = CsvReader::readLines(text, separator);
        for (size_t i = 0; i < lines.size(); ++i) {
            KQ_FUZZ_CHECK(lines[i].number == i + 1);
            KQ_FUZZ_CHECK(!lines[i].fields.empty());
        }
        const auto fromFile = CsvReader::readFile(file.path(), nullptr, separator);
        KQ_FUZZ_CHECK(fromFile && sameLines(*fromFile, lines));
    }
    return 0;
}
