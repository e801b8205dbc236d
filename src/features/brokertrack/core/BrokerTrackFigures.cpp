#include "features/brokertrack/core/BrokerTrackCell.h"

#include "marketdata/model/records/ReportBase.h"

namespace kq {

std::string BrokerTrackFigures::figure(double value) {
    return value == 0 ? std::string("0") : ReportBase::ZXG_alloc_bigFloatPrecision_2(value);
}

std::string BrokerTrackFigures::sumFigure(double value) {
    return value == 0 ? std::string() : ReportBase::ZXG_alloc_bigFloatPrecision_2(value);
}

}  // namespace kq
