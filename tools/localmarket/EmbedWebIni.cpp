#include "localmarket/EmbedWebIni.h"

#include "localmarket/DataRootWriter.h"
#include "localmarket/IpoListsDesk.h"
#include "localmarket/WebPages.h"

namespace kq::localmarket {

std::string EmbedWebIni::text(const std::optional<std::string>& apiBase) {
    // The futures' night session, 17:15 to 03:00.
    std::string ini = "[AFHT]\r\nBEGIN=1715\r\nEND=300\r\n";
    if (apiBase) {
        const std::string f10 = *apiBase + std::string(WebPages::kF10Path);
        ini += "[MULTIITMES]\r\nIPO_URL=" + *apiBase + std::string(IpoListsDesk::kIpoPagePath) + "\r\n";
        ini += "[F10URL]\r\nF10Url_AB=" + f10 + "\r\nF10Url_HK=" + f10 + "\r\nF10Url_US=" + f10 + "\r\n";
    }
    return ini;
}

bool EmbedWebIni::write(const std::filesystem::path& root, const std::string& apiBase, std::string* error) {
    const std::string ini = text(apiBase);
    return DataRootWriter::put(root / kFileName, Bytes(ini.begin(), ini.end()), error);
}

}  // namespace kq::localmarket
