#pragma once

#include "marketdata/model/records/tagREC_TurnoverInfo.h"

#include <memory>
#include <string>

namespace kq {

class SnapShotInternet;
class VQWarrantInfo;

// One row of the warrant page's tables: the underlying's single row in the quote header, or one warrant or
// CBBC of the underlying's list. It holds what the page fills in and formats three of its figures; the
// table columns read the rest from the snapshot and the analytics. Main thread.
class VQWarrantTableViewModel {
public:
    static std::shared_ptr<VQWarrantTableViewModel> objectWithStockCode(std::string stockCode);
    explicit VQWarrantTableViewModel(std::string stockCode) : m_stockCode(std::move(stockCode)) {}

    // The same security: equal codes.
    bool isEqualTo(const VQWarrantTableViewModel* other) const;

    const std::string& stockCode() const { return m_stockCode; }
    void setStockCode(std::string value) { m_stockCode = std::move(value); }
    const std::shared_ptr<VQWarrantInfo>& warrantInfo() const { return m_warrantInfo; }
    void setWarrantInfo(std::shared_ptr<VQWarrantInfo> value) { m_warrantInfo = std::move(value); }
    const std::shared_ptr<SnapShotInternet>& snapShot() const { return m_snapShot; }
    void setSnapShot(std::shared_ptr<SnapShotInternet> value) { m_snapShot = std::move(value); }
    tagREC_TurnoverInfo* turnoverInfo() { return &m_turnoverInfo; }
    const tagREC_TurnoverInfo* turnoverInfo() const { return &m_turnoverInfo; }

    // Historical volatility of the underlying, per cent.
    float fHisVolitity() const { return m_fHisVolitity; }
    void setFHisVolitity(float value) { m_fHisVolitity = value; }
    // Outstanding quantity, millions of units, and as a percentage of the issue.
    float fJHLBWF() const { return m_fJHLBWF; }
    void setFJHLBWF(float value) { m_fJHLBWF = value; }
    float fJHBFB() const { return m_fJHBFB; }
    void setFJHBFB(float value) { m_fJHBFB = value; }

    std::string strHisVolitity() const;
    std::string strJHLBWF() const;
    std::string strJHBFB() const;

private:
    std::string m_stockCode;
    std::shared_ptr<VQWarrantInfo> m_warrantInfo;
    std::shared_ptr<SnapShotInternet> m_snapShot;
    tagREC_TurnoverInfo m_turnoverInfo;
    float m_fHisVolitity = 0;
    float m_fJHLBWF = 0;
    float m_fJHBFB = 0;
};

}  // namespace kq
