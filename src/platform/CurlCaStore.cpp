#include "platform/CurlCaStore.h"

#include "platform/Immortal.h"
#include "platform/Log.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sys/stat.h>

#include <map>
#include <mutex>
#include <tuple>

namespace kq {
namespace {

// A store as built from its file; built again when the file changes.
struct Built {
    X509_STORE* store = nullptr;  // one reference held here; each connection lent it holds its own
    std::tuple<off_t, long, long> stamp;
};

struct Stores {
    std::mutex mutex;
    std::map<std::string, Built> byFile;  // guarded by mutex
};

Stores& stores() {
    static Stores& instance = makeImmortal<Stores>();
    return instance;
}

std::tuple<off_t, long, long> stampOf(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) return {0, 0, 0};
    return {info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
}

// Called by libcurl once it has set up a connection's TLS context, before the handshake.
CURLcode lendStore(CURL*, void* context, void* store) {
    auto* shared = static_cast<X509_STORE*>(store);
    if (X509_STORE_up_ref(shared) != 1) return CURLE_SSL_CACERT_BADFILE;
    SSL_CTX_set_cert_store(static_cast<SSL_CTX*>(context), shared);
    return CURLE_OK;
}

// The store of `caFile`, or of libcurl's default bundle and folder (as `handle` names them) when empty.
X509_STORE* storeOf(CURL* handle, const std::string& caFile) {
    std::string file = caFile;
    std::string folder;
    if (caFile.empty()) {
        char* defaultFile = nullptr;
        char* defaultFolder = nullptr;
        curl_easy_getinfo(handle, CURLINFO_CAINFO, &defaultFile);
        curl_easy_getinfo(handle, CURLINFO_CAPATH, &defaultFolder);
        file = defaultFile ? defaultFile : "";
        folder = defaultFolder ? defaultFolder : "";
        if (file.empty() && folder.empty()) return nullptr;
    }
    const auto stamp = stampOf(file);
    Stores& all = stores();
    std::lock_guard lock(all.mutex);
    Built& built = all.byFile[caFile];
    if (built.store && built.stamp == stamp) return built.store;
    X509_STORE* made = X509_STORE_new();
    if (!made || X509_STORE_load_locations(made, file.empty() ? nullptr : file.c_str(),
                                           folder.empty() ? nullptr : folder.c_str()) != 1) {
        KQ_LOG_WARN("the certificate authorities of {} do not load; libcurl reads them itself",
                    caFile.empty() ? std::string("the default store") : caFile);
        X509_STORE_free(made);
        return nullptr;
    }
    // The store built before stays with the connections that hold it, and goes with the last of them.
    X509_STORE_free(built.store);
    built = Built{made, stamp};
    return made;
}

}  // namespace

bool CurlCaStore::lendTo(void* handle, const std::string& caFile) {
    CURL* curl = static_cast<CURL*>(handle);
    X509_STORE* store = storeOf(curl, caFile);
    if (!store || curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, lendStore) != CURLE_OK) return false;
    curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, store);
    // No file for libcurl to build its own store from: the lent one is the only one.
    curl_easy_setopt(curl, CURLOPT_CAINFO, nullptr);
    curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
    return true;
}

}  // namespace kq
