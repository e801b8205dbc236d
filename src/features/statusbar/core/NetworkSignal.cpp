/*
 * Grades a speed-test score into an icon name and a coloured word, and pads server names for the
 * menu. imageOfScore and qualityOfScore use the same limits, 80, 60 and 30, which must change
 * together to keep icon and word in step.
 */
#include "features/statusbar/core/NetworkSignal.h"

#include "foundation/AppSetting.h"
#include "foundation/ServerHost.h"
#include "marketdata/transport/VEZTestSpeed2Response.h"

namespace kq {

namespace {

constexpr std::string_view kIdeographicSpace = "\u3000";

// Characters (code points) of UTF-8 text.
size_t codePoints(std::string_view text) {
    size_t count = 0;
    for (const char c : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx and aren't counted, so "中A", four bytes,
        // counts as 2.
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

}  // namespace

std::string_view NetworkSignal::imageOfScore(int32_t score) {
    return score >= 80 ? "4_charge" : score >= 60 ? "3_charge" : score >= 30 ? "2_charge" : "1_charge";
}

NetworkSignal::Quality NetworkSignal::qualityOfScore(int32_t score) {
    if (score >= 80) {
        return {"优", 88, 165, 17};
    }
    if (score >= 60) {
        return {"良", 255, 209, 48};
    }
    if (score >= 30) {
        return {"中", 251, 156, 51};
    }
    return {"差", 235, 79, 75};
}

int32_t NetworkSignal::scoreOfServer(const ServerHost* server) {
    // The 0 falls in the lowest grade, so an untested server shows as "差".
    return server && server->speedInfo() ? server->speedInfo()->total() : 0;
}

std::string NetworkSignal::paddedServerName(std::string_view name, uint64_t lang, size_t columns) {
    std::string padded(name);
    if (lang == AppSetting::kLangEnglish) {
        return padded;
    }
    // A four-character name in 10 columns gets six spaces; a longer name is never cut.
    for (size_t length = codePoints(name); length < columns; ++length) {
        padded += kIdeographicSpace;
    }
    return padded;
}

}  // namespace kq
