#pragma once
// "合同到期提醒": the running contracts of the ticked buildings that end within a
// number of days from today, or within a date range; exported to a spreadsheet.
#include <QList>
#include <QWidget>

class DateBox;
class Grid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frm合同到期提醒 : public QWidget {
public:
    explicit frm合同到期提醒(QWidget* parent = nullptr);

    void Form_Load();
    void Check1_Click();   // 全部
    void Command1_Click(); // 统计
    void Command2_Click(); // 输出EXCEL
    // Widens the list's columns to a row's texts plus 90 twips.
    void FIT(int row);

    QTreeWidget* TreeView2 = nullptr;
    QCheckBox* Check1 = nullptr;
    QWidget* Picture1 = nullptr;
    QLineEdit* Text1_0 = nullptr;
    DateBox* DTPicker1 = nullptr;
    DateBox* DTPicker2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QLabel* Label5 = nullptr;
    Grid* MSFlexGrid1 = nullptr;

private:
    void itemTicked(QTreeWidgetItem* item);
    QList<qint64> m_range;
    bool m_ticking = false;
};
