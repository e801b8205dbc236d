#include "localmarket/SiteList.h"

#include "platform/TextCodec.h"

namespace kq::localmarket {

Bytes SiteList::bytes(std::string_view host, uint16_t port) {
    const std::string address(host);
    const std::string text =
        "[服务器_1]\r\n"
        "key=" +
        std::string(kSiteKey) +
        "\r\n"
        "实时服务器名称=本地行情\r\n"
        "实时服务器IP=" +
        address +
        "\r\n"
        "实时服务器端口=" +
        std::to_string(port) +
        "\r\n"
        "历史服务器名称=本地行情\r\n"
        "历史服务器IP=" +
        address +
        "\r\n"
        "历史服务器端口=" +
        std::to_string(port) +
        "\r\n"
        "是否实时站=1\r\n"
        "实时Level1=0\r\n"
        // The exchanges whose markets the terminal makes besides Hong Kong's.
        "[市场]\r\n"
        "交易所1=SZ\r\n"
        "交易所2=SH\r\n"
        "交易所3=US\r\n";
    return TextCodec::encode(text, TextEncoding::GB18030).value_or(Bytes{});
}

}  // namespace kq::localmarket
