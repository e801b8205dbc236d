#pragma once

#include "platform/Error.h"

#include <cstdint>
#include <string>

namespace kq {

// The user-facing text for a failed connection, shown by the market-data log-in and the trade link.
class NetworkErrorMessage {
public:
    // Codes the socket layer reports for its own failures.
    static constexpr long long kSocketCannotConnect = 0;
    static constexpr long long kSocketConnectTimeout = 3;
    static constexpr long long kSocketHostLookupFailed = 8;

    // Interface languages, as the settings number them.
    static constexpr std::uint64_t kLanguageSimplifiedChinese = 1;
    static constexpr std::uint64_t kLanguageTraditionalChinese = 2;
    static constexpr std::uint64_t kLanguageEnglish = 3;

    // For an English interface the error's own description. Otherwise the code (from any domain) picks a
    // Chinese text of a fixed table, looked up in the main string table with the text as key; codes outside
    // the table give the error's own description. Operating-system codes are matched by their POSIX names,
    // so ETIMEDOUT is 110 here, not the 60 of BSD. Never empty.
    static std::string localNetworkErrorMsg(const Error& error, std::uint64_t language);
    // The same for the interface language chosen for this run.
    static std::string localNetworkErrorMsg(const Error& error);

    // The Chinese key for `error`'s code, or an empty string when the code has none.
    static std::string chineseKeyForError(const Error& error);
    // The error's own description; for an error that carries none, a sentence naming its domain and code.
    static std::string platformDescription(const Error& error);
    // The interface language of this run from the preferred localisation: "zh-Hant" 2, "en" 3, else 1.
    static std::uint64_t currentLanguage();
};

}  // namespace kq
