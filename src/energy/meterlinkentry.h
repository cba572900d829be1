#pragma once
// "表具初始数据设置" (Frame1): the entry area of the link screen, the chosen meter's link
// as stored or as typed: the meter, its attribute (picked from the kind's attributes
// dropped under the box, which the attribute screen edits), the start readings and
// month, the fee item and method, the fixed price and subsidy, the surcharge, the
// multiplier, the end date and the remark. It shows a meter's stored link, hands the
// boxes' texts over for reading and points at the box a refusal names.
#include <QGroupBox>
#include <functional>

#include "energy/meterlinks.h"

class CodedCombo;
class Db;
class DateBox;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace energy {

class MeterLinkEntry : public QGroupBox {
    Q_OBJECT

public:
    explicit MeterLinkEntry(QWidget* screen);

    // The kind chosen on the screen, whose attributes the list offers.
    std::function<QString()> kindName;

    // The current fee items of the daily and collected-for-others categories, by code,
    // offered as the fee item and as the surcharge item.
    void loadFeeItems(Db& db);
    // The attributes of `kind` in the attribute list.
    void listAttributesOf(const QString& kind);
    // Every box empty, the multiplier 1, nothing ticked or chosen, no attribute.
    void clear();
    // Shows the stored link of `meter` of `kind` (nothing when the meter is not found).
    void showMeter(const QString& kind, const QString& meter);
    // The boxes as typed.
    LinkPanel typed() const;
    // After a refusal: the focus on the box it names (the multiplier is set back to 1 instead).
    void pointAt(LinkBox box);
    // The number of the attribute Text3 shows; empty when none.
    QString attributeNumber() const { return m_attribute; }
    // Whether Text3 shows no attribute (nothing, or only blanks).
    bool attributeBlank() const;
    void hideAttributeList();

    void editAttributesClicked();  // Command13
    void attributePicked(int row); // List1

private:
    QPlainTextEdit* remarkBox = nullptr;
    DateBox* endDateBox = nullptr;

    QLineEdit* m_meterBox = nullptr;     // Text4: meter
    QLineEdit* m_attributeBox = nullptr; // Text3: attribute
    // 0 初始抄见数 平时, 1 起始年月, 2 固定单价, 3 固定补贴额, 4 附加费费率, 5 倍率, 6 终止日期
    // (endDateBox's edit), 7 the remark (hidden: Text1_7 sits in remarkBox), 8 谷时
    QLineEdit* m_linkFields[9] = {}; // Text1: the link entry fields, by the index above
    CodedCombo* m_feeItemBox = nullptr;       // Combo3: fee item
    QComboBox* m_methodBox = nullptr;         // Combo4: method
    CodedCombo* m_surchargeItemBox = nullptr; // Combo5: surcharge item
    QCheckBox* m_fixedSubsidy = nullptr;      // Check1: "固定补贴"
    QCheckBox* m_takesSurcharge = nullptr;    // Check2: "收取附加费"
    QCheckBox* m_apportioned = nullptr;       // Check3: "分摊"
    QListWidget* m_attributeList = nullptr;   // List1: the kind's attributes, dropped under Text3
    QPushButton* m_attributeDrop = nullptr;   // Command12: "▼": shows or hides the attribute list
    QPushButton* m_editAttributes = nullptr;  // Command13: "编辑属性": the attribute screen, then the list again

    QString m_attribute;
};

} // namespace energy
