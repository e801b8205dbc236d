/*
 * Takes the placing result of one stock out of "data" as texts, forgetting the previous reply
 * first.
 */
#include "features/ipo/core/ResponsePlacingResult.h"

#include "features/ipo/core/IpoJsonFields.h"

namespace kq {

void ResponsePlacingResult::reinit() {
    Response::reinit();
    m_name.reset();
    m_lotSize.reset();
    m_lotWinningRate.reset();
}

void ResponsePlacingResult::initWithDic(const nlohmann::json& dic) {
    reinit();
    Response::initWithDic(dic);
    const auto* data = IpoJsonFields::find(dic, kKeyData);
    // Without "data" the fields stay as reinit() left them, so an old result is never shown as
    // new.
    if (!data) return;
    m_name = IpoJsonFields::text(*data, "name");
    m_lotSize = IpoJsonFields::text(*data, "lot");
    m_lotWinningRate = IpoJsonFields::text(*data, "rate");
}

}  // namespace kq
