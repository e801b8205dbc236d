#pragma once

#include "net/FrameCutter.h"
#include "platform/Bytes.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

// A busy server's paced stream: 100,000 frames a second for five seconds, written by a server on 127.0.0.1,
// each frame stamped with its sequence number and the steady-clock time it was written, so that whoever
// takes the frames can count the lost ones and the latency from write to handler.
namespace kq::bench {

using SteadyClock = std::chrono::steady_clock;

constexpr int kFramesPerSecond = 100000;
constexpr int kSeconds = 5;
constexpr int kFramesPerTick = 100;  // written every millisecond
constexpr int kTotalFrames = kFramesPerSecond * kSeconds;
constexpr size_t kFrameSize = 46;  // the size of a combo-series push

inline int64_t nowNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(SteadyClock::now().time_since_epoch())
        .count();
}

inline Bytes stampedFrame(int16_t pushType, uint32_t sequence) {
    Bytes frame(kFrameSize, 0);
    const uint32_t length = kFrameSize;
    std::memcpy(frame.data(), &length, 4);
    std::memcpy(frame.data() + 4, &pushType, 2);
    std::memcpy(frame.data() + 6, &sequence, 4);
    const int64_t stamp = nowNanos();
    std::memcpy(frame.data() + 10, &stamp, 8);
    return frame;
}

// What one run saw: the latency of every frame that arrived, in nanoseconds.
struct Tally {
    std::vector<int64_t> latencies;
    uint32_t nextSequence = 0;
    uint64_t outOfOrder = 0;

    void take(const uint8_t* frame) {
        uint32_t sequence;
        int64_t stamp;
        std::memcpy(&sequence, frame + 6, 4);
        std::memcpy(&stamp, frame + 10, 8);
        latencies.push_back(nowNanos() - stamp);
        outOfOrder += sequence != nextSequence ? 1 : 0;
        nextSequence = sequence + 1;
    }

    void report(benchmark::State& state) {
        std::sort(latencies.begin(), latencies.end());
        auto at = [&](double share) {
            return latencies.empty() ? 0.0
                                     : static_cast<double>(latencies[static_cast<size_t>(
                                           share * static_cast<double>(latencies.size() - 1))]) /
                                           1000.0;
        };
        state.counters["lost"] = static_cast<double>(kTotalFrames - static_cast<int64_t>(latencies.size()));
        state.counters["out_of_order"] = static_cast<double>(outOfOrder);
        state.counters["p50_us"] = at(0.50);
        state.counters["p99_us"] = at(0.99);
    }
};

// What the server does once every frame is written.
enum class StreamEnd {
    ShutDownWriting,  // the reader hears the end of the stream once it has read everything
    WaitForHangUp,    // the link stays up until the client hangs up
};

// Listens on a free loopback port; push() accepts one client and writes the paced stream to it.
class Pusher {
public:
    Pusher(int16_t pushType, StreamEnd end) : m_pushType(pushType), m_end(end) {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 1);
        socklen_t size = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ntohs(address.sin_port);
    }
    ~Pusher() { ::close(m_listener); }
    Pusher(const Pusher&) = delete;
    Pusher& operator=(const Pusher&) = delete;

    uint16_t port() const { return m_port; }

    void push() {
        const int client = ::accept(m_listener, nullptr, nullptr);
        const int on = 1;
        ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        auto tick = SteadyClock::now();
        uint32_t sequence = 0;
        Bytes batch;
        while (sequence < static_cast<uint32_t>(kTotalFrames)) {
            batch.clear();
            for (int i = 0; i < kFramesPerTick; ++i) {
                const Bytes frame = stampedFrame(m_pushType, sequence++);
                batch.insert(batch.end(), frame.begin(), frame.end());
            }
            for (size_t sent = 0; sent < batch.size();) {
                const ssize_t count = ::send(client, batch.data() + sent, batch.size() - sent, MSG_NOSIGNAL);
                if (count <= 0) {
                    ::close(client);
                    return;
                }
                sent += static_cast<size_t>(count);
            }
            tick += std::chrono::milliseconds(1);
            std::this_thread::sleep_until(tick);
        }
        if (m_end == StreamEnd::ShutDownWriting) {
            ::shutdown(client, SHUT_WR);
        }
        char drain[256];
        while (::recv(client, drain, sizeof drain, 0) > 0) {
        }
        ::close(client);
    }

private:
    int16_t m_pushType;
    StreamEnd m_end;
    int m_listener = -1;
    uint16_t m_port = 0;
};

// The floor for a receiver: a bare blocking socket reader on the calling thread that cuts the stream of the
// server on `port` and takes every frame at once, until the whole stream is in or the server hangs up.
inline void readBare(uint16_t port, Tally& tally) {
    const int client = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
    FrameCutter cutter;
    Bytes chunk(64 * 1024);
    Bytes frame;
    while (tally.latencies.size() < static_cast<size_t>(kTotalFrames)) {
        const ssize_t count = ::recv(client, chunk.data(), chunk.size(), 0);
        if (count <= 0) {
            break;
        }
        cutter.append(ByteView(chunk).first(static_cast<size_t>(count)));
        while (cutter.next(frame) == FrameCutter::Result::Frame) {
            tally.take(frame.data());
        }
    }
    ::close(client);
}

}  // namespace kq::bench
