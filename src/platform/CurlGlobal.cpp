/*
 * Runs libcurl's global set-up behind a once flag, and gives handles a callback that creates their
 * sockets.
 */
#include "platform/CurlGlobal.h"

#include <sys/socket.h>

#include <mutex>

namespace kq {

namespace {

curl_socket_t openCloseOnExec(void* /*client*/, curlsocktype /*purpose*/, curl_sockaddr* address) {
    // Setting the flag in socket() itself leaves no gap in which another thread could fork and
    // exec.
    const int socket = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    return socket < 0 ? CURL_SOCKET_BAD : socket;
}

}  // namespace

void initializeCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void openSocketsCloseOnExec(CURL* handle) {
    curl_easy_setopt(handle, CURLOPT_OPENSOCKETFUNCTION, openCloseOnExec);
    curl_easy_setopt(handle, CURLOPT_OPENSOCKETDATA, nullptr);
}

}  // namespace kq
