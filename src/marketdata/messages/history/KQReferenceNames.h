#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// The look-ups in the reference data (security master, broker-number table) that broker replies use to
// name their rows. The reference data installs its answerer at start-up; until one is installed, or in a
// process without reference data, every look-up gives no name and the rows show what they carry.
class KQReferenceNames {
public:
    virtual ~KQReferenceNames() = default;

    // The display name of the security `code`; nothing for an empty or unknown code.
    virtual std::optional<std::string> stockNameOfCode(std::string_view code) const = 0;
    // The English name of the broker whose Chinese name is `cnName` (simplified or traditional); nothing
    // when the table has no such broker.
    virtual std::optional<std::string> brokerEnNameOfCnName(std::string_view cnName) const = 0;

    // The process-wide answerer, or null. Callers keep the returned pointer for the length of one look-up,
    // so a replacement never pulls it away mid-call.
    static std::shared_ptr<const KQReferenceNames> installed();
    // Replaces the process-wide answerer; null removes it.
    static void install(std::shared_ptr<const KQReferenceNames> names);

    // The same look-ups through the installed answerer; nothing when none is installed.
    static std::optional<std::string> stockName(std::string_view code);
    static std::optional<std::string> brokerEnName(std::string_view cnName);
};

}  // namespace kq
