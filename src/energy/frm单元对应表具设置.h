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
    QLabel* Image1 = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    QRadioButton* Option1[2] = {};
    QLineEdit* Text5 = nullptr;
    QPushButton* Command7 = nullptr; // 查找 / 下一个
    QLabel* Picture3 = nullptr;      // "正在收集表具，请稍等..." while the meter tree fills
    QGroupBox* Frame1 = nullptr;
    QLineEdit* Text4 = nullptr; // meter
    QLineEdit* Text3 = nullptr; // attribute
    QLineEdit* Text1[9] = {};   // 7 is the remark (Text1_7 sits in remarkBox)
    QPlainTextEdit* remarkBox = nullptr;
    DateBox* endDateBox = nullptr;
    CodedCombo* Combo3 = nullptr; // fee item
    QComboBox* Combo4 = nullptr; // method
    CodedCombo* Combo5 = nullptr; // surcharge item
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QCheckBox* Check3 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* Command12 = nullptr;
    QPushButton* Command13 = nullptr;
    QPlainTextEdit* Text6 = nullptr;
    QPushButton* Command1 = nullptr; // 合同设置
    QPushButton* Command2 = nullptr; // 终止关联
    QPushButton* Command8 = nullptr; // 保存关联
    QPushButton* Command9 = nullptr; // 删除关联
    QPushButton* Command3 = nullptr; // 退出
    OverlayPanel* Picture1 = nullptr;
    QTreeWidget* TreeView3 = nullptr;
    QRadioButton* Option2[2] = {};
    QPushButton* Command4 = nullptr; // 确定
    QPushButton* Command5 = nullptr; // 关闭
    OverlayPanel* Picture2 = nullptr;
    QPlainTextEdit* Text2 = nullptr;
    DateBox* DTPicker1 = nullptr;
    QPushButton* Command10 = nullptr; // 确定终止
    QPushButton* Command11 = nullptr; // 关闭
    QStatusBar* StatusBar1 = nullptr;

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
