#pragma once

#include "peers/HttpTestServer.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>
#include <string>

namespace kq::test {

// Runs the event loop until `done` holds or `timeoutMs` passes; the engine answers from its own processes.
// The loop waits for events as an idle event loop does, looking at `done` at least every 10 ms: a loop that
// only polled (processing events without ever waiting) held a page's navigation back for as long as it polled
// when the process had one core.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 30000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs) return false;
        QEventLoop slice;
        QTimer::singleShot(10, &slice, &QEventLoop::quit);
        slice.exec();
    }
    return true;
}

// A UTF-8 HTML page with `body`.
inline peers::HttpTestServer::Reply htmlPage(std::string body, std::string head = {}) {
    peers::HttpTestServer::Reply reply;
    reply.body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\">" + std::move(head) + "</head><body>" +
                 std::move(body) + "</body></html>";
    reply.contentType = "text/html; charset=utf-8";
    return reply;
}

}  // namespace kq::test
