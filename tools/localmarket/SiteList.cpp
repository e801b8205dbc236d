#include "localmarket/SiteList.h"

#include "platform/TextCodec.h"

namespace kq::localmarket {

namespace {

std::string siteSection(int number, std::string_view key, std::string_view name, std::string_view host,
                        uint16_t port, bool real) {
    const std::string address(host);
    return "[服务器_" + std::to_string(number) + "]\r\nkey=" + std::string(key) +
           "\r\n实时服务器名称=" + std::string(name) + "\r\n实时服务器IP=" + address +
           "\r\n实时服务器端口=" + std::to_string(port) + "\r\n历史服务器名称=" + std::string(name) +
           "\r\n历史服务器IP=" + address + "\r\n历史服务器端口=" + std::to_string(port) +
           "\r\n是否实时站=" + (real ? "1" : "0") + "\r\n实时Level1=0\r\n";
}

}  // namespace

Bytes SiteList::bytes(std::string_view host, uint16_t port) {
    // A user without Hong Kong real-time quotes logs in only to a site that is not real-time: the same server
    // stands for both.
    const std::string text = siteSection(1, kSiteKey, "本地行情", host, port, true) +
                             siteSection(2, kDelayedSiteKey, "本地延时行情", host, port, false) +
                             // The exchanges whose markets the terminal makes besides Hong Kong's.
                             "[市场]\r\n"
                             "交易所1=SZ\r\n"
                             "交易所2=SH\r\n"
                             "交易所3=US\r\n";
    return TextCodec::encode(text, TextEncoding::GB18030).value_or(Bytes{});
}

}  // namespace kq::localmarket
