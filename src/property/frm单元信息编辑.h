#pragma once
// The unit editor ("商铺信息编辑"): the operator's buildings of one office with their
// current units on the left; the chosen unit's record, letting state and business type,
// contract, facilities, state history and room details on the right.
#include <QDialog>
#include <QList>

#include "common/binder.h"
#include "property/unitrules.h"
#include "property/units.h"

class CellEditor;
class CodedCombo;
class DateBox;
class Grid;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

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
    QWidget* buildUnitPanel();
    QWidget* buildFacilitiesFrame();
    QWidget* buildHistoryFrame();
    QWidget* buildDetailsFrame();

    QTreeWidgetItem* findNode(const QString& key) const;
    void nodeChosen(QTreeWidgetItem* item);
    void markNode(QTreeWidgetItem* item);
    void clearUnitFields();
    void clearStates();
    void selectState(const QString& shownWord);
    QString selectedState() const;
    void showUnit(qint64 unitId);
    void setAddMode(bool on);
    void toggleAddMode();
    void save();
    void remove();
    void typeChosen();

    // Facilities.
    void listFacilities(qint64 unitId);
    void resetFacilities(bool withEntryLine);
    void addFacilityEntryLine();
    void facilityCellClicked(int row, int col);
    // The one place typed text comes into a facility line: the cell editor's change.
    void facilityEdited(int row, int col, const QString& text);
    void saveFacilities();
    void deleteFacility();
    void renumberFacilities();

    // History.
    void openHistory();
    void listHistory();
    void historyClicked(int row);
    void saveHistory();
    void deleteHistory();

    // Details.
    void openDetails();
    void listDetails();
    void addDetailLine();
    void detailCellClicked(int row, int col);
    // The one place typed text comes into a room-detail line: the cell editor's change.
    void detailEdited(int row, int col, const QString& text);
    void saveDetails();
    void deleteDetail();
    void saveTemplate();
    void importTemplate();
    void renumberDetails();
    void setDetailAdding(bool on);

    QString m_office;
    QList<qint64> m_range;
    bool m_treeBuilt = false;
    qint64 m_unit = 0;
    qint64 m_building = 0;
    QString m_loadedState;
    bool m_adding = false;
    bool m_addingDetail = false;
    int m_historyRow = 0;
    QList<StateRow> m_historyRows; // the letting-state history, one per row of m_history
    // The kept history row of a row of m_history; nullptr for the entry line.
    const StateRow* historyAt(int row) const;
    // The facility lines, one per row of m_facilities, the entry line last; and the
    // room-detail lines, one per row of m_details: as listed, with what was typed since.
    QList<FacilityLine> m_facilityRows;
    QList<DetailLine> m_detailRows;
    RecordBinder<UnitBoxes> m_binder;

    QTreeWidget* m_tree = nullptr;
    QList<QLineEdit*> m_text; // Text1(0)..(9) but (6); (4) and (5) are the date boxes' texts
    DateBox* m_setDate = nullptr;    // Text1(4)
    DateBox* m_cancelDate = nullptr; // Text1(5)
    QPlainTextEdit* m_remark = nullptr;
    QGroupBox* m_stateFrame = nullptr;
    QList<QRadioButton*> m_options;
    QButtonGroup* m_optionGroup = nullptr;
    CodedCombo* m_types = nullptr;
    QLabel* m_swatch = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_historyButton = nullptr;
    QPushButton* m_detailsButton = nullptr;
    QStackedWidget* m_frames = nullptr;

    QWidget* m_facilityFrame = nullptr;
    Grid* m_facilities = nullptr;
    CellEditor* m_facilityEditor = nullptr;
    QPushButton* m_saveFacilities = nullptr;
    QPushButton* m_deleteFacility = nullptr;

    Grid* m_history = nullptr;
    QComboBox* m_historyState = nullptr;
    DateBox* m_historyFrom = nullptr;
    DateBox* m_historyTo = nullptr;

    Grid* m_details = nullptr;
    CellEditor* m_detailEditor = nullptr;
    QPushButton* m_addDetail = nullptr;
};
