// The trade link on loopback against the broker's trade server peer: the handshake, a request's round trip,
// push dispatch, and the decryption and parsing of the largest frame the link carries.
#include <benchmark/benchmark.h>

#include "foundation/AppUser.h"
#include "foundation/ServerHost.h"
#include "net/KQEncrypt.h"
#include "peers/TradeServerPeer.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/BaseReq.h"
#include "trade/messages/ReqChangPassword.h"
#include "trade/messages/TradeXml.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace {

using kq::peers::TradeServerPeer;

// One server for the whole program; every request is answered at once, so a round trip is the link's time.
TradeServerPeer& server() {
    static TradeServerPeer* peer = [] {
        auto* started = new TradeServerPeer();
        started->setRequestHandler([](TradeServerPeer::SessionId, const kq::peers::TradeXmlElement& request) {
            kq::peers::TradeXmlElement reply{request.name + "_response"};
            reply.add("result", "1");
            return std::optional<kq::peers::TradeXmlElement>(reply);
        });
        started->start();
        kq::KQSecurityContext::Settings settings;
        settings.modulusHex = started->modulusHex();
        settings.exponentHex = started->exponentHex();
        kq::KQSecurityContext::setDefaultSettings(settings);
        kq::AppUser::defaultUser().setStatus(2);
        kq::TradeProxy::Timing timing;
        timing.pushDelay = 0;
        kq::TradeProxy::setDefaultTiming(timing);
        return started;
    }();
    return *peer;
}

std::shared_ptr<kq::TradeProxy> connected(const char* org) {
    // The server first: it sets the key every link is made with.
    TradeServerPeer& peer = server();
    auto proxy = kq::TradeProxy::create(org);
    const auto host = kq::ServerHost::serverWithHost(peer.host(), peer.port());
    return proxy->connectToHost(*host) ? proxy : nullptr;
}

void BM_LoopbackHandshake(benchmark::State& state) {
    server();
    for (auto _ : state) {
        auto proxy = connected("BENCH");
        if (!proxy) {
            state.SkipWithError("handshake failed");
            break;
        }
        state.PauseTiming();
        proxy.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoopbackHandshake)->Unit(benchmark::kMillisecond);

void BM_RequestRoundTrip(benchmark::State& state) {
    auto proxy = connected("BENCH");
    if (!proxy) {
        state.SkipWithError("handshake failed");
        return;
    }
    for (auto _ : state) {
        auto request = std::make_shared<kq::ReqChangPassword>();
        request->setUser_id("D001");
        request->setPassword("old");
        request->setNewpassword("new");
        bool done = false;
        proxy->tradechangPassword(request, [&](std::shared_ptr<kq::ResChangePassword>) { done = true; });
        if (!kq::MainQueue::shared().runUntil([&] { return done; }, std::chrono::seconds(5))) {
            state.SkipWithError("no reply");
            break;
        }
    }
}
BENCHMARK(BM_RequestRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_PushDispatch(benchmark::State& state) {
    // Each call of the benchmark makes a link of its own; the server drops an earlier call's session only
    // once it sees that connection end, so the session pushed to is the one this link's connection opened.
    const size_t accepted = server().acceptedCount();
    auto proxy = connected("BENCH");
    const auto session =
        proxy ? server().waitForSessionAfter(accepted, std::chrono::seconds(5)) : std::nullopt;
    if (!session) {
        state.SkipWithError("handshake failed");
        return;
    }
    std::atomic<int64_t> seen{0};
    auto token = kq::NotificationCenter::defaultCenter().addObserver(
        std::string(kq::TradeProxy::kNotificationPlaceOrderSuccess), [&](const kq::Notification&) { ++seen; },
        proxy.get());
    constexpr int kBatch = 1000;
    for (auto _ : state) {
        const int64_t target = seen + kBatch;
        for (int i = 0; i < kBatch; ++i) {
            server().push(*session, kq::peers::TradeXmlElement{"today_trade_notify"});
        }
        if (!kq::MainQueue::shared().runUntil([&] { return seen >= target; }, std::chrono::seconds(30))) {
            state.SkipWithError("pushes lost");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_PushDispatch)->Unit(benchmark::kMillisecond);

// A reply of about 900 KB: rows of attributes, as the longest list replies send them.
std::string largeDocument() {
    std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><history_order_response msgnum=\"120\">"
                           "<result>1</result><records>";
    while (document.size() < 900 * 1000) {
        document += "<row order_id=\"100023\" stock_code=\"00700\" market_code=\"HKG\" order_side=\"1\" "
                    "order_price=\"512.500\" order_qty=\"1000\" order_status=\"5\" stock_name=\"腾讯控股\"/>";
    }
    return document + "</records></history_order_response>";
}

enum class Stage { Decrypt = 1, Parse = 2, Both = 3 };

void BM_LargeFrame(benchmark::State& state) {
    const auto stage = static_cast<Stage>(state.range(0));
    const std::string document = largeDocument();
    kq::KQEncrypt link(kq::KQSecurityContext::Settings{}, kq::KQEncrypt::kDefaultMarker);
    link.context().setSessionCipherKey("0123456789abcdefghijklmn");
    const auto frame = link.encrpt(kq::BaseReq::innerFrame(kq::BaseReq::kInnerTypeReply, document));
    kq::Bytes inner;
    for (auto _ : state) {
        if (stage == Stage::Parse) {
            benchmark::DoNotOptimize(kq::TradeXml::parse(document));
            continue;
        }
        // Into the buffer kept from the frame before, as the link decrypts.
        link.decryptPkg(*frame, inner);
        if (stage == Stage::Both) {
            benchmark::DoNotOptimize(kq::TradeXml::parse(
                std::string_view(reinterpret_cast<const char*>(inner.data()) + 10, inner.size() - 10)));
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(frame->size()));
}
BENCHMARK(BM_LargeFrame)->ArgName("stage")->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
