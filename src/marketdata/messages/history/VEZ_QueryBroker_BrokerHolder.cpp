/*
 * Gives a broker-holding row its display texts, decoded from the raw bytes of its record. The
 * row's type decides which code field the name comes from, and the interface language decides how
 * a broker's name is turned out. The result is kept in the object, so later reads skip the
 * lookups.
 */
#include "marketdata/messages/history/VEZ_QueryBroker_BrokerHolder.h"

#include "foundation/AppSetting.h"
#include "foundation/OBCConvertor.h"
#include "marketdata/messages/history/KQReferenceNames.h"
#include "platform/ByteReader.h"

#include <spdlog/fmt/fmt.h>

namespace kq {
namespace {

// The holders the screens make for their sums use this type; theirs are named by code.
constexpr int16_t kNamedByCodeType = 5;

// The field's own size is the width read, so one helper serves both the 11-byte and the 12-byte
// code.
std::optional<std::string> fieldText(ByteView field, TextEncoding encoding) {
    ByteReader reader(field);
    return reader.readOptionalFixedText(field.size(), encoding);
}

}  // namespace

std::string VEZ_QueryBroker_BrokerHolder::ItemCode() const {
    return fieldText(m_holder.ItemCode, TextEncoding::GB18030).value_or(std::string());
}

std::string VEZ_QueryBroker_BrokerHolder::nameOF() const {
    // Tested first so that a kept name costs no access to the shared settings or tables. A name
    // set to an empty string counts as kept too.
    if (m_nameOF) {
        return *m_nameOF;
    }
    const auto names = KQReferenceNames::installed();
    return nameOF(AppSetting::defaultSetting().lang(), OBCConvertor::getInstance(), names.get());
}

std::string VEZ_QueryBroker_BrokerHolder::nameOF(uint64_t lang, const OBCConvertor& convertor,
                                                 const KQReferenceNames* names) const {
    if (!m_nameOF) {
        // The language counts only while the name is being made: a row first read in one language
        // keeps that name after a switch.
        m_nameOF = makeName(lang, convertor, names);
    }
    return m_nameOF.value_or(std::string());
}

std::optional<std::string> VEZ_QueryBroker_BrokerHolder::makeName(uint64_t lang,
                                                                  const OBCConvertor& convertor,
                                                                  const KQReferenceNames* names) const {
    if (m_type == kBrokerItemsType) {
        const std::string code = ItemCode();
        // Absent rather than empty, so that nothing is kept and a later read can succeed once the
        // names are there.
        if (!names || code.empty()) {
            return std::nullopt;
        }
        return names->stockNameOfCode(code);
    }
    auto name = fieldText(m_holder.BrokerCode, TextEncoding::UTF8);
    if (!name) {
        return std::nullopt;
    }
    if (lang == AppSetting::kLangTraditionalChinese) {
        return convertor.s2t(*name);
    }
    // Without a table or an English entry, control falls through to the name as the record holds
    // it.
    if (lang == AppSetting::kLangEnglish && names) {
        if (auto english = names->brokerEnNameOfCnName(*name)) {
            return english;
        }
    }
    return name;
}

std::string VEZ_QueryBroker_BrokerHolder::name() const {
    return m_type == kNamedByCodeType ? ItemCode() : nameOF();
}

std::string VEZ_QueryBroker_BrokerHolder::description() const {
    return fmt::format("{} {} {} hold {} {}% day {} {}% week {} {}% month {} {}%", m_type,
                       m_holder.dwPublishDate, ItemCode(), m_holder.fHoldShare, m_holder.fHoldPer,
                       m_holder.dayQty, m_holder.dayPer, m_holder.weekQty, m_holder.weekPer,
                       m_holder.monthQty, m_holder.monthPer);
}

}  // namespace kq
