#pragma once

#include "features/recommend/core/StockInSubject.h"
#include "features/recommend/core/TagInSubject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {

// An investment subject as the lists show it: name, brief, view count, labels and constituent stocks. Text
// fields are absent for both a null and a missing key. Built on the background queue and only read once its
// reply has been handed over.
class SubjectInList {
public:
    using Stocks = std::vector<std::shared_ptr<StockInSubject>>;
    using Tags = std::vector<std::shared_ptr<TagInSubject>>;

    SubjectInList() = default;
    explicit SubjectInList(const nlohmann::json& dic) { initWithDictionary(dic); }
    virtual ~SubjectInList() = default;
    SubjectInList(const SubjectInList&) = default;
    SubjectInList& operator=(const SubjectInList&) = default;

    // Anything but an object gives a subject whose fields are all absent or 0. Elements of "stocks" and
    // "labels" that are not objects are skipped, and a value of either that is not an array is no list.
    void initWithDictionary(const nlohmann::json& dic);

    const std::optional<std::string>& m_serialno() const { return m_serialnoValue; }
    void setM_serialno(std::optional<std::string> value) { m_serialnoValue = std::move(value); }
    const std::optional<std::string>& m_name() const { return m_nameValue; }
    void setM_name(std::optional<std::string> value) { m_nameValue = std::move(value); }
    const std::optional<std::string>& m_desc() const { return m_descValue; }
    void setM_desc(std::optional<std::string> value) { m_descValue = std::move(value); }
    const std::optional<std::string>& m_type() const { return m_typeValue; }
    void setM_type(std::optional<std::string> value) { m_typeValue = std::move(value); }
    const std::optional<std::string>& m_cover() const { return m_coverValue; }
    void setM_cover(std::optional<std::string> value) { m_coverValue = std::move(value); }
    int32_t m_prior() const { return m_priorValue; }
    void setM_prior(int32_t value) { m_priorValue = value; }
    const std::optional<std::string>& m_ptime() const { return m_ptimeValue; }
    void setM_ptime(std::optional<std::string> value) { m_ptimeValue = std::move(value); }
    float m_hit() const { return m_hitValue; }
    void setM_hit(float value) { m_hitValue = value; }
    int32_t m_favor() const { return m_favorValue; }
    void setM_favor(int32_t value) { m_favorValue = value; }
    const Stocks& m_stocks() const { return m_stocksValue; }
    void setM_stocks(Stocks value) { m_stocksValue = std::move(value); }
    const Tags& m_tags() const { return m_tagsValue; }
    void setM_tags(Tags value) { m_tagsValue = std::move(value); }
    // The subject's "id": a number as its decimal text, a text kept as it was sent.
    const std::optional<std::string>& m_uid() const { return m_uidValue; }
    void setM_uid(std::optional<std::string> value) { m_uidValue = std::move(value); }
    int64_t m_stockCount() const { return m_stockCountValue; }
    void setM_stockCount(int64_t value) { m_stockCountValue = value; }
    int32_t m_topmost() const { return m_topmostValue; }
    void setM_topmost(int32_t value) { m_topmostValue = value; }

private:
    std::optional<std::string> m_serialnoValue;
    std::optional<std::string> m_nameValue;
    std::optional<std::string> m_descValue;
    std::optional<std::string> m_typeValue;
    std::optional<std::string> m_coverValue;
    int32_t m_priorValue = 0;
    std::optional<std::string> m_ptimeValue;
    float m_hitValue = 0;
    int32_t m_favorValue = 0;
    Stocks m_stocksValue;
    Tags m_tagsValue;
    std::optional<std::string> m_uidValue;
    int64_t m_stockCountValue = 0;
    int32_t m_topmostValue = 0;
};

// A single subject's detail: the same record, made from the one-subject reply.
class Subject : public SubjectInList {
public:
    using SubjectInList::SubjectInList;
};

}  // namespace kq
