#pragma once

namespace kq {

// libcurl's process-wide set-up, once, before the first handle: curl_global_init is not thread-safe itself,
// so every path that makes a handle calls this first.
void initializeCurlOnce();

}  // namespace kq
