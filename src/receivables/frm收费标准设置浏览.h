#pragma once
// The fee standards of one contract, read only ("收费设置浏览"): the periods of a
// chosen fee item with their totals, the chosen period in full, and the payment
// notice lines drawn from it. Nothing here writes to the database.
#include <QList>
#include <QWidget>

#include "receivables/feestandardrules.h"

class FeePeriodPanel;
class Grid;
class NumberKeyFilter;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

class frm收费标准设置浏览 : public QWidget {
public:
    explicit frm收费标准设置浏览(QWidget* parent = nullptr);

    // The contract to show, with its one-line description.
    void setContract(const QString& contractNo, const QString& description);
    // Chooses a fee item by its code and lists its periods.
    void chooseItem(const QString& code);
    void listPeriods();
    // Shows the period of a list row and its notice lines.
    void showPeriod(int row);
    // The scratch editor of the notice lines: a click opens it on a cell (the month
    // and the number open the date range), Enter writes the cell and moves right.
    // Nothing it changes is stored.
    void noticeClicked(int row, int column);
    void noticeEnter();

private:
    QString m_contractNo;
    QLabel* m_contract = nullptr;          // Text2
    QComboBox* m_items = nullptr;          // Combo3
    QLabel* m_total = nullptr;             // Text6
    QLabel* m_totalDays = nullptr;         // Label3
    QGroupBox* m_periodFrame = nullptr;    // Frame1
    Grid* m_periods = nullptr;             // MSFlexGrid1
    FeePeriodPanel* m_panel = nullptr;     // Frame2(0)
    QGroupBox* m_noticeFrame = nullptr;    // Frame4
    Grid* m_notices = nullptr;             // MSFlexGrid2
    QLineEdit* m_noticeEditor = nullptr;   // Text7
    NumberKeyFilter* m_noticeFilter = nullptr;
    int m_markedNotice = 0; // the row showing ">" (0 none)
    QList<receivables::feestandard::NoticeLine> m_noticeLines; // one per MSFlexGrid2 row, with the editor's changes

    void openNoticeEditor(int row, int column);
    void hideNoticeEditor();
};
