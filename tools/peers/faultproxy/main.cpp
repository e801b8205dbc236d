// kqtradefaultproxy: the trade link's fault proxy as a program of its own, for trying a running terminal
// against a broker whose link loses a request or its reply. It listens on a free loopback port (printed
// first), relays to the broker, logs each document that passed or was dropped, one line each with its steady
// time, and ends on SIGINT or SIGTERM. --drop swallows the Nth request of that name (the broker never sees
// it); --cut-after lets it reach the broker and swallows its reply, closing both links; --hold-reply lets it
// reach the broker and holds its reply back for SECONDS, passing pushes meanwhile, then sends it on.
//
//   kqtradefaultproxy --to HOST:PORT --broker-key PEM_FILE
//                     [--drop DOCUMENT:N | --cut-after DOCUMENT:N | --hold-reply DOCUMENT:N:SECONDS] [--log
//                     FILE]

#include "peers/TradeFaultProxy.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <string>
#include <string_view>

namespace {

volatile std::sig_atomic_t g_stop = 0;

void onSignal(int) {
    g_stop = 1;
}

bool parsePort(std::string_view text, uint16_t& port) {
    return std::from_chars(text.data(), text.data() + text.size(), port).ec == std::errc() && port != 0;
}

// DOCUMENT:N, N from 1, the text before the last colon going to `document`.
bool parseNth(std::string_view value, std::string& document, size_t& nth) {
    const auto colon = value.rfind(':');
    if (colon == std::string_view::npos) return false;
    const std::string_view count = value.substr(colon + 1);
    if (std::from_chars(count.data(), count.data() + count.size(), nth).ec != std::errc() || nth == 0)
        return false;
    document = std::string(value.substr(0, colon));
    return !document.empty();
}

// DOCUMENT:N:SECONDS, SECONDS above 0 and at most a day.
bool parseHold(std::string_view value, std::string& document, size_t& nth,
               std::chrono::milliseconds& holdFor) {
    const auto colon = value.rfind(':');
    if (colon == std::string_view::npos) return false;
    const std::string_view text = value.substr(colon + 1);
    double seconds = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (ec != std::errc() || end != text.data() + text.size() || !(seconds > 0) || seconds > 24 * 3600) {
        return false;
    }
    holdFor = std::chrono::milliseconds(std::llround(seconds * 1000));
    return holdFor.count() > 0 && parseNth(value.substr(0, colon), document, nth);
}

int usage(const std::string& why) {
    std::cerr << "kqtradefaultproxy: " << why
              << "\nUsage: kqtradefaultproxy --to HOST:PORT --broker-key PEM_FILE [--drop DOCUMENT:N | "
                 "--cut-after DOCUMENT:N | --hold-reply DOCUMENT:N:SECONDS] [--log FILE]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using Fault = kq::peers::TradeFaultProxy::Fault;
    std::string host, keyFile, faultedName, logFile;
    uint16_t port = 0;
    size_t faultedNth = 0;
    Fault fault = Fault::None;
    std::chrono::milliseconds holdFor{0};
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (i + 1 >= argc) return usage("missing the value of " + std::string(option));
        const std::string value = argv[++i];
        if (option == "--to") {
            const auto colon = value.rfind(':');
            if (colon == std::string::npos || !parsePort(std::string_view(value).substr(colon + 1), port))
                return usage("--to takes HOST:PORT");
            host = value.substr(0, colon);
        } else if (option == "--broker-key") {
            keyFile = value;
        } else if (option == "--drop" || option == "--cut-after" || option == "--hold-reply") {
            if (fault != Fault::None) return usage("one of --drop, --cut-after and --hold-reply, once");
            if (option == "--hold-reply") {
                if (!parseHold(value, faultedName, faultedNth, holdFor))
                    return usage("--hold-reply takes DOCUMENT:N:SECONDS, N from 1, SECONDS above 0");
                fault = Fault::HoldReply;
            } else {
                if (!parseNth(value, faultedName, faultedNth))
                    return usage(std::string(option) + " takes DOCUMENT:N, N from 1");
                fault = option == "--drop" ? Fault::DropRequest : Fault::CutAfterRequest;
            }
        } else if (option == "--log") {
            logFile = value;
        } else {
            return usage("unknown option " + std::string(option));
        }
    }
    if (host.empty() || keyFile.empty()) return usage("--to and --broker-key are needed");

    std::ifstream keyIn(keyFile);
    const std::string pem((std::istreambuf_iterator<char>(keyIn)), std::istreambuf_iterator<char>());
    kq::peers::TradeFaultProxy proxy(host, port);
    std::string error;
    if (!proxy.setBrokerKey(pem, &error)) {
        std::cerr << "kqtradefaultproxy: " << keyFile << ": " << error << "\n";
        return 1;
    }
    std::ofstream logOut;
    if (!logFile.empty()) {
        logOut.open(logFile, std::ios::app);
        if (!logOut) {
            std::cerr << "kqtradefaultproxy: cannot write " << logFile << "\n";
            return 1;
        }
    }
    std::ostream& log = logFile.empty() ? std::cout : logOut;
    const auto started = std::chrono::steady_clock::now();
    proxy.setWireLog([&](const std::string& line) {
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        log << ms.count() / 1000.0 << "s " << line << std::endl;
    });
    if (fault == Fault::HoldReply) {
        proxy.holdReplyToRequestNamed(faultedName, faultedNth, holdFor);
    } else if (fault != Fault::None) {
        proxy.armForRequestNamed(faultedName, faultedNth, fault);
    }
    if (!proxy.start(&error)) {
        std::cerr << "kqtradefaultproxy: " << error << "\n";
        return 1;
    }
    std::cout << proxy.port() << std::endl;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    sigset_t none;
    sigemptyset(&none);
    while (!g_stop)
        sigsuspend(&none);
    proxy.stop();
    return 0;
}
