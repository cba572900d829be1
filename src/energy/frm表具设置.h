#pragma once
// The meter register: the meters of an office and kind as a tree of masters and
// sub-meters, the meter's record in the panel beside it, adding, saving, moving a
// meter under another master, stopping and restarting, deleting and searching.
#include <QHash>
#include <QList>
#include <QWidget>

class CodedCombo;
class DateBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;

class frm表具设置 : public QWidget {
public:
    explicit frm表具设置(QWidget* parent = nullptr);

    CodedCombo* Combo1 = nullptr; // office
    QComboBox* Combo4 = nullptr; // kind
    QComboBox* Combo2 = nullptr; // search field
    QComboBox* Combo5 = nullptr; // estimation mode
    QLabel* Image1 = nullptr;      // the kind's picture
    QPushButton* Label4 = nullptr; // 编 辑 (kinds)
    QPushButton* Label5 = nullptr; // 编 辑 (attributes)
    QTreeWidget* TreeView1 = nullptr; // the office's meters of the kind, sub-meters under their masters
    QGroupBox* Frame1 = nullptr;   // the chosen meter "表具信息"
    // 0 表具编号, 1 表具名称, 2 型号规格, 3 表具属性 (read-only, from List1), 4 安装日期,
    // 5 初始抄见数 平时, 6 固定补贴数, 7 谷时, 8 启用日期, 9 器具状态 (read-only),
    // 10 停用日期, 11 停用原因, 12 倍率
    QLineEdit* Text1[13] = {};
    DateBox* dateBox[13] = {}; // boxes 4, 8 and 10
    QLineEdit* Text2 = nullptr; // master
    QLineEdit* Text3 = nullptr; // search value
    QRadioButton* Option1[2] = {}; // 计量方式: 0 "普通计量", 1 "分时计量"
    QCheckBox* Check1 = nullptr;   // "按耗量分摊补贴"
    QListWidget* List1 = nullptr;  // the kind's attributes, dropped under Text1[3]
    QPushButton* Command1 = nullptr;  // 添加 / 取消添加
    QPushButton* Command2 = nullptr;  // 保存
    QPushButton* Command3 = nullptr;  // attribute list
    QPushButton* Command4 = nullptr;  // 删除
    QPushButton* Command5 = nullptr;  // 退出
    QPushButton* Command7 = nullptr;  // 停用处理
    QPushButton* Command8 = nullptr;  // 重新启用
    QPushButton* Command10 = nullptr; // 调整上级表具 / 取消调整
    QPushButton* Command11 = nullptr; // 查找 / 下一个
    QStatusBar* StatusBar1 = nullptr; // message ("就绪") and operator

    void Combo1_Click();
    void Combo4_Click();
    void TreeView1_NodeClick(QTreeWidgetItem* node);
    void Command1_Click();
    void Command2_Click();
    void Command4_Click();
    void Command7_Click();
    void Command8_Click();
    void Command10_Click();
    void Command11_Click();
    void List1_Click(int row);
    void Check1_Click();
    void Label4_Click();
    void Label5_Click();
    // A date picked in the calendar of box 4, 8 or 10.
    void calendarPick(int box, const QDate& date);

    void 加载计量器具类型();
    void 加载表具属性列表();
    QString officeCode() const;
    QString kindName() const;
    bool masterPickMode() const { return m_masterPick; }
    int masterLevel() const { return m_masterLevel; }
    QTreeWidgetItem* nodeOf(const QString& number) const;
    QString message() const;

private:
    void setMessage(const QString& text);
    void clearPanel();
    void showMeter(const QString& number);
    void setShownButtons(bool on);
    // A new meter being entered ("添加" pressed; Command1 then cancels it), with its caption.
    void setAdding(bool on);
    // The master meter being changed ("调整上级表具" pressed; Command10 then cancels it), with its caption.
    void setMoving(bool on);
    // A search under way: Command11 goes on to the next match ("下一个") instead of starting over ("查找").
    void setSearchNext(bool on);

    QList<QTreeWidgetItem*> m_nodes; // by position, the root first
    QHash<QTreeWidgetItem*, QString> m_attributeLines;
    bool m_masterPick = false;
    bool m_adding = false;
    bool m_moving = false;
    bool m_searchNext = false;
    bool m_filling = false;
    int m_masterLevel = 1;
    int m_searchFrom = 1;
    QLabel* m_message = nullptr;
};
