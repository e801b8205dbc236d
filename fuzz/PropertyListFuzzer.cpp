// Property lists in both forms, detected from the content as the readers do; a list that reads is written
// back in both forms and read again. The same bytes as the build's configuration list are read by the
// configuration reader, whose every property takes its empty default when the list does not hold it.

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "foundation/KQAppConfigReader.h"
#include "platform/Bundle.h"
#include "platform/PropertyList.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

using namespace kq;
namespace fs = std::filesystem;

namespace {

std::unique_ptr<fuzz::NamedMemoryFile> g_configList;  // the list of a scratch resources folder

}  // namespace

KQ_FUZZ_INITIALIZE(PropertyList) {
    const fs::path resources = fuzz::scratchCacheFolder("kq-fuzz-property-list") / "resources";
    fs::create_directories(resources);
    Bundle::setResourcesPath(resources);
    g_configList = std::make_unique<fuzz::NamedMemoryFile>(
        resources / (std::string(KQAppConfigReader::kResourceName) + "." +
                     std::string(KQAppConfigReader::kResourceType)));
    return 0;
}

KQ_FUZZ_TEST_ONE_INPUT(PropertyList) {
    PropertyList::detectFormat(ByteView(data, size));
    g_configList->replace(ByteView(data, size));
    KQ_FUZZ_CHECK(KQAppConfigReader().readFile());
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
