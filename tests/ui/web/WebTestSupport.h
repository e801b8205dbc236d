#pragma once

#include "peers/HttpTestServer.h"

#include <QApplication>
#include <QElapsedTimer>

#include <functional>
#include <string>

namespace kq::test {

// Processes events until `done` holds or `timeoutMs` passes; the engine answers from its own processes.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 30000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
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
