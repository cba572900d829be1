#pragma once
// The meter-unit links: the meters of an office and kind with their current links
// (or the ended links), the entry area of the chosen meter's link, the contract-unit
// picker (LinkUnitPicker), saving and deleting a link, and the end panel (LinkEndPanel)
// that ends it.
#include <QList>
#include <QWidget>

#include "energy/linkendpanel.h"
#include "energy/linkunitpicker.h"

class CodedCombo;
class DateBox;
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

    QComboBox* m_kindBox = nullptr; // Combo1: kind
    CodedCombo* m_officeBox = nullptr; // Combo2: office
    QLabel* m_kindPicture = nullptr; // Image1: the kind's picture
    QTreeWidget* m_meterTree = nullptr; // TreeView1: the office's meters, each with its linked contract units
    QRadioButton* m_viewChoice[2] = {}; // Option1: view: 0 "显示已关联及未关联表具", 1 "显示已终止关联表具"
    QLineEdit* m_searchKey = nullptr; // Text5: search key "查找关键字"
    QPushButton* m_findButton = nullptr; // Command7: 查找 / 下一个
    QLabel* m_collectingNote = nullptr; // Picture3: "正在收集表具，请稍等..." while the meter tree fills
    QGroupBox* m_linkFrame = nullptr; // Frame1: link entry area "表具初始数据设置"
    QLineEdit* m_meterBox = nullptr; // Text4: meter
    QLineEdit* m_attributeBox = nullptr; // Text3: attribute
    // 0 初始抄见数 平时, 1 起始年月, 2 固定单价, 3 固定补贴额, 4 附加费费率, 5 倍率, 6 终止日期
    // (endDateBox's edit), 7 the remark (hidden: Text1_7 sits in remarkBox), 8 谷时
    QLineEdit* m_linkFields[9] = {}; // Text1: the link entry fields, by the index above
    QPlainTextEdit* remarkBox = nullptr;
    DateBox* endDateBox = nullptr;
    CodedCombo* m_feeItemBox = nullptr; // Combo3: fee item
    QComboBox* m_methodBox = nullptr; // Combo4: method
    CodedCombo* m_surchargeItemBox = nullptr; // Combo5: surcharge item
    QCheckBox* m_fixedSubsidy = nullptr; // Check1: "固定补贴"
    QCheckBox* m_takesSurcharge = nullptr; // Check2: "收取附加费"
    QCheckBox* m_apportioned = nullptr; // Check3: "分摊"
    QListWidget* m_attributeList = nullptr; // List1: the kind's attributes, dropped under Text3
    QPushButton* m_attributeDrop = nullptr; // Command12: "▼": shows or hides the attribute list
    QPushButton* m_editAttributes = nullptr; // Command13: "编辑属性": the attribute screen, then the list again
    QPlainTextEdit* m_chosenLink = nullptr; // Text6: the chosen link: contract and unit, read-only
    QPushButton* m_contractButton = nullptr; // Command1: 合同设置
    QPushButton* m_endButton = nullptr; // Command2: 终止关联
    QPushButton* m_saveButton = nullptr; // Command8: 保存关联
    QPushButton* m_deleteButton = nullptr; // Command9: 删除关联
    QPushButton* m_exitButton = nullptr; // Command3: 退出
    energy::LinkUnitPicker* m_unitPicker = nullptr; // Picture1: the contract-unit picker "请选择合同对应单元"
    energy::LinkEndPanel* m_endPanel = nullptr; // Picture2: the end panel "表具终止合同单元关联操作"
    QStatusBar* m_operatorStatus = nullptr; // StatusBar1: operator panels

    void kindChosen(); // Combo1
    void officeChoice();
    void meterNodeClicked(QTreeWidgetItem* node); // TreeView1
    void findClicked(); // Command7
    void contractClicked(); // Command1
    void unitPicked(const energy::LinkUnitPicker::Picked& unit); // Command4 on a unit
    void closePickerClicked(); // Command5
    void saveLinkClicked(); // Command8
    void endLinkClicked(); // Command2
    void confirmEndClicked(); // Command10
    void deleteLinkClicked(); // Command9
    void editAttributesClicked(); // Command13
    void attributePicked(int row); // List1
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
