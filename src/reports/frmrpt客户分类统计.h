#pragma once
// Customer classification statistics (caption "客户分类统计"): customers of the ticked
// offices counted by trade, once per current contract, with the contracts' area and the
// shares; optionally with customers without a contract and split by office. "统计" opens
// the condition panel, "确定" runs, "输出" hands the grid to the export window.
#include "common/listscreen.h"

class Grid;
class OverlayPanel;
class QCheckBox;
class QLabel;
class QPushButton;
class TickTree;

class frmrpt客户分类统计 : public ListScreen {
public:
    explicit frmrpt客户分类统计(QWidget* parent = nullptr);

    // "确定": false when no office is ticked or the run failed.
    bool runClicked();
    void exportClicked();
    // A click on "按区域分类统计": the layout of the new choice, emptied.
    void layoutChanged();

    QWidget* Picture1 = nullptr;
    QPushButton* cmdTJ = nullptr;
    QPushButton* cmdExcel = nullptr;
    QPushButton* cmdExit = nullptr;
    Grid* GridKH = nullptr;
    OverlayPanel* showPic = nullptr;
    TickTree* TreeView1 = nullptr;
    QCheckBox* Check3 = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* cmdsubExit = nullptr;

private:
    void setHeader(const QStringList& heads, const QList<int>& aligns, const QList<int>& widths);
    void showRows(const QList<QStringList>& rows, bool totalsRow);
};
