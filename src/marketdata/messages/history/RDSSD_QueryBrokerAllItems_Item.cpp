#include "marketdata/messages/history/RDSSD_QueryBrokerAllItems_Item.h"

#include "foundation/AppSetting.h"
#include "foundation/OBCConvertor.h"
#include "marketdata/messages/history/KQReferenceNames.h"
#include "platform/ByteReader.h"

#include <spdlog/fmt/fmt.h>

namespace kq {

std::shared_ptr<RDSSD_QueryBrokerAllItems_Item> RDSSD_QueryBrokerAllItems_Item::objectWithItem(
    const tagBROKERSTRADESTATITEM& item) {
    auto object = std::make_shared<RDSSD_QueryBrokerAllItems_Item>();
    object->setItem(item);
    return object;
}

std::optional<tagBROKERSTRADESTATITEM> RDSSD_QueryBrokerAllItems_Item::recordWithData(ByteView bytes) {
    tagBROKERSTRADESTATITEM item;
    ByteReader reader(bytes);
    const ByteView name = reader.readView(item.BrokerCode.size());
    std::copy(name.begin(), name.end(), item.BrokerCode.begin());
    item.fBuy = reader.readFloat();
    item.fSell = reader.readFloat();
    if (reader.failed()) {
        return std::nullopt;
    }
    return item;
}

float RDSSD_QueryBrokerAllItems_Item::fNetBuy() const {
    const float net = m_item.fBuy - m_item.fSell;
    return net < 0 ? 0 : net;
}

float RDSSD_QueryBrokerAllItems_Item::fNetSell() const {
    const float net = m_item.fSell - m_item.fBuy;
    return net < 0 ? 0 : net;
}

float RDSSD_QueryBrokerAllItems_Item::fTotal() const {
    const float total = m_item.fBuy + m_item.fSell;
    return total < 0 ? 0 : total;
}

float RDSSD_QueryBrokerAllItems_Item::fNetBuyPer() const {
    const float total = m_item.fBuy + m_item.fSell;
    return total > 0 ? fNetBuy() / total : 0;
}

float RDSSD_QueryBrokerAllItems_Item::fNetSellPer() const {
    const float total = m_item.fBuy + m_item.fSell;
    return total > 0 ? fNetSell() / total : 0;
}

std::string RDSSD_QueryBrokerAllItems_Item::fNmabeOF() const {
    if (m_fNmabeOF) {
        return *m_fNmabeOF;
    }
    const auto names = KQReferenceNames::installed();
    return fNmabeOF(AppSetting::defaultSetting().lang(), OBCConvertor::getInstance(), names.get());
}

std::string RDSSD_QueryBrokerAllItems_Item::fNmabeOF(uint64_t lang, const OBCConvertor& convertor,
                                                     const KQReferenceNames* names) const {
    if (m_fNmabeOF) {
        return *m_fNmabeOF;
    }
    ByteReader reader(m_item.BrokerCode);
    std::string name =
        reader.readOptionalFixedText(m_item.BrokerCode.size(), TextEncoding::GB18030).value_or(std::string());
    if (lang == AppSetting::kLangTraditionalChinese) {
        name = convertor.s2t(name);
    } else if (lang == AppSetting::kLangEnglish && names && !name.empty()) {
        if (auto english = names->brokerEnNameOfCnName(name)) {
            name = std::move(*english);
        }
    }
    if (name.empty()) {
        name = std::string(kNoName);
    }
    m_fNmabeOF = name;
    return name;
}

std::string RDSSD_QueryBrokerAllItems_Item::description() const {
    ByteReader reader(m_item.BrokerCode);
    const auto name = reader.readOptionalFixedText(m_item.BrokerCode.size(), TextEncoding::GB18030);
    return fmt::format("{} buy {} sell {}", name.value_or(std::string()), m_item.fBuy, m_item.fSell);
}

}  // namespace kq
