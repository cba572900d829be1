#pragma once
// The meter-unit links: the meters of an office and kind with their current links
// (or the ended links), the entry area of the chosen meter's link (MeterLinkEntry), the
// contract-unit picker (LinkUnitPicker), saving and deleting a link, and the end panel
// (LinkEndPanel) that ends it.
#include <QList>
#include <QWidget>

#include "energy/linkendpanel.h"
#include "energy/linkunitpicker.h"
#include "energy/meterlinkentry.h"

class CodedCombo;
class QComboBox;
class QHBoxLayout;
class QLabel;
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
    energy::MeterLinkEntry* m_entry = nullptr; // Frame1: the link entry area "表具初始数据设置"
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
    QString officeCode() const;
    QString kindName() const;
    bool endedView() const;

    QString m_meter;
    QString m_contract;
    QString m_buildingId;
    qint64 m_unitId = 0;
    QString m_buildingRange;
    int m_searchFrom = 1;
    QList<QTreeWidgetItem*> m_unitNodes; // unit nodes of the meter tree, in the order they were added
};
