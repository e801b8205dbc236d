#include "localmarket/WebPages.h"

#include "localmarket/ApiAnswer.h"
#include "localmarket/NewsDesk.h"
#include "localmarket/SessionLanguages.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kq::localmarket {

namespace {

using Reply = peers::HttpTestServer::Reply;
using Request = peers::HttpTestServer::Request;
using Handler = peers::HttpTestServer::Handler;

// A page the terminal opens in the user's browser is asked for in the user's locale (Accept-Language), which
// need not be the terminal's language: it speaks the one the terminal named to the API, that of the session
// its address names (the level-2 page's) or else the latest. Only while no terminal has named one does the
// browser's language choose.
Handler inSessionLanguage(std::shared_ptr<const SessionLanguages> languages, Handler handler) {
    return [languages = std::move(languages), handler = std::move(handler)](const Request& request) {
        if (SessionLanguages::isLanguage(request.queryValue("lang"))) return handler(request);
        const std::optional<std::string> language = languages->languageOf(request.queryValue("session"));
        if (!language) return handler(request);
        Request asked = request;
        std::erase_if(asked.query, [](const auto& pair) { return pair.first == "lang"; });
        asked.query.emplace_back("lang", *language);
        return handler(asked);
    };
}

// Every page follows the skin the terminal asks for ("style=w" white, else dark).
constexpr const char* kStyle = R"(<style>
body{margin:16px;font:14px "WenQuanYi Micro Hei","DejaVu Sans",sans-serif;background:#1b1d22;color:#e6e6e6}
body.w{background:#ffffff;color:#222222}h2,h3{margin:0 0 12px}p{line-height:1.6}a{color:#3a8ee6}
label{display:block;margin:8px 0 2px}input{width:220px;padding:4px}button{margin-top:12px;padding:4px 20px}
</style><script>
document.addEventListener('DOMContentLoaded', function () {
    if (/[?&]style=w(&|$)/.test(location.search)) document.body.className = 'w';
});
</script>)";

Reply page(const std::string& title, const std::string& body) {
    Reply reply;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title + "</title>" + kStyle +
                 "</head><body>" + body + "</body></html>";
    return reply;
}

// The page hands the account to the terminal, which logs in with it; nothing is sent anywhere else.
Reply loginPage(const std::string& heading) {
    return page("登录", "<h3>" + heading + R"(</h3><label for="u">账号</label><input id="u" value="demo">
<label for="p">密码</label><input id="p" type="password"><br><button id="go">登录</button><script>
document.getElementById('go').addEventListener('click', function () {
    var handlers = window.webkit && window.webkit.messageHandlers;
    if (!handlers || !handlers.CallBack_OnLoginNow) { alert('请在终端内打开本页'); return; }
    handlers.CallBack_OnLoginNow.postMessage({userName: document.getElementById('u').value,
                                              pwd: document.getElementById('p').value});
});
</script>)");
}

// The same page in English.
Reply loginPageEn(const std::string& heading) {
    return page("Log In", "<h3>" + heading + R"(</h3><label for="u">Account</label><input id="u" value="demo">
<label for="p">Password</label><input id="p" type="password"><br><button id="go">Log In</button><script>
document.getElementById('go').addEventListener('click', function () {
    var handlers = window.webkit && window.webkit.messageHandlers;
    if (!handlers || !handlers.CallBack_OnLoginNow) { alert('Please open this page in the terminal'); return; }
    handlers.CallBack_OnLoginNow.postMessage({userName: document.getElementById('u').value,
                                              pwd: document.getElementById('p').value});
});
</script>)");
}

// The level-2 purchase page.
Reply level2Page(const Request& request) {
    if (pageAsksEnglish(request)) {
        return page("Level-2 Quotes",
                    "<h3>Hong Kong Level-2 Real-Time Quotes</h3><p>The local market charges nothing: a demo "
                    "account applies for free Hong Kong real-time quotes in the quote tip bar of a stock's "
                    "page.</p>");
    }
    return page("Level-2 行情",
                "<h3>港股 Level-2 实时行情</h3><p>本地行情不收费：演示账户可在个股页的"
                "行情提示条中免费申请港股实时行情。</p>");
}

// The product's page, with the operator's contacts.
Reply productPage(const Request& request) {
    if (pageAsksEnglish(request)) {
        return page("Contact Us",
                    "<h3>Contact Us</h3><p>The local market is for development and demonstration.</p>"
                    "<p>Customer service: 2888 0000</p><p>Email: cs@example.com</p>");
    }
    return page("联系我们",
                "<h3>联系我们</h3><p>本地行情为开发与演示而设。</p><p>客服电话：2888 0000</p>"
                "<p>电子邮件：cs@example.com</p>");
}

// The form only shows what was typed: the local market keeps no feedback.
Reply feedbackForm(const Request& request) {
    if (pageAsksEnglish(request)) {
        return page("Feedback", R"(<h3>Feedback</h3>
<label for="t">Your feedback</label><textarea id="t" rows="6" cols="40"></textarea><br><button id="go">Send</button>
<p id="done"></p><script>
document.getElementById('go').addEventListener('click', function () {
    document.getElementById('done').textContent = 'Thank you for your feedback (the local market keeps none of it)';
});
</script>)");
    }
    return page("意见反馈", R"(<h3>意见反馈</h3>
<label for="t">您的意见</label><textarea id="t" rows="6" cols="40"></textarea><br><button id="go">提交</button>
<p id="done"></p><script>
document.getElementById('go').addEventListener('click', function () {
    document.getElementById('done').textContent = '感谢您的反馈（本地行情不保存反馈内容）';
});
</script>)");
}

// The smallest PDF file a viewer opens: one empty page.
constexpr const char* kProspectus =
    "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
    "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n";

}  // namespace

void WebPages::addRoutes(peers::HttpTestServer& server, std::shared_ptr<const SessionLanguages> languages) {
    server.route("GET", std::string(kNoticePath), [](const peers::HttpTestServer::Request& request) {
        if (pageAsksEnglish(request)) {
            return page(
                "Notice",
                "<h3>Local Market Notice</h3><p>The local market is for development and demonstration: "
                "its quotes, trades and accounts are simulated on this computer and stand for no real "
                "market.</p><p>The demo account demo has the password demo1234.</p>");
        }
        return page("公告",
                    "<h3>本地行情公告</h3><p>本地行情为开发与演示而设：报价、成交与账户均由本机模拟生成，"
                    "不代表任何真实市场。</p><p>演示账户 demo 的密码为 demo1234。</p>");
    });
    server.route("GET", std::string(kLoginPath), [](const peers::HttpTestServer::Request& request) {
        return pageAsksEnglish(request) ? loginPageEn("Web Login") : loginPage("网页登录");
    });
    // The forgot-password link asks for the same page with modify=1: the road to a new password.
    server.route("GET", std::string(kRegisterPath), [](const peers::HttpTestServer::Request& request) {
        const bool english = pageAsksEnglish(request);
        if (request.queryValue("modify") == "1") {
            if (english) {
                return page(
                    "Reset Password",
                    "<h3>Reset Password</h3><p>The local market makes its accounts on this computer: the "
                    "demo account demo has the password demo1234, every other account the password "
                    "given with --accounts when the local market started.</p><p>Close this page to log "
                    "in with the new password.</p>");
            }
            return page("找回密码",
                        "<h3>找回密码</h3><p>本地行情的账户由本机生成：演示账户 demo 的密码为 demo1234，"
                        "其余账户的密码即启动本地行情时 --accounts "
                        "给出的密码。</p><p>关闭本页后即可用新密码登录。</p>");
        }
        return english ? loginPageEn("Sign Up or Log In") : loginPage("注册或登录");
    });
    // A headline's body file names its own article by id; the operator's notice names the page without one.
    server.route("GET", std::string(kArticlePath), [](const peers::HttpTestServer::Request& request) {
        const bool english = pageAsksEnglish(request);
        const std::string id = request.queryValue("id");
        if (id.empty()) {
            if (english) {
                return page("News",
                            "<h2>Local market: Hong Kong stocks rise in the afternoon</h2><p>The Hang Seng "
                            "Index widened its gains in the afternoon, led by technology stocks, on more "
                            "turnover than the day before.</p><p>Made by the local market for "
                            "demonstration.</p>");
            }
            return page(
                "新闻",
                "<h2>本地行情：港股午后走高</h2><p>恒生指数午后升幅扩大，科技股领涨，成交额较上日增加。"
                "</p><p>以上内容由本地行情生成，仅供演示。</p>");
        }
        std::optional<std::pair<std::string, std::string>> article;
        if (id.size() < 10 && id.find_first_not_of("0123456789") == std::string::npos)
            article = NewsDesk::articleOf(std::stoi(id), english);
        if (!article)
            return english ? page("News", "<h2>No such article</h2>") : page("新闻", "<h2>该资讯不存在</h2>");
        if (english) {
            return page(article->first, "<h2>" + article->first + "</h2><p>Source: " + article->second +
                                            "</p><p>Made by the local market for demonstration.</p>");
        }
        return page(article->first, "<h2>" + article->first + "</h2><p>来源：" + article->second +
                                        "</p><p>以上内容由本地行情生成，仅供演示。</p>");
    });
    // The terminal names the security as "Code" and the language as "Lan" ("CN", "Big" or "EN").
    server.route(
        "GET", std::string(kF10Path), inAskedScript([](const peers::HttpTestServer::Request& request) {
            // The code is shown as text: it is only digits and letters, anything else is left out.
            std::string shown;
            for (const char c : request.queryValue("Code")) {
                if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) shown += c;
            }
            const std::string prospectus = "<p><a href=\"" + std::string(kProspectusPath) + "\">";
            if (pageAsksEnglish(request)) {
                return page("F10", "<h3>Company Profile " + shown +
                                       "</h3><p>Principal business, share capital and dividend history "
                                       "(demonstration data).</p>" +
                                       prospectus + "Prospectus (PDF)</a></p>");
            }
            return page("F10", "<h3>公司资料 " + shown +
                                   "</h3><p>主营业务、股本结构与派息记录（演示数据）。</p>" + prospectus +
                                   "招股书（PDF）</a></p>");
        }));
    addBrowserRoutes(server, languages);
    Reply prospectus;
    prospectus.contentType = "application/pdf";
    prospectus.body = kProspectus;
    server.route("GET", std::string(kProspectusPath), prospectus);
}

void WebPages::addBrowserRoutes(peers::HttpTestServer& server,
                                std::shared_ptr<const SessionLanguages> languages) {
    for (const auto& [path, answer] :
         {std::pair{kLevel2Path, &level2Page}, std::pair{kProductPagePath, &productPage},
          std::pair{kFeedbackPath, &feedbackForm}}) {
        server.route("GET", std::string(path), inSessionLanguage(languages, inAskedScript(answer)));
    }
}

nlohmann::json WebPages::publicNotices(const std::string& baseUrl, bool english) {
    const auto notice = [&baseUrl](const char* id, const char* title, std::string_view path) {
        return nlohmann::json{{"noticeid", id},
                              {"title", title},
                              {"content", ""},
                              {"outsideAppOpen", false},
                              {"url", baseUrl + std::string(path)},
                              {"publicDate", "20000101"},
                              {"expireDate", "30000101"}};
    };
    if (english) {
        return nlohmann::json::array(
            {notice("localmarket-notice", "Local market notice: about the simulated data", kNoticePath),
             notice("localmarket-article", "Market flash: Hong Kong stocks rise in the afternoon",
                    kArticlePath)});
    }
    return nlohmann::json::array({notice("localmarket-notice", "本地行情公告：模拟数据说明", kNoticePath),
                                  notice("localmarket-article", "市场快讯：港股午后走高", kArticlePath)});
}

}  // namespace kq::localmarket
