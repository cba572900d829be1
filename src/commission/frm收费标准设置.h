#pragma once
// The fee standards of one contract ("收费设置"). The screen is made of parts, each
// with its own state and handlers: the fee item chosen (FeeItemChoice: Combo3, Combo4),
// the item's periods listed with their totals (FeePeriodList: MSFlexGrid1, Text6,
// Label3), the period being edited with its commands, figures, save and delete
// (FeePeriodEditor: Frame2(0), Command1, Command2, Command4, Label6), and three panels:
// the receivables of the chosen period (PeriodReceivablesPanel: Frame4), its commission
// standard (PeriodCommissionPanel: Picture4) and the base-rent tiers a new period can
// copy (RentTierPanel: Picture9). The screen keeps the contract, lays the parts out and
// wires them: an item chosen lists its periods, a period clicked is loaded into the
// editor and its receivables, a new period begun empties them. Opened by the contract
// screen with the contract number; one screen serves every contract and re-reads the
// contract's state whenever it is handed another one.
#include <QRect>
#include <QWidget>

class FeeItemChoice;
class FeePeriodEditor;
class FeePeriodList;
class PeriodCommissionPanel;
class PeriodReceivablesPanel;
class QGroupBox;
class QLabel;
class QPushButton;
class RentTierPanel;

class frm收费标准设置 : public QWidget {
public:
    explicit frm收费标准设置(QWidget* parent = nullptr);
    ~frm收费标准设置() override;

    // The screen that is open, nullptr when none (the contract screen reuses it).
    static frm收费标准设置* openInstance();

    // The contract the screen works on, as the opener hands it over: lists the fee
    // items that have periods and reads whether the contract is settled.
    void setContract(const QString& contractNo, const QString& description);
    QString contractNo() const { return m_contractNo; }
    bool settled() const { return m_settled; }

    // The period of the list's current row (0: none), and whether a new period is being
    // entered ("取消新增时段").
    qint64 currentPeriodId() const;
    bool addingPeriod() const;

    // Chooses a fee item (Combo3) by its code: lists its periods and loads the current one.
    void chooseItem(const QString& code);
    void listPeriods();
    // Loads the period of a list row into the editor and lists its receivables.
    void loadPeriod(int row);

    void toggleNewPeriod(); // Command1: a new period begun, or back to the current one
    void openCommission();  // Command26
    // The base-rent tiers of the contract.
    void openTiers(); // Command23
    void copyTier();  // Command24

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QWidget* buildTop();
    QWidget* buildPeriods();
    void wire();

    // Every box of the screen emptied: the period's own, the receivable cell editor, the
    // due-month boxes and the commission period's dates.
    void clearEditor();
    void periodSaved(const QString& itemCode);
    void periodDeleted();
    QRect commissionArea() const;
    void commissionSaved(const QString& code, const QString& name);

    QString m_contractNo;
    bool m_settled = false;

    // Top
    QLabel* m_summary = nullptr;    // Label2(0)
    QLabel* m_contract = nullptr;   // Text2
    QPushButton* m_close = nullptr; // Command15

    // The parts
    FeeItemChoice* m_itemChoice = nullptr;              // Combo3, Combo4
    QGroupBox* m_periodFrame = nullptr;                 // Frame1: the list over the editor
    FeePeriodList* m_periods = nullptr;                 // MSFlexGrid1, Text6, Label3
    FeePeriodEditor* m_editor = nullptr;                // Frame2(0), Command1, Command2, Command4, Command23, Command26, Label6
    PeriodReceivablesPanel* m_receivables = nullptr;    // Frame4
    PeriodCommissionPanel* m_commissionPanel = nullptr; // Picture4
    RentTierPanel* m_tierPanel = nullptr;               // Picture9
};
