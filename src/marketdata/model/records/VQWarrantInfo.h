#pragma once

#include <string>

namespace kq {

// The warrant and callable bull/bear analytics of one security. Every stock makes one on first use and hands
// it out; the quote report writes the outstanding percentage of a list row into it. The terms and the
// computations belong to the warrant screens, which extend the record.
class VQWarrantInfo {
public:
    // The analytics record; all zero when made.
    struct Record {
        // Outstanding percentage of the issue.
        float fOutofMarketPer = 0;
    };

    explicit VQWarrantInfo(std::string stockCode);
    VQWarrantInfo(const VQWarrantInfo&) = delete;
    VQWarrantInfo& operator=(const VQWarrantInfo&) = delete;

    const std::string& stockCode() const { return m_stockCode; }

    // The object's own record, written in place by its users.
    Record* getWarrantInfo() { return &m_record; }
    const Record* getWarrantInfo() const { return &m_record; }

private:
    std::string m_stockCode;
    Record m_record;
};

}  // namespace kq
