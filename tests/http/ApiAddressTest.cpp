#include "http/ApiAddress.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

// A host setting becomes the origin of its pages over HTTPS, but for a plain address on the loopback (a local
// run's own server, whose pages a browser opens without a certificate warning): a plain address elsewhere is
// never opened in plain HTTP.
TEST(ApiAddressTest, AHostSettingsOriginIsHttpsButForAPlainLoopbackAddress) {
    struct Case {
        const char* setting;
        const char* origin;
    };
    for (const Case& c :
         {Case{"www.kq.example", "https://www.kq.example"}, Case{"127.0.0.1:4431", "https://127.0.0.1:4431"},
          Case{"https://127.0.0.1:4431/", "https://127.0.0.1:4431"},
          Case{"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
          Case{"http://localhost:8080/", "http://localhost:8080"},
          Case{"http://[::1]:8080", "http://[::1]:8080"},
          Case{"http://www.kq.example", "https://www.kq.example"},
          Case{"http://127.0.0.1.kq.example", "https://127.0.0.1.kq.example"},
          Case{"http://localhost@kq.example", "https://localhost@kq.example"},
          Case{"http://[::1].kq.example", "https://[::1].kq.example"},
          Case{"http://127.0.0.1:80@kq.example", "https://127.0.0.1:80@kq.example"}}) {
        EXPECT_EQ(ApiAddress::webOrigin(c.setting), c.origin) << c.setting;
    }
}

}  // namespace
}  // namespace kq
