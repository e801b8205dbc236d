#pragma once

#include <filesystem>
#include <string_view>

namespace kq {

// The one join of a bundle resource's path: resources/<name>.<ext> (or
// resources/<subdirectory>/<name>.<ext>); an empty ext means `name` is the whole file name. Whether or not
// the file is there: Bundle::pathForResource() looks there, and a cache of resources keys its entries by it.
// Defined with Bundle, whose header most files include: this one only the few that key by the path.
std::filesystem::path bundleResourcePath(std::string_view name, std::string_view ext,
                                         std::string_view subdirectory = {});

}  // namespace kq
