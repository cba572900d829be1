#pragma once
// The customer screen (商户信息): office choice, the office's customer list with
// its search, a floating details panel for one customer, and the rename frame.
#include <QWidget>

#include "parties/customers.h"

class Grid;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;

class frm客户信息 : public QWidget {
public:
    explicit frm客户信息(QWidget* parent = nullptr);

    // Office and list
    QComboBox* Combo5 = nullptr;
    Grid* MSFlexGrid1 = nullptr;
    QWidget* Picture1 = nullptr; // tool strip
    QComboBox* Combo6 = nullptr;
    QLineEdit* Text13 = nullptr;
    QPushButton* Command4 = nullptr;  // 查询
    QPushButton* Command1 = nullptr;  // 新增
    QPushButton* Command14 = nullptr; // 修改
    QPushButton* Command3 = nullptr;  // 删除
    QPushButton* Command6 = nullptr;  // 退出
    QStatusBar* StatusBar1 = nullptr;

    // Details panel
    QFrame* Picture3 = nullptr;
    QRadioButton* Option1[2] = {};
    QCheckBox* Check1 = nullptr;
    QLabel* Label10 = nullptr;
    QPushButton* Command2 = nullptr;  // 保存
    QPushButton* Command5 = nullptr;  // 更名处理
    QPushButton* Command12 = nullptr; // 关闭
    QGroupBox* Frame1 = nullptr;      // company
    QGroupBox* Frame3 = nullptr;      // individual
    QLineEdit *Text20 = nullptr, *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr, *Text6 = nullptr,
              *Text7 = nullptr, *Text26 = nullptr, *Text27 = nullptr, *Text9 = nullptr, *Text10 = nullptr, *Text11 = nullptr;
    QPlainTextEdit *Text8 = nullptr, *Text12 = nullptr;
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr, *Combo3 = nullptr, *Combo4 = nullptr;
    QLabel* Label9[2] = {};
    QLineEdit *Text19 = nullptr, *Text14 = nullptr, *Text15 = nullptr, *Text16 = nullptr;
    QPlainTextEdit *Text17 = nullptr, *Text18 = nullptr;

    // Rename frame
    QGroupBox* Frame2 = nullptr;
    QLineEdit *Text21 = nullptr, *Text22 = nullptr, *Text23 = nullptr, *Text24 = nullptr, *Text25 = nullptr;
    QPushButton* Command13 = nullptr; // calendar
    QCalendarWidget* MonthView1 = nullptr;
    QComboBox* Combo7 = nullptr;
    Grid* MSFlexGrid2 = nullptr;
    QPushButton *Command7 = nullptr, *Command8 = nullptr, *Command9 = nullptr, *Command10 = nullptr, *Command11 = nullptr;

    // Handlers (also driven by tests)
    void Combo5_Click();
    void 客户列表刷新();
    void 文本框清空();
    void Command1_Click(); // 新增
    void Check1_Click();
    void Command14_Click(); // 修改 (load for editing)
    void Command2_Click();  // 保存
    void Command3_Click();  // 删除
    void Command4_Click();  // 查询
    void MSFlexGrid1_Click();
    void MSFlexGrid1_DblClick();
    void closePanel();
    void chooseType(bool company);
    // Rename
    void Command5_Click();  // 更名处理
    void Command7_Click();  // 保存 the rename
    void Command8_Click();  // 修改合同承租方
    void Command9_Click();  // 退出更名
    void Command10_Click(); // 再次更名
    void Command11_Click(); // 修改停车登记客户
    void toggleContract(int row);

    QStringList AttributeColours;
    qint64 RenameCustomerId = 0;
    bool RenameOnRecord = false;
    QString panelMode() const { return m_mode; }

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildUi();
    void fillFixedLists();
    void loadAttributes();
    void paintSample(int which);
    void fillPanel(const customers::Customer& c);
    customers::Customer readPanel() const;
    void writeListRow(int row, const customers::Customer& c);
    void fitColumns(Grid* g, int row, int firstCol, int lastCol, int extraTwips);
    void centrePanel();
    int currentCustomerRow() const;
    bool hasCustomerRows() const;

    QString m_mode;
    qint64 m_editId = 0;
    bool m_dragging = false;
    QPoint m_dragStart;
    QWidget* m_listArea = nullptr;
};
