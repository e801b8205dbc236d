#pragma once

#include <map>
#include <memory>
#include <string>

namespace kq {

class ViewController;

// The specialty area's warrant and CBBC tabs over the process's market data.
void addWarrantScreens(std::map<std::string, std::unique_ptr<ViewController>, std::less<>>& screens);

}  // namespace kq
