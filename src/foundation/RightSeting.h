#pragma once

#include "platform/KeyedCoding.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class Rightdangwei;
class noticRemid;

// The detail page's card settings: which optional cards are shown, the card order of each family of
// securities and the depth choice. One record per user, kept in the per-user preferences under
// "individualRightSetting"; whoever changes it stores it there and saves the preferences.
//
// A record made by create() holds every card shown, seven empty orders and fresh sub-records. A decoded
// record starts blank instead: a flag whose key is missing reads false, a missing order or sub-record stays
// absent, so an archive from before a card existed keeps that card hidden. Main thread only.
class RightSeting : public KeyedCoding {
public:
    using CardIds = std::vector<std::string>;
    using Order = std::optional<CardIds>;

    // The blank record a decoder fills.
    RightSeting() = default;
    // The record of a user who never changed a setting.
    static std::shared_ptr<RightSeting> create();

    const std::shared_ptr<noticRemid>& noticremid() const { return m_noticremid; }
    void setNoticremid(std::shared_ptr<noticRemid> value) { m_noticremid = std::move(value); }
    const std::shared_ptr<Rightdangwei>& rightdangwei() const { return m_rightdangwei; }
    void setRightdangwei(std::shared_ptr<Rightdangwei> value) { m_rightdangwei = std::move(value); }

    bool min() const { return m_min; }
    void setMin(bool value) { m_min = value; }
    bool dang() const { return m_dang; }
    void setDang(bool value) { m_dang = value; }
    bool detail() const { return m_detail; }
    void setDetail(bool value) { m_detail = value; }
    bool liuxiang() const { return m_liuxiang; }
    void setLiuxiang(bool value) { m_liuxiang = value; }
    bool fenbu() const { return m_fenbu; }
    void setFenbu(bool value) { m_fenbu = value; }
    bool contribution() const { return m_contribution; }
    void setContribution(bool value) { m_contribution = value; }
    bool relatedShares() const { return m_relatedShares; }
    void setRelatedShares(bool value) { m_relatedShares = value; }
    bool relevantAuthorityCard() const { return m_relevantAuthorityCard; }
    void setRelevantAuthorityCard(bool value) { m_relevantAuthorityCard = value; }

    const Order& sort() const { return m_sort; }
    void setSort(Order value) { m_sort = std::move(value); }
    const Order& sort_BMP() const { return m_sort_BMP; }
    void setSort_BMP(Order value) { m_sort_BMP = std::move(value); }
    const Order& sort_index() const { return m_sort_index; }
    void setSort_index(Order value) { m_sort_index = std::move(value); }
    const Order& sort_indexHSI() const { return m_sort_indexHSI; }
    void setSort_indexHSI(Order value) { m_sort_indexHSI = std::move(value); }
    const Order& sort_indexGF() const { return m_sort_indexGF; }
    void setSort_indexGF(Order value) { m_sort_indexGF = std::move(value); }
    const Order& sort_niuXiong() const { return m_sort_niuXiong; }
    void setSort_niuXiong(Order value) { m_sort_niuXiong = std::move(value); }
    const Order& sort_woLun() const { return m_sort_woLun; }
    void setSort_woLun(Order value) { m_sort_woLun = std::move(value); }

    std::string classNameForCoder() const override { return "RightSeting"; }
    void encodeWithCoder(KeyedArchiver& coder) const override;
    bool initWithCoder(const KeyedUnarchiver& coder) override;

private:
    std::shared_ptr<noticRemid> m_noticremid;
    std::shared_ptr<Rightdangwei> m_rightdangwei;
    bool m_min = false;
    bool m_dang = false;
    bool m_detail = false;
    bool m_liuxiang = false;
    bool m_fenbu = false;
    bool m_contribution = false;
    bool m_relatedShares = false;
    bool m_relevantAuthorityCard = false;
    Order m_sort;
    Order m_sort_BMP;
    Order m_sort_index;
    Order m_sort_indexHSI;
    Order m_sort_indexGF;
    Order m_sort_niuXiong;
    Order m_sort_woLun;
};

}  // namespace kq
