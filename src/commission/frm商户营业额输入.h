#pragma once
// Merchants' turnover ("商户营业额提成处理"): the period's turnover records of the months
// so far in the grid, the month's turnover typed into its row with the commission
// computed at once, the save and the delete of records, and the commission
// receivables of the unsettled records under the processing right (the signed-in
// user's own, or an authoriser's account and password). The screen wires its panels:
// the receivable month (receivablemonthchoice.h), the fee period and mode chosen beside
// the contract list (periodchoicepanels.h) and shown (chosenperiodband.h), the grid's
// kept lines with their cell editor (turnoverlines.h), a row's standard
// (standardsviewpanel.h) and the authorisation (authorisationpanel.h).
#include <QList>
#include <QString>

#include "commission/commissionframe.h"
#include "commission/turnover.h"

class ChosenPeriodBand;
class GenerationAuthorisationPanel;
class OverlayPanel;
class ReceivableMonthChoice;
class TurnoverLines;
class TurnoverModesPanel;
class TurnoverPeriodsPanel;
class TurnoverStandardsPanel;

class frm商户营业额输入 : public CommissionFrame {
public:
    explicit frm商户营业额输入(QWidget* parent = nullptr);

    // The selected receivable month, "YYYYMM".
    QString 所选应收年月() const;
    // The chosen contract (List1's number).
    QString chosenContract() const;

    void monthChanged();                // Combo1, Combo2 (the month choice)
    void contractClicked();             // List1
    void contractDoubleClicked();       // List1
    void periodClicked();               // List2
    void confirmClicked();              // Command8
    void gridClicked(int row, int col); // MSFlexGrid1
    void saveClicked();                 // Command1
    void deleteClicked();               // Command4
    void generateClicked();             // Command5
    void runGeneration();               // Command3 (hidden)
    void closeStandards();              // Command9, Image1
    void closePeriodPanels();           // Image3

    QString 当前授权账号;

protected:
    void officeChosenHere(const QString& officeCode) override;
    void nodeClickHides() override;
    void listEntryClicked() override { contractClicked(); }

private:
    void 本年营业额列表();
    void computeCommission(int row, const QString& typed);
    void setPanesEnabled(bool on);
    QList<QWidget*> panes() const;
    // The kept lines as the save takes them.
    commission::turnover::TurnoverSave saveRequest() const;
    bool m_running = false;

    ReceivableMonthChoice* m_monthChoice = nullptr;               // Combo1, Combo2: receivable month
    ChosenPeriodBand* m_periodBand = nullptr;                     // Text5, Label8: the chosen period
    TurnoverLines* m_turnoverLines = nullptr;                     // MSFlexGrid1's kept lines, Text2: cell editor
    TurnoverPeriodsPanel* m_periodsPanel = nullptr;               // Picture9: fee periods
    TurnoverModesPanel* m_modesPanel = nullptr;                   // Picture10: modes
    TurnoverStandardsPanel* m_standardsPanel = nullptr;           // Picture6: standards
    GenerationAuthorisationPanel* m_authorisationPanel = nullptr; // Picture8: authorisation
    OverlayPanel* m_progressPanel = nullptr;                      // Picture7: progress
    QPushButton* m_saveButton = nullptr;                          // Command1: 保存
    QPushButton* m_generationRun = nullptr;                       // Command3: 应收账处理 (hidden)
    QPushButton* m_deleteButton = nullptr;                        // Command4: 删除
    QPushButton* m_generateButton = nullptr;                      // Command5: 生成应收账
};
