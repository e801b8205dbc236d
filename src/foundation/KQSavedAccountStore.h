#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kq {

// The saved accounts of the login screens, per organisation and kind (0: an account remembered with its
// password, 1: a broker trade account, never with one). Screens see the store only through this, so that the
// encrypted store of the login below them can serve screens of every feature.
class KQSavedAccountStore {
public:
    virtual ~KQSavedAccountStore() = default;

    virtual bool saveAccount(const std::string& account, const std::optional<std::string>& password,
                             const std::string& org, int32_t type) = 0;
    virtual bool deleteAccount(const std::string& account, const std::string& org, int32_t type) = 0;
    // Most recently used first; nothing when the store cannot be read.
    virtual std::optional<std::vector<std::string>> queryAllAccountForOrg(const std::string& org,
                                                                          int32_t type) = 0;
    virtual std::optional<std::string> queryPasswordOfAccount(const std::string& account,
                                                              const std::string& org, int32_t type) = 0;
};

}  // namespace kq
