#pragma once
// The meter-unit links: the kind and office chosen, the meters of the office and kind
// with their current links or the ended links (MeterLinkTree), the entry area of the
// chosen meter's link (MeterLinkEntry), the contract-unit picker (LinkUnitPicker) and
// the end panel (LinkEndPanel). The screen wires them and holds what they share: the
// chosen meter with its contract and unit, the operator's buildings, and the commands
// that save, end and delete the link.
#include <QString>
#include <QWidget>

#include "energy/linkendpanel.h"
#include "energy/linkunitpicker.h"
#include "energy/meterlinkentry.h"
#include "energy/meterlinktree.h"

class CodedCombo;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTreeWidgetItem;
class QVBoxLayout;

class frm单元对应表具设置 : public QWidget {
public:
    explicit frm单元对应表具设置(QWidget* parent = nullptr);

    void kindChosen(); // Combo1
    void officeChoice();
    void meterNodeClicked(QTreeWidgetItem* node);                // TreeView1
    void contractClicked();                                      // Command1
    void unitPicked(const energy::LinkUnitPicker::Picked& unit); // Command4 on a unit
    void closePickerClicked();                                   // Command5
    void saveLinkClicked();                                      // Command8
    void endLinkClicked();                                       // Command2
    void confirmEndClicked();                                    // Command10
    void deleteLinkClicked();                                    // Command9
    void 清空关联输入();

    QString chosenMeter() const { return m_meter; }
    QString currentContractNo() const { return m_contract; }
    qint64 currentUnitId() const { return m_unitId; }

private:
    QComboBox* m_kindBox = nullptr;    // Combo1: kind
    CodedCombo* m_officeBox = nullptr; // Combo2: office
    QLabel* m_kindPicture = nullptr;   // Image1: the kind's picture
    // The panels, each with the controls it owns.
    energy::MeterLinkTree* m_meters = nullptr;      // Option1, TreeView1, Text5, Command7, Picture3
    energy::MeterLinkEntry* m_entry = nullptr;      // Frame1 "表具初始数据设置"
    energy::LinkUnitPicker* m_unitPicker = nullptr; // Picture1 "请选择合同对应单元"
    energy::LinkEndPanel* m_endPanel = nullptr;     // Picture2 "表具终止合同单元关联操作"
    QPlainTextEdit* m_chosenLink = nullptr;         // Text6: the chosen link: contract and unit, read-only
    QPushButton* m_contractButton = nullptr;        // Command1: 合同设置
    QPushButton* m_endButton = nullptr;             // Command2: 终止关联
    QPushButton* m_saveButton = nullptr;            // Command8: 保存关联
    QPushButton* m_deleteButton = nullptr;          // Command9: 删除关联
    QPushButton* m_exitButton = nullptr;            // Command3: 退出
    QStatusBar* m_operatorStatus = nullptr;         // StatusBar1: operator panels

    void buildFilterStrip(QVBoxLayout* outer);
    void buildLinkColumn(QHBoxLayout* body);
    void connectSignals();
    QString officeCode() const;
    QString kindName() const;
    energy::LinkScope scope() const;

    // The chosen link: the meter, its contract and unit (the unit's building tells
    // whether the meter has a unit at all).
    QString m_meter;
    QString m_contract;
    QString m_buildingId;
    qint64 m_unitId = 0;
    // The operator's buildings; empty when none are set (the picker is refused).
    QString m_buildingRange;
};
