#pragma once
// The unit editor ("商铺信息编辑"): the operator's buildings of one office with their
// current units on the left; the chosen unit's record, letting state and business type,
// contract, facilities, state history and room details on the right. The screen wires
// its panels: the tree, the unit's record, and below it one of the facilities, the
// state history and the room details. It holds what they share: the building chosen,
// the unit shown, whether a unit is being added, and the commands on the unit.
#include <QDialog>

class QPushButton;
class QStackedWidget;
class QTreeWidgetItem;
class UnitDetailsPanel;
class UnitFacilitiesPanel;
class UnitHistoryPanel;
class UnitRecordPanel;
class UnitTree;

class frm单元信息编辑 : public QDialog {
public:
    explicit frm单元信息编辑(QWidget* parent = nullptr);

    // What the board hands over before showing the editor: the office whose buildings
    // the tree shows and the operator's building list ("12,15"). The tree is built
    // when the window is first shown (or by loadTree()).
    void setOffice(const QString& officeCode);
    void setBuildingList(const QString& ids);
    void loadTree();

    // The unit shown (0 when none) and the building chosen.
    qint64 shownUnit() const { return m_unit; }
    qint64 chosenBuilding() const { return m_building; }
    bool isAdding() const { return m_adding; }
    // Chooses the tree node of a building ("L12") or unit ("D34"), as a click would.
    bool chooseNode(const QString& key);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void nodeChosen(QTreeWidgetItem* item); // TreeView1
    void showUnit(qint64 unitId);
    void setAddMode(bool on); // the mode, Command1's caption and the record's boxes together
    void toggleAddMode();     // Command1 "新增商铺" / "取消新增"
    void save();              // Command2 "保存"
    void remove();            // Command3 "删除"
    void openHistory();       // Command7 "单元变更记录"
    void openDetails();       // Command11 "商铺详细"

    qint64 m_unit = 0;
    qint64 m_building = 0;
    bool m_adding = false;

    UnitTree* m_tree = nullptr;                  // TreeView1
    UnitRecordPanel* m_record = nullptr;         // Text1(), Frame2, Combo2, Label6
    QStackedWidget* m_frames = nullptr;          // one of Frame1, Frame3, Frame4 in view
    UnitFacilitiesPanel* m_facilities = nullptr; // Frame1
    UnitHistoryPanel* m_history = nullptr;       // Frame3
    UnitDetailsPanel* m_details = nullptr;       // Frame4
    QPushButton* m_add = nullptr;                // Command1
    QPushButton* m_save = nullptr;               // Command2
    QPushButton* m_delete = nullptr;             // Command3
};
