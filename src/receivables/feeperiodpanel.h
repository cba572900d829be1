#pragma once
// The panel of one fee period ("Frame2(0)"): its dates, the charging method (a fixed
// price or by quantity) with its amounts, and the billing terms. The fee standards
// screen edits a period in it; the browser shows one read only, with plain texts where
// the editor has date boxes and drop-down lists. The panel fills itself from a period
// record and reads the typed values back; the screen keeps the commands around it.
#include <QList>
#include <QWidget>
#include <functional>
#include <utility>

#include "contracts/feeperiods.h"

class CodedCombo;
class DateBox;
class NumberBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QRadioButton;

class FeePeriodPanel : public QWidget {
public:
    enum Mode { Editable, ReadOnly };
    explicit FeePeriodPanel(Mode mode, QWidget* parent = nullptr);

    bool isReadOnly() const { return m_readOnly; }

    // The fee items a surcharge can name (Combo2), "无" first; read only, the entry a
    // stored code names is shown, "无" when no item has it.
    void setSurchargeItems(const QList<std::pair<QString, QString>>& items);

    // Blanks the boxes; the method switches keep their state.
    void clear();
    // Fills the boxes from a stored period.
    void showPeriod(const contracts::PeriodInput& in);
    // The typed period (the contract and fee item are the screen's to add).
    contracts::PeriodInput input() const;
    // A fixed-price period taken from a base-rent tier.
    void showTier(const QDate& start, const QDate& end, const QString& amount, const QString& unitPrice, const QString& remark);
    // True while showPeriod or clear fills the boxes (the screen's own handlers wait).
    bool loading() const { return m_loading; }

    // The rows of the method frame the screen adds its buttons to.
    QHBoxLayout* datesRow() const { return m_datesRow; }
    QHBoxLayout* methodRow() const { return m_methodRow; }

    // The dates as shown.
    QString startText() const;
    QString endText() const;

    // The editor's own work on its boxes (the read-only panel ignores them).
    // A unit price typed into Text8 by the user (not one filled by showPeriod or showTier).
    std::function<void()> onAreaPriceEdited;
    // The 365/12 rule while its box (Check4) is ticked: the fixed amount from the typed
    // unit price and the lease area, at `places`; the area is asked for only then.
    void applyAreaRule(const std::function<Decimal()>& leaseArea, int places);
    // While on (a new period), a start date chosen or typed sets the notice start month.
    void setNoticeMonthFollowsStart(bool on) { m_noticeMonthFollowsStart = on; }
    void focusStart();
    // The amount a zero-amount question is about: the unit price or the fixed amount.
    void focusAmount(bool usageBased);
    // The rent-free months and days as the check tidied them.
    void showRentFree(const QString& months, const QString& days);

private:
    void build();
    void applySwitches();
    void showReadOnly(const contracts::PeriodInput& in);
    void showEditable(const contracts::PeriodInput& in);

    bool m_readOnly = false;
    bool m_loading = false;
    bool m_noticeMonthFollowsStart = false;
    int m_termCount = 0;
    QHBoxLayout* m_datesRow = nullptr;
    QHBoxLayout* m_methodRow = nullptr;

    // Dates: date boxes in the editor, plain texts read only.
    DateBox* m_startBox = nullptr;         // Text4(0)
    DateBox* m_endBox = nullptr;           // Text4(1)
    QLineEdit* m_startText = nullptr;      // Text4(0)
    QLineEdit* m_endText = nullptr;        // Text4(1)
    QRadioButton* m_fixed = nullptr;       // Option1(0)
    QRadioButton* m_usage = nullptr;       // Option1(1)
    // Fixed price
    QGroupBox* m_fixedFrame = nullptr;     // Frame2(2)
    NumberBox* m_fixedAmount = nullptr;    // Text1(0)
    NumberBox* m_areaPrice = nullptr;      // Text8 (editor only)
    QCheckBox* m_areaRule = nullptr;       // Check4 (editor only)
    QCheckBox* m_byDay = nullptr;          // Check2
    QLineEdit* m_fixedRemark = nullptr;    // Text1(1)
    // By quantity
    QGroupBox* m_usageFrame = nullptr;     // Frame2(1)
    QRadioButton* m_meter = nullptr;       // Option2
    QRadioButton* m_area = nullptr;        // Option3
    QRadioButton* m_quantity = nullptr;    // Option4
    QCheckBox* m_quantityIsDays = nullptr; // Check1
    NumberBox* m_unitPrice = nullptr;      // Text3(0)
    QComboBox* m_unit = nullptr;           // Combo1 (editor)
    QLineEdit* m_unitText = nullptr;       // Combo1 (read only)
    QLineEdit* m_usageRemark = nullptr;    // Text3(1)
    CodedCombo* m_surcharge = nullptr;     // Combo2 (editor)
    QLineEdit* m_surchargeText = nullptr;  // Combo2 (read only)
    QList<std::pair<QString, QString>> m_surchargeItems; // what the read-only Combo2 can show
    NumberBox* m_surchargeRate = nullptr;  // Text3(2)
    // Terms: eight in the editor, the five the browser shows read only.
    QLineEdit* m_terms[8] = {};            // Text5(0) … Text5(7)
    QLabel* m_rentFreeLabel = nullptr;     // labSetup(5)
    QCheckBox* m_firstMonth = nullptr;     // Check3 (editor only)
    QCheckBox* m_annual = nullptr;         // Check7 (editor only)
};
