#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kq {

// An older page of the full-day tick table kept as parallel columns, row i being element i of every list.
// Only the time list bounds the rows: a shorter list counts as absent past its end. No screen fills one;
// rowOf() gives what a full-day cell shows of a row.
class AllTickDataModel {
public:
    // What a cell shows of one row: blank texts where the model has nothing.
    struct Row {
        std::string time;
        std::string price;
        std::string volume;
        std::string turnover;
        // The price and the previous close the price colour compares.
        float priceValue = 0;
        float preClosePrice = 0;
    };

    float preClosePrice() const { return m_preClosePrice; }
    void setPreClosePrice(float value) { m_preClosePrice = value; }
    std::vector<std::string>& timeArray() { return m_timeArray; }
    void setTimeArray(std::vector<std::string> value) { m_timeArray = std::move(value); }
    // The trade-type characters.
    std::vector<char>& typeArray() { return m_typeArray; }
    void setTypeArray(std::vector<char> value) { m_typeArray = std::move(value); }
    std::vector<float>& priceArray() { return m_priceArray; }
    void setPriceArray(std::vector<float> value) { m_priceArray = std::move(value); }
    std::vector<std::string>& volumeArray() { return m_volumeArray; }
    void setVolumeArray(std::vector<std::string> value) { m_volumeArray = std::move(value); }
    std::vector<std::string>& EArray() { return m_EArray; }
    void setEArray(std::vector<std::string> value) { m_EArray = std::move(value); }
    // Read by no display.
    std::vector<int16_t>& inOutFlagArray() { return m_inOutFlagArray; }
    void setInOutFlagArray(std::vector<int16_t> value) { m_inOutFlagArray = std::move(value); }

    // Row `indexText` (its integer value; a text that is not a number reads as row 0) with prices written for
    // `stockCode`; nothing for a missing model or a row outside the time list, and the cell stays as it was.
    static std::optional<Row> rowOf(const AllTickDataModel* model, const std::string& indexText,
                                    const std::string& stockCode);

private:
    float m_preClosePrice = 0;
    std::vector<std::string> m_timeArray;
    std::vector<char> m_typeArray;
    std::vector<float> m_priceArray;
    std::vector<std::string> m_volumeArray;
    std::vector<std::string> m_EArray;
    std::vector<int16_t> m_inOutFlagArray;
};

}  // namespace kq
