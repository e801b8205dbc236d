#pragma once

#include <curl/curl.h>

namespace kq {

// libcurl's process-wide set-up, once, before the first handle: curl_global_init is not thread-safe itself,
// so every path that makes a handle calls this first.
void initializeCurlOnce();

// Makes `handle` open its connections' sockets close-on-exec: libcurl's own are not, and a program the
// terminal starts (a browser, a restarted terminal) would hold them open after the terminal has ended.
void openSocketsCloseOnExec(CURL* handle);

}  // namespace kq
