#include "localmarket/VoucherReceiver.h"

#include "foundation/SecurityUtil.h"
#include "peers/FtpTestServer.h"
#include "peers/HttpTestServer.h"
#include "platform/Crypto.h"

#include <array>

namespace kq::localmarket {

namespace {

uint32_t crc32Of(const std::string& bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xffffffffu;
    for (const unsigned char b : bytes)
        c = table[(c ^ b) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

void putBig(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xff));
}

void chunk(std::string& png, const char* type, const std::string& data) {
    putBig(png, static_cast<uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    png += body;
    putBig(png, crc32Of(body));
}

}  // namespace

VoucherReceiver::VoucherReceiver(std::filesystem::path folder) : m_folder(std::move(folder)) {}

VoucherReceiver::~VoucherReceiver() {
    stop();
}

bool VoucherReceiver::start(std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(m_folder, ec);
    const auto random = Crypto::randomBytes(9);
    if (!random) {
        if (error) *error = "no random bytes for the voucher account";
        return false;
    }
    m_password = SecurityUtil::encodeBase64Data(*random);
    peers::FtpTestServer::Options options;
    options.folder = m_folder;
    options.user = kUser;
    options.password = m_password;
    m_server = std::make_unique<peers::FtpTestServer>(options);
    return m_server->start(0, error);
}

void VoucherReceiver::stop() {
    if (m_server) m_server->stop();
}

uint16_t VoucherReceiver::port() const {
    return m_server ? m_server->port() : 0;
}

std::string VoucherReceiver::readyText() const {
    return "KQ_LOCALMARKET_VOUCHER_FTP_PORT=" + std::to_string(port()) + "\n" +
           "KQ_LOCALMARKET_VOUCHER_FTP_USER=" + kUser + "\n" + "KQ_LOCALMARKET_VOUCHER_FTP_PASSWORD_FIELD=" +
           SecurityUtil::encryptAESData(m_password).value_or("") + "\n" +
           "KQ_LOCALMARKET_VOUCHER_FOLDER=" + m_folder.string() + "\n";
}

std::string VoucherReceiver::bankInfoPicture() {
    // 160 × 60, RGB, a blue band over white: stored (uncompressed) deflate keeps the writer tiny.
    constexpr uint32_t kWidth = 160;
    constexpr uint32_t kHeight = 60;
    std::string raw;
    for (uint32_t y = 0; y < kHeight; ++y) {
        raw.push_back(0);
        for (uint32_t x = 0; x < kWidth; ++x) {
            const bool band = y < 20;
            raw += band ? std::string("\x1e\x5a\xc8", 3) : std::string("\xff\xff\xff", 3);
        }
    }
    std::string deflate("\x78\x01", 2);
    uint32_t a = 1, b = 0;
    for (const unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    for (size_t at = 0; at < raw.size(); at += 65535) {
        const size_t length = std::min<size_t>(65535, raw.size() - at);
        deflate.push_back(at + length == raw.size() ? 1 : 0);
        deflate.push_back(static_cast<char>(length & 0xff));
        deflate.push_back(static_cast<char>(length >> 8));
        deflate.push_back(static_cast<char>(~length & 0xff));
        deflate.push_back(static_cast<char>((~length >> 8) & 0xff));
        deflate += raw.substr(at, length);
    }
    putBig(deflate, (b << 16) | a);
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    putBig(header, kWidth);
    putBig(header, kHeight);
    header += std::string("\x08\x02\x00\x00\x00", 5);
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", deflate);
    chunk(png, "IEND", "");
    return png;
}

void VoucherReceiver::addRoutes(peers::HttpTestServer& server) {
    peers::HttpTestServer::Reply reply;
    reply.body = bankInfoPicture();
    reply.contentType = "image/png";
    server.route("GET", kBankInfoPath, reply);
}

}  // namespace kq::localmarket
