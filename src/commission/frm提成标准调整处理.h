#pragma once
// Commission standard adjustment ("提成标准调整处理"): the contracts in force of a
// building, a contract's standards for the picked fee item in a panel with the
// adjustment of that contract, and the adjustment of a batch of ticked contracts,
// both carrying the standards to a chosen year.
#include <QList>

#include "commission/adjustment.h"
#include "commission/commissionframe.h"

class OverlayPanel;

class frm提成标准调整处理 : public CommissionFrame {
public:
    explicit frm提成标准调整处理(QWidget* parent = nullptr);

    void 调整年度列表();
    void 楼宇合同列表(const QString& officeCode, qint64 buildingId);
    void 当前提成标准显示();
    void buildingClicked();                     // List1
    void contractGridClicked(int row, int col); // MSFlexGrid1
    void adjustOneClicked();                    // Command9
    void batchClicked();                        // Command1
    void adjustBatchClicked();                  // Command3
    void closeOne();                            // Image1, Command8
    void closeBatch();                          // Image3, Command4
    // The ticked contracts, in list order.
    QStringList tickedContracts() const;

protected:
    void officeChosenHere(const QString& officeCode) override;
    void nodeClickHides() override;
    void listEntryClicked() override { buildingClicked(); }

private:
    OverlayPanel* m_onePanel = nullptr;         // Picture6: one contract
    OverlayPanel* m_batchPanel = nullptr;       // Picture9: batch
    OverlayPanel* m_progressPanel = nullptr;    // Picture7: progress
    QList<QLineEdit*> m_contractBoxes;          // Text1: contract number, name, fee item, current year
    Grid* m_bands = nullptr;                    // MSFlexGrid2: the contract's current commission bands (Picture6)
    QComboBox* m_oneYear = nullptr;             // Combo1: the year adjusted (Picture6, "调整年度")
    QComboBox* m_batchYear = nullptr;           // Combo2: the year adjusted (Picture9, "调整年度")
    QLineEdit* m_oneAdjustment = nullptr;       // Text4: the adjustment (Picture6, "调整值")
    QLineEdit* m_batchAdjustment = nullptr;     // Text5: the adjustment (Picture9, "调整值")
    QPushButton* m_batchButton = nullptr;       // Command1: the batch panel: "批处理调整"
    QPushButton* m_adjustBatchButton = nullptr; // Command3: adjust the batch: "调整" (Picture9)
    QPushButton* m_closeBatchButton = nullptr;  // Command4: close the batch panel: "关闭"
    QPushButton* m_closeOneButton = nullptr;    // Command8: close the contract panel: "关闭"
    QPushButton* m_adjustOneButton = nullptr;   // Command9: adjust the contract: "调整" (Picture6)

    void buildOnePanel();
    void buildBatchPanel();
    int m_highlighted = -1;
    // The building's contracts as listed, one a grid row from row 1, with their ticks.
    struct ListedContract {
        commission::BuildingContract contract;
        bool ticked = false;
    };
    QList<ListedContract> m_contracts;
    const ListedContract* listedAt(int row) const;
    QList<commission::StandardRow> m_rows; // the one-contract panel's list
    QString m_shownYear;                   // the year of the panel's standards (Text1(3))
};
