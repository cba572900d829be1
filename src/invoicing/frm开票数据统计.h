#pragma once
// The invoicing statistics screen (caption "开票数据统计"): the conditions panel
// (office, fee items, receipt types, issue days, payment method), the result list
// with its total row, the payer filter and the spreadsheet exports.
#include <QStringList>
#include <QWidget>
#include <memory>

#include "common/reportframe.h"
#include "invoicing/invoicestats.h"

class DateBox;
class Grid;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frm开票数据统计 : public QWidget {
public:
    explicit frm开票数据统计(QWidget* parent = nullptr);

    // The conditions as the controls hold them.
    invoicing::StatsConditions conditions() const;
    // "统计": the lines are read off the screen's thread; the list changes when they come.
    void 统计开票明细();
    bool isRunning() const { return m_runner->isRunning(); }
    void exportResult();   // "输出"
    void openFilter();     // "筛选"
    void Command2_Click(); // filter by payer
    void Command3_Click(); // export the filter
    void Command4_Click(); // close the filter
    void Label6_Click();   // 隐藏 / 显示

    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    TickTree* TreeView1 = nullptr; // "S" + category over "X" + item code
    TickTree* TreeView2 = nullptr; // receipt type code + "P"
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QCheckBox* Check3 = nullptr;
    DateBox* DTPicker1 = nullptr;
    DateBox* DTPicker2 = nullptr;
    QPushButton* Command1[4] = {};
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QFrame* Picture1 = nullptr;
    QFrame* Picture2 = nullptr;
    QFrame* Picture3 = nullptr;
    Grid* MSFlexGrid1 = nullptr;
    Grid* MSFlexGrid2 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildControls();
    void loadLists();
    void exportGrid(Grid* grid, const QString& table, const QString& title);
    ReportRunner* m_runner = nullptr;
    QStringList m_officeNames; // Combo1's offices' names, in its order
    std::shared_ptr<QList<invoicing::StatsLine>> m_lines; // of the last run started
    QList<invoicing::StatsLine> m_shownLines;             // the lines MSFlexGrid1 shows
};
