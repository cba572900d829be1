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
    void buildingClicked();               // List1
    void contractGridClicked(int row, int col); // MSFlexGrid1
    void adjustOneClicked();    // Command9
    void batchClicked();        // Command1
    void adjustBatchClicked();  // Command3
    void closeOne();            // Image1, Command8
    void closeBatch();          // Image3, Command4
    // The ticked contracts, in list order.
    QStringList tickedContracts() const;

    OverlayPanel* Picture6 = nullptr; // one contract
    OverlayPanel* Picture9 = nullptr; // batch
    OverlayPanel* Picture7 = nullptr; // progress
    QList<QLineEdit*> Text1;          // contract number, name, fee item, current year
    Grid* MSFlexGrid2 = nullptr; // the contract's current commission bands (Picture6)
    QComboBox* Combo1 = nullptr; // the year adjusted (Picture6, "调整年度")
    QComboBox* Combo2 = nullptr; // the year adjusted (Picture9, "调整年度")
    QLineEdit* Text4 = nullptr; // the adjustment (Picture6, "调整值")
    QLineEdit* Text5 = nullptr; // the adjustment (Picture9, "调整值")
    QPushButton* Command1 = nullptr; // the batch panel: "批处理调整"
    QPushButton* Command3 = nullptr; // adjust the batch: "调整" (Picture9)
    QPushButton* Command4 = nullptr; // close the batch panel: "关闭"
    QPushButton* Command8 = nullptr; // close the contract panel: "关闭"
    QPushButton* Command9 = nullptr; // adjust the contract: "调整" (Picture6)

protected:
    void officeChosenHere(const QString& officeCode) override;
    void nodeClickHides() override;
    void listEntryClicked() override { buildingClicked(); }

private:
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
