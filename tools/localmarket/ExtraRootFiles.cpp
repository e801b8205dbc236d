#include "localmarket/ExtraRootFiles.h"

#include "localmarket/DataRootWriter.h"
#include "platform/TextCodec.h"

#include <iterator>
#include <string>

namespace kq::localmarket {

namespace {

Bytes encoded(std::string_view text, TextEncoding encoding) {
    return TextCodec::encode(text, encoding).value_or(Bytes{});
}

}  // namespace

Bytes ExtraRootFiles::greyMarketShortNames() {
    // The same brokers as the broker-number file, under the same numbers.
    static constexpr const char* kNames[][3] = {
        {"HUAXIN SECURITIES", "華信證券", "華信"},  {"ZHONGHAI SECURITIES", "中海證券", "中海"},
        {"XINTAI SECURITIES", "新泰證券", "新泰"},  {"DONGFENG SECURITIES", "東豐證券", "東豐"},
        {"JINHONG SECURITIES", "金鴻證券", "金鴻"}, {"ANKANG SECURITIES", "安康證券", "安康"},
    };
    std::string text;
    for (int i = 0; i < DataRootWriter::kBrokerCount; ++i) {
        const auto& name = kNames[i % std::size(kNames)];
        const std::string suffix = i < static_cast<int>(std::size(kNames)) ? "" : std::to_string(i);
        text += std::to_string(DataRootWriter::brokerNumber(i)) + "," + name[0] + suffix + "," + name[1] +
                suffix + "," + name[2] + suffix + "\r\n";
    }
    return encoded(text, TextEncoding::Big5HKSCS);
}

Bytes ExtraRootFiles::usSectorArchive(const SecurityUniverse& universe) {
    std::string names;
    for (size_t i = 0; i < universe.sectors().size(); ++i) {
        const auto& sector = universe.sectors()[i];
        for (const auto& security : universe.securities()) {
            if (security.sector == i && security.exchange == SecurityUniverse::Exchange::US) {
                names += "[" + sector.id + "]\r\nGB=" + sector.nameHans + "\r\nEn=" + sector.nameEn + "\r\n";
                break;
            }
        }
    }
    if (names.empty()) {
        names = "; no US sectors\r\n";
    }
    return DataRootWriter::zip("USGroup/" + std::string(kUSSectorFolder) + "/block.ini",
                               encoded(names, TextEncoding::GB18030));
}

}  // namespace kq::localmarket
