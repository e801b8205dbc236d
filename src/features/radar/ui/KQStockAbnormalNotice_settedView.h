#pragma once

#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;

namespace kq {

class KQLeiDaSetting;
class KQRadarManager;
class NSBackgroundTextField;
class XQButton;

// The radar settings' basic page: the security kinds watched and the tone rule, the tones given so far, a
// sound test, and "确定"/"取消". The kinds and the number are stored on "确定"; the sound check box stores
// the sound choice and the number at once. Changes reach the running engine without restarting it.
class KQStockAbnormalNotice_settedView : public QWidget {
public:
    explicit KQStockAbnormalNotice_settedView(std::shared_ptr<KQRadarManager> engine,
                                              QWidget* parent = nullptr);

    // Loads the controls from the stored record and applies it to the engine.
    void showData();
    // Applies the record's kinds and tone rule to the engine; nothing while its "基本" is off.
    void setLeidaSetted(const KQLeiDaSetting& record);

    void sureButtonAction();
    void canelButtonAction();
    void sytsButtonAction();
    void sycsButtonAction();

    QCheckBox* stockButton() const { return m_stockButton; }
    QCheckBox* qiHuoButton() const { return m_qiHuoButton; }
    QCheckBox* sytsButton() const { return m_sytsButton; }
    NSBackgroundTextField* numberOfBiField() const { return m_numberOfBiField; }
    QLabel* hadTishiTimeField() const { return m_hadTishiTimeField; }
    XQButton* sycsButton() const { return m_sycsButton; }
    XQButton* sureButton() const { return m_sureButton; }
    XQButton* canelButton() const { return m_canelButton; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCheckBox* newButtonWithTitle(const char* title);
    int32_t numberOfBi() const;
    void layoutPage();

    std::shared_ptr<KQRadarManager> m_engine;
    QLabel* m_jcfwField = nullptr;
    QCheckBox* m_jibenButton = nullptr;
    QCheckBox* m_stockButton = nullptr;
    QCheckBox* m_qiHuoButton = nullptr;
    QCheckBox* m_bankuaiButton = nullptr;
    QCheckBox* m_zdqdButton = nullptr;
    QCheckBox* m_sytsButton = nullptr;
    NSBackgroundTextField* m_numberOfBiField = nullptr;
    QLabel* m_hadTishiTimeField = nullptr;
    XQButton* m_sycsButton = nullptr;
    XQButton* m_sureButton = nullptr;
    XQButton* m_canelButton = nullptr;
};

}  // namespace kq
