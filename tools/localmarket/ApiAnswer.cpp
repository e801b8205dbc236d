#include "localmarket/ApiAnswer.h"

#include "platform/Transliterator.h"

namespace kq::localmarket {
namespace {

using peers::HttpTestServer;

bool carriesText(std::string_view contentType) {
    return contentType.starts_with("application/json") || contentType.starts_with("text/");
}

}  // namespace

HttpTestServer::Handler inAskedScript(HttpTestServer::Handler handler) {
    return [handler = std::move(handler)](const HttpTestServer::Request& request) {
        HttpTestServer::Reply reply = handler(request);
        // The transform changes Han characters only: the JSON and markup around the texts stay as they are.
        if (asksTraditional(request) && carriesText(reply.contentType)) {
            if (auto traditional = Transliterator::transform("Hans-Hant", reply.body))
                reply.body = std::move(*traditional);
        }
        return reply;
    };
}

}  // namespace kq::localmarket
