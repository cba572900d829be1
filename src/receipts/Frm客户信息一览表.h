#pragma once
// The customer list report: contracts of the ticked buildings with their fee
// standards, a customer filter and the spreadsheet exports.
#include <QWidget>
#include <memory>

#include "common/reportframe.h"
#include "receipts/customerlist.h"

class QDateEdit;
class Grid;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

class Frm客户信息一览表 : public QWidget {
public:
    explicit Frm客户信息一览表(QWidget* parent = nullptr);

    void loadTree();
    void cmdTJ_Click();
    // compute: the fee rows are read off the screen's thread; the list changes when they come.
    void Command1_Click();
    bool isRunning() const { return m_runner->isRunning(); }
    void Command6_Click(); // filter
    void Command4_Click(); // close the filter
    void cmdExcel_Click();
    void cmdExcelMX_Click();
    void Check2_Click();
    // The export window prepared for a grid (shared by both exports; not shown).
    void prepareExport(Grid* source, const QString& title);

    QLabel* Label5 = nullptr;
    Grid* Grid1 = nullptr;
    Grid* Grid2 = nullptr;
    QFrame* Picture2 = nullptr;
    QPushButton* cmdTJ = nullptr;
    QPushButton* cmdExcel = nullptr;
    QPushButton* cmdExcelMX = nullptr;
    QPushButton* cmdExit = nullptr;
    QFrame* Picture3 = nullptr;
    QFrame* Picture1 = nullptr;
    QFrame* Picture4 = nullptr;
    TickTree* TreeView2 = nullptr; // "Q" + office code over "L" + building id
    QCheckBox* Check2 = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command7 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command4 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    // The rows of the last computation (without the total row).
    QList<customerlist::ListRow> rows() const { return m_rows; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void fillGrid(Grid* grid, const QList<customerlist::ListRow>& rows);
    void placePanel();
    QList<customerlist::ListRow> m_rows;
    ReportRunner* m_runner = nullptr;
    std::shared_ptr<QList<customerlist::FeeRow>> m_feeRows; // of the last run started
};
