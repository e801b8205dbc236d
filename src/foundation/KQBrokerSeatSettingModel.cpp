#include "foundation/KQBrokerSeatSettingModel.h"

#include "foundation/AppSetting.h"
#include "foundation/OBCConvertor.h"
#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"

#include <spdlog/fmt/fmt.h>

namespace kq {
namespace {

constexpr uint64_t kLangTraditional = 2;
constexpr uint64_t kLangSimplified = 1;

}  // namespace

const std::optional<std::string>& KQBrokerSeatSettingModel::prepareBrokerName() const {
    return prepareBrokerName(AppSetting::defaultSetting().lang());
}

const std::optional<std::string>& KQBrokerSeatSettingModel::prepareBrokerName(uint64_t lang) const {
    if (!m_prepareBrokerName) {
        const auto& convertor = OBCConvertor::getInstance();
        const std::string name = m_brokerName.value_or(std::string());
        if (lang == kLangTraditional) {
            m_prepareBrokerName = convertor.t2s(name);
        } else if (lang == kLangSimplified) {
            m_prepareBrokerName = convertor.s2t(name);
        }
    }
    return m_prepareBrokerName;
}

std::string KQBrokerSeatSettingModel::strAKeyToTrack() const {
    return fmt::format("{:04d}", m_brokerSeatNo);
}

void KQBrokerSeatSettingModel::encodeWithCoder(KeyedArchiver& coder) const {
    // An absent name is written as the empty one it decodes as, so that a reloaded list writes the same
    // bytes.
    coder.encodeString(m_brokerName.value_or(std::string()), kKeyBrokerName);
    coder.encodeInt32(m_brokerSeatNo, kKeyBrokerSeatNo);
    coder.encodeInt32(m_type, kKeyType);
}

bool KQBrokerSeatSettingModel::initWithCoder(const KeyedUnarchiver& coder) {
    return initWithCoder(coder, AppSetting::defaultSetting().lang());
}

bool KQBrokerSeatSettingModel::initWithCoder(const KeyedUnarchiver& coder, uint64_t lang) {
    const auto& convertor = OBCConvertor::getInstance();
    const std::string stored = coder.decodeString(kKeyBrokerName).value_or(std::string());
    m_brokerName = lang == kLangTraditional ? convertor.s2t(stored) : convertor.t2s(stored);
    m_brokerSeatNo = coder.decodeInt32(kKeyBrokerSeatNo);
    m_type = static_cast<int16_t>(coder.decodeInt32(kKeyType));
    return true;
}

}  // namespace kq
