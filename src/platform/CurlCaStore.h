#pragma once

#include <string>

namespace kq {

// The certificate authorities libcurl's TLS connections verify against, built once per CA file and lent to
// every connection after. libcurl builds the store again for each new connection of a handle it has not
// kept (some 30 ms of CPU for a system store of 140 certificates, against a few for the handshake itself),
// and a handle serves one exchange where it may not outlive it (HttpClient). Only libcurl's OpenSSL backend
// takes a store so; elsewhere nothing is lent and libcurl reads the file itself, as it always did.
class CurlCaStore {
public:
    // Makes `handle` (a CURL*) verify against the store of `caFile`, empty for libcurl's own default bundle
    // and folder, instead of naming the file to libcurl. False, with nothing set, where no store can be lent
    // (another TLS backend, a file that does not load): the caller names the file as before.
    //
    // Connections verified against one store must never serve a request of another, and libcurl, which
    // never sees the store, matches connections by the file names it was given (none here): a handle lent a
    // store is to use a connection share of that store alone.
    static bool lendTo(void* handle, const std::string& caFile);
};

}  // namespace kq
