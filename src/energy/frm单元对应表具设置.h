#pragma once
// The meter-unit links: the meters of an office and kind with their current links
// (or the ended links), the entry area of the chosen meter's link, the contract-unit
// picker, saving, ending and deleting a link.
#include <QList>
#include <QWidget>

class CodedCombo;
class DateBox;
class OverlayPanel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

class frm单元对应表具设置 : public QWidget {
public:
    explicit frm单元对应表具设置(QWidget* parent = nullptr);

    QComboBox* Combo1 = nullptr; // kind
    CodedCombo* Combo2 = nullptr; // office
    QLabel* Image1 = nullptr;     // the kind's picture
    QTreeWidget* TreeView1 = nullptr; // the office's meters, each with its linked contract units
    QRadioButton* Option1[2] = {}; // view: 0 "显示已关联及未关联表具", 1 "显示已终止关联表具"
    QLineEdit* Text5 = nullptr;   // search key "查找关键字"
    QPushButton* Command7 = nullptr; // 查找 / 下一个
    QLabel* Picture3 = nullptr;      // "正在收集表具，请稍等..." while the meter tree fills
    QGroupBox* Frame1 = nullptr;  // link entry area "表具初始数据设置"
    QLineEdit* Text4 = nullptr; // meter
    QLineEdit* Text3 = nullptr; // attribute
    // 0 初始抄见数 平时, 1 起始年月, 2 固定单价, 3 固定补贴额, 4 附加费费率, 5 倍率, 6 终止日期
    // (endDateBox's edit), 7 the remark (hidden: Text1_7 sits in remarkBox), 8 谷时
    QLineEdit* Text1[9] = {};
    QPlainTextEdit* remarkBox = nullptr;
    DateBox* endDateBox = nullptr;
    CodedCombo* Combo3 = nullptr; // fee item
    QComboBox* Combo4 = nullptr; // method
    CodedCombo* Combo5 = nullptr; // surcharge item
    QCheckBox* Check1 = nullptr;  // "固定补贴"
    QCheckBox* Check2 = nullptr;  // "收取附加费"
    QCheckBox* Check3 = nullptr;  // "分摊"
    QListWidget* List1 = nullptr; // the kind's attributes, dropped under Text3
    QPushButton* Command12 = nullptr; // "▼": shows or hides the attribute list
    QPushButton* Command13 = nullptr; // "编辑属性": the attribute screen, then the list again
    QPlainTextEdit* Text6 = nullptr; // the chosen link: contract and unit, read-only
    QPushButton* Command1 = nullptr; // 合同设置
    QPushButton* Command2 = nullptr; // 终止关联
    QPushButton* Command8 = nullptr; // 保存关联
    QPushButton* Command9 = nullptr; // 删除关联
    QPushButton* Command3 = nullptr; // 退出
    // The contract-unit picker "请选择合同对应单元".
    OverlayPanel* Picture1 = nullptr;
    QTreeWidget* TreeView3 = nullptr; // contracts and their units
    QRadioButton* Option2[2] = {}; // view: 0 "显示履行中", 1 "显示已中止合同单元"
    QPushButton* Command4 = nullptr; // 确定
    QPushButton* Command5 = nullptr; // 关闭
    // The end panel "表具终止合同单元关联操作".
    OverlayPanel* Picture2 = nullptr;
    QPlainTextEdit* Text2 = nullptr; // the link being ended (Text6's text), read-only
    DateBox* DTPicker1 = nullptr; // "终止日期"
    QPushButton* Command10 = nullptr; // 确定终止
    QPushButton* Command11 = nullptr; // 关闭
    QStatusBar* StatusBar1 = nullptr; // operator panels

    void Combo1_Click();
    void officeChoice();
    void TreeView1_NodeClick(QTreeWidgetItem* node);
    void Command7_Click();
    void Command1_Click();
    void Command4_Click();
    void Command5_Click();
    void Command8_Click();
    void Command2_Click();
    void Command10_Click();
    void Command9_Click();
    void Command13_Click();
    void List1_Click(int row);
    void 清空关联输入();

    QString chosenMeter() const { return m_meter; }
    QString currentContractNo() const { return m_contract; }
    qint64 currentUnitId() const { return m_unitId; }
    QTreeWidgetItem* meterNode(const QString& meter) const;

private:
    // A search under way: Command7 goes on to the next match ("下一个") instead of starting over ("查找").
    void setSearchNext(bool on);
    bool m_searchNext = false;
    void buildFilterStrip(QVBoxLayout* outer);
    void buildMeterTreeColumn(QHBoxLayout* body);
    void buildLinkColumn(QHBoxLayout* body);
    void buildUnitPicker();
    void buildEndPanel();
    void connectSignals();
    void showMeterWithLink(const QString& meter);
    QString officeCode() const;
    QString kindName() const;
    bool endedView() const;
    QString remarkText() const;

    QString m_meter;
    QString m_contract;
    QString m_attribute; // the number of the attribute Text3 shows; empty when none
    QString m_buildingId;
    qint64 m_unitId = 0;
    QString m_buildingRange;
    int m_searchFrom = 1;
    QList<QTreeWidgetItem*> m_unitNodes; // unit nodes of the meter tree, in the order they were added
};
