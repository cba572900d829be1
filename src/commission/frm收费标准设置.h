#pragma once
// The fee standards of one contract ("收费设置"): for each fee item its fee periods
// with their totals and the period editor (dates, charging method, amounts, terms),
// with three panels of their own: the receivables of the chosen period, its
// commission standard and the base-rent tiers a new period can copy. The screen keeps
// the periods it listed, one per list row. Opened by the contract screen with the
// contract number; one screen serves every contract and re-reads the contract's state
// whenever it is handed another one.
#include <QList>
#include <QRect>
#include <QWidget>

#include "contracts/feeperiods.h"

class FeeItemChoice;
class FeePeriodList;
class FeePeriodPanel;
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

    // The fee item chosen (Combo3, Combo4).
    FeeItemChoice* itemChoice() const { return m_itemChoice; }
    // Chooses a fee item (Combo3) by its code: lists its periods and loads the current one.
    void chooseItem(const QString& code);
    void listPeriods();
    // The periods listed (MSFlexGrid1) with their totals (Text6, Label3).
    FeePeriodList* periodList() const { return m_periods; }
    // Loads the period of a list row into the editor and lists its receivables.
    void loadPeriod(int row);
    bool addingPeriod() const; // the editor holds a new period ("取消新增时段")

    // The period commands.
    void toggleNewPeriod();     // Command1
    void savePeriodClicked();   // Command4
    void deletePeriodClicked(); // Command2

    // The receivables of the chosen period (their panel's handlers).
    void listReceivables();
    void receivableClicked(int row, int column); // a click on MSFlexGrid2
    void editorEnter();                          // Enter in Text7

    // The commission standard of the chosen period (its panel's handlers).
    void openCommission();        // Command26
    void chooseMode();            // Combo5
    void saveCommissionClicked(); // Command19

    // The base-rent tiers of the contract.
    void openTiers(); // Command23
    void copyTier();  // Command24

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QWidget* buildTop();
    QWidget* buildPeriods();
    void wire();

    void clearEditor();
    // The 365/12 rule while its box is ticked: the fixed amount from the unit price.
    void applyAreaRule();
    void showPeriodAmount(qint64 periodId);
    void showPeriodFigures(const QString& amount, const QString& count);
    contracts::PeriodInput editorInput() const;
    void enableLocked(QWidget* w, bool on);
    QRect commissionArea() const;
    void commissionSaved(const QString& code, const QString& name);

    QString m_contractNo;
    bool m_settled = false;
    bool m_addingPeriod = false; // a new period being entered: m_newPeriod cancels it, with its caption

    // Top
    QLabel* m_summary = nullptr;      // Label2(0)
    QLabel* m_contract = nullptr;     // Text2
    FeeItemChoice* m_itemChoice = nullptr; // Combo3, Combo4
    QLabel* m_periodAmount = nullptr; // Label6(0)
    QLabel* m_periodCount = nullptr;  // Label6(1)
    QPushButton* m_close = nullptr;   // Command15

    // Periods and editor
    QGroupBox* m_periodFrame = nullptr;      // Frame1
    FeePeriodList* m_periods = nullptr;      // MSFlexGrid1, Text6, Label3
    FeePeriodPanel* m_periodEditor = nullptr; // Frame2(0)
    QPushButton* m_openCommission = nullptr; // Command26
    QPushButton* m_openTiers = nullptr;      // Command23
    QPushButton* m_save = nullptr;           // Command4
    QPushButton* m_delete = nullptr;         // Command2
    QPushButton* m_newPeriod = nullptr;      // Command1

    // The panels
    PeriodReceivablesPanel* m_receivables = nullptr;  // Frame4
    PeriodCommissionPanel* m_commissionPanel = nullptr; // Picture4
    RentTierPanel* m_tierPanel = nullptr;               // Picture9
};
