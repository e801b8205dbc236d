#pragma once

#include <QWidget>

#include <string>

class QVariantAnimation;

namespace kq {

// The mini window's quote strip: the security's name and code over its last price, change and change
// percent in the rise and fall colours. A new security slides in from below. Main thread only.
class KQMiniQuoteStrip : public QWidget {
public:
    static constexpr int kSlideMilliseconds = 300;

    explicit KQMiniQuoteStrip(QWidget* parent = nullptr);
    ~KQMiniQuoteStrip() override;

    const std::string& stockCode() const { return m_stockCode; }
    // Shows the figures at once; a code equal to the one shown is ignored.
    void onItemChangeWithStockCode(const std::string& code, float price, float zde, float zdf, bool animation);
    // The vertical offset of the content while it slides in (0 at rest).
    int slideOffset() const { return m_offset; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string m_stockCode;
    QString m_name;
    QString m_code;
    float m_price = 0;
    float m_zde = 0;
    float m_zdf = 0;
    int m_offset = 0;
    QVariantAnimation* m_slide = nullptr;
};

}  // namespace kq
