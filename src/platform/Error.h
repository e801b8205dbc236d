#pragma once

#include <string>

namespace kq {

// A failure handed back to the caller: the library or component that failed (domain),
// its numeric code, and a text fit for a log line or, where the caller chooses, the user.
struct Error {
    std::string domain;
    long long code = 0;
    std::string description;

    bool isSet() const { return !domain.empty() || code != 0 || !description.empty(); }
    void clear() { *this = Error{}; }
};

// Fills `error` when the caller asked for one.
inline void setError(Error* error, std::string domain, long long code, std::string description) {
    if (error) {
        *error = Error{std::move(domain), code, std::move(description)};
    }
}

}  // namespace kq
