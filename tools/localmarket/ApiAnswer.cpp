/*
 * Wraps request handlers so that their finished replies come out in the language or script the
 * request asks for. messagesInAskedLanguage() replaces a known "msg" in a JSON object with its
 * English from a fixed table, while inAskedScript() converts the whole text body to traditional
 * characters. Both run the inner handler first and pass its reply on unchanged when there is
 * nothing to convert.
 */
#include "localmarket/ApiAnswer.h"

#include "platform/Transliterator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <utility>

namespace kq::localmarket {
namespace {

using peers::HttpTestServer;

// Compares prefixes, since a content type may carry a suffix such as "; charset=utf-8". Pictures
// and other binary replies fail the test and are left alone.
bool carriesText(std::string_view contentType) {
    return contentType.starts_with("application/json") || contentType.starts_with("text/");
}

// The messages of the account, alert, log-in and IPO desks, and the maintenance notice's title, with their
// English.
constexpr std::array<std::pair<std::string_view, std::string_view>, 24> kEnglishMessages = {{
    {"用户未登录", "Not logged in"},
    {"账号类型不正确", "Wrong account type"},
    {"新密码不合规范", "The new password does not meet the rules"},
    {"原密码错误", "The current password is wrong"},
    {"该服务不可申请", "This service cannot be applied for"},
    {"您的免费申请次数已用完", "You have used up your free applications"},
    {"参数错误", "Invalid request"},
    {"无此新股", "No such new issue"},
    {"暂无配售结果", "No placing results yet"},
    {"图形验证码错误", "Wrong picture code"},
    {"手机号码不能为空", "Enter a mobile number"},
    {"此手机号已经绑定", "This mobile number is already bound"},
    {"短信验证码错误", "Wrong SMS code"},
    {"密码须为数字和字母组合，8-15位", "The password must be 8 to 15 letters and digits"},
    {"请先绑定手机号", "Please bind a mobile number first"},
    {"昵称不合规范", "The nickname does not meet the rules"},
    {"图片格式或大小不符", "The picture's format or size is not accepted"},
    {"上传成功", "Uploaded"},
    {"登录已过期，请重新登录", "Your login has expired, please log in again"},
    {"超出上限", "Over the limit"},
    {"用户名或密码错误", "Wrong user name or password"},
    {"用户不存在", "No such user"},
    {"缺少用户", "No user given"},
    {"系统维护通知", "System maintenance"},
}};

}  // namespace

// Only an exact match of the whole message counts. Without one the result is a view of the
// argument itself, so the caller's text must outlive it.
std::string_view englishMessage(std::string_view message) {
    const auto found = std::find_if(kEnglishMessages.begin(), kEnglishMessages.end(),
                                    [message](const auto& pair) { return pair.first == message; });
    return found == kEnglishMessages.end() ? message : found->second;
}

// The returned handler owns the wrapped one, which is moved into the closure.
HttpTestServer::Handler messagesInAskedLanguage(HttpTestServer::Handler handler) {
    return [handler = std::move(handler)](const HttpTestServer::Request& request) {
        HttpTestServer::Reply reply = handler(request);
        if (!asksEnglish(request) || !reply.contentType.starts_with("application/json")) return reply;
        auto body = nlohmann::json::parse(reply.body, nullptr, false);
        // Only a "msg" at the top level is translated; a body that fails to parse is no object and
        // leaves here too.
        if (!body.is_object() || !body.contains("msg") || !body["msg"].is_string()) return reply;
        // Kept in a named string because englishMessage() may return a view of it.
        const std::string message = body["msg"].get<std::string>();
        const std::string_view english = englishMessage(message);
        // An unlisted message returns the reply byte for byte, without the key reordering that
        // parsing and dumping can bring.
        if (english == message) return reply;
        body["msg"] = std::string(english);
        reply.body = body.dump();
        return reply;
    };
}

HttpTestServer::Handler inAskedScript(HttpTestServer::Handler handler) {
    return [handler = std::move(handler)](const HttpTestServer::Request& request) {
        HttpTestServer::Reply reply = handler(request);
        // The transform changes Han characters only: the JSON and markup around the texts stay as they are.
        if (asksTraditional(request) && carriesText(reply.contentType)) {
            // If the transform gives nothing, the reply keeps its original text.
            if (auto traditional = Transliterator::transform("Hans-Hant", reply.body))
                reply.body = std::move(*traditional);
        }
        return reply;
    };
}

}  // namespace kq::localmarket
