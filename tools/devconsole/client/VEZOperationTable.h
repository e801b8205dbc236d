#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "devconsole/client/VEZServiceRequests.h"

namespace kq::devconsole {

// The consoles send a request by its operation's name. The names map to the operations through this fixed
// table: an unknown name is an error the console prints, never a lookup of a symbol.
class VEZOperationTable {
public:
    // The empty alternative is the null marker: it leaves that argument empty. Text is a security code.
    using Argument =
        std::variant<std::monostate, VEZServiceRequests::Request, VEZService::Block, std::string>;

    explicit VEZOperationTable(VEZServiceRequests& requests);

    bool has(std::string_view name) const { return m_entries.contains(std::string(name)); }
    // How many arguments the operation takes; 0 for an unknown name.
    size_t argumentCount(std::string_view name) const;
    // Runs the operation with the first N objects, N the smaller of its argument count and the list's
    // length. False, with the reason in `error`, for an unknown name.
    bool performSelector(std::string_view name, const std::vector<Argument>& objects,
                         std::string* error = nullptr);
    std::vector<std::string> names() const;

private:
    // What an operation takes first: a request, nothing (the speed test's blocks come first), or a code.
    enum class First { Request, None, Code };
    struct Entry {
        size_t arguments;
        First first;
        std::function<void(const VEZServiceRequests::Request&, const std::string&, VEZService::Block,
                           VEZService::Block)>
            run;
    };
    std::map<std::string, Entry> m_entries;
};

}  // namespace kq::devconsole
