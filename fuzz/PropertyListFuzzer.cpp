// Property lists in both forms, detected from the content as the readers do; a list that reads is written
// back in both forms and read again. The same bytes as the build's configuration list are read by the
// configuration reader, whose every property takes its empty default when the list does not hold it.

#include "FuzzSupport.h"
#include "foundation/KQAppConfigReader.h"
#include "platform/Bundle.h"
#include "platform/PropertyList.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

using namespace kq;
namespace fs = std::filesystem;

namespace {

// The configuration list of a scratch resources folder links to this in-memory file, rewritten for every
// input, so no input goes to disk.
int g_configList = -1;

void readAsConfiguration(const uint8_t* data, size_t size) {
    KQ_FUZZ_CHECK(::ftruncate(g_configList, 0) == 0);
    size_t written = 0;
    while (written < size) {
        const ssize_t n = ::pwrite(g_configList, data + written, size - written, static_cast<off_t>(written));
        KQ_FUZZ_CHECK(n > 0);
        written += static_cast<size_t>(n);
    }
    KQAppConfigReader reader;
    KQ_FUZZ_CHECK(reader.readFile());
    (void)reader.isUat();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const fs::path resources = fuzz::scratchCacheFolder("kq-fuzz-property-list") / "resources";
    fs::create_directories(resources);
    Bundle::setResourcesPath(resources);
    g_configList = ::memfd_create("kq-fuzz-app-configuration", 0);
    KQ_FUZZ_CHECK(g_configList >= 0);
    const fs::path list = resources / (std::string(KQAppConfigReader::kResourceName) + "." +
                                       std::string(KQAppConfigReader::kResourceType));
    fs::create_symlink("/proc/self/fd/" + std::to_string(g_configList), list);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PropertyList::detectFormat(ByteView(data, size));
    readAsConfiguration(data, size);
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
