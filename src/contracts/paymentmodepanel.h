#pragma once
// "合同支付方式": how often each fee item of a contract is paid. The upper frame edits
// one payment mode (fee item, months per payment, whether the month counts, start,
// end, remark); the list below holds the contract's modes. Typing the months suggests
// the end date from the lease end shown on the contract screen.
#include <QList>
#include <functional>

#include "common/overlaypanel.h"
#include "contracts/satellites.h"

class Grid;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace contracts {

class PaymentModePanel : public OverlayPanel {
    Q_OBJECT
public:
    explicit PaymentModePanel(QWidget* screen);

    // Reads the contract's fee items and payment modes; false (nothing shown) when the
    // contract is gone or the reading failed.
    bool load(qint64 contractId);
    // Blanks the boxes and closes.
    void clear();
    // The contract screen's lease end as its box shows it: the suggested end date is
    // reckoned from it.
    void setLeaseEnd(std::function<QString()> leaseEndText) { m_leaseEndText = std::move(leaseEndText); }

    void 支付方式列表(qint64 contractId);
    // A row of the list goes into the boxes.
    void modeClicked();   // Grid4
    void monthsChanged(); // Text5_Change
    // "新增" / "取消".
    void addClicked(); // Command31
    // "确定": adds (after "新增") or changes the selected row's mode.
    void confirmClicked(); // Command32
    // "删除", after a question.
    void deleteClicked(); // Command33

    // Members by role, the control name beside each.

private:
    // Controls by role, the control name beside each.
    QPlainTextEdit* remarkBox = nullptr;  // Text6 备 注, several lines
    QPushButton* confirmButton = nullptr; // Command32 确定
    QPushButton* deleteButton = nullptr;  // Command33 删除
    QComboBox* m_feeItem = nullptr;          // Combo2: the fee item
    QLineEdit* m_startDate = nullptr;        // Text3: the start date
    QLineEdit* m_endDate = nullptr;          // Text4: the end date
    QLineEdit* m_monthsPerPayment = nullptr; // Text5: the months per payment
    QCheckBox* m_includeThisMonth = nullptr; // Check3: 含本月
    QPushButton* m_addButton = nullptr;      // Command31: 新增 / 取消
    QPushButton* m_closeButton = nullptr;    // Command34: 关闭
    Grid* m_modeGrid = nullptr;              // Grid4: the contract's payment modes

    // A new payment mode row being entered ("新增" pressed; Command31 then cancels it), with its caption.
    void setAdding(bool on);
    bool m_adding = false;
    qint64 m_contract = 0;
    QList<PaymentMode> m_modes; // the modes listed, grid row r is m_modes[r - 1]
    std::function<QString()> m_leaseEndText;
    bool m_clearing = false;
};

} // namespace contracts
