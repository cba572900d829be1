#pragma once
// The panels the comprehensive monthly report screens share: the building and unit
// picker, the drill-down detail panel, the month sheet's output panel and the table
// numbers box. Each is a widget of its own; a screen places it and wires it to its
// report's descriptor and data.
#include <QFrame>
#include <QGroupBox>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "common/overlaypanel.h"
#include "common/reportframe.h"
#include "reports/monthlysheet.h"

class Grid;
class QCheckBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRect;
class QRadioButton;
class QTreeWidgetItem;
class TickTree;

namespace reports::monthlyform {

struct Descriptor;
struct TableNumbers;

// A building offered by the picker: its id and address.
struct PlaceChoice {
    qint64 id = 0;
    QString text;
    QString code; // a garage's 车库编号, a property nature's FWXZ_DH; empty for buildings and units
};

// A tickable, unticked entry at the end of a list, showing `text` and standing for
// `code` (its Qt::UserRole).
QListWidgetItem* tickEntry(QListWidget* list, const QString& text, const QString& code);
// The codes of the ticked entries, in list order.
QStringList tickedCodes(const QListWidget* list);

// The building and unit picker ("门牌号选择"): the building list (building mode) or
// the building and unit tree (unit mode), "全部", "确定" and "取消". A building's
// units are loaded when it is first clicked, ticked or covered by "全部".
class PlacePicker : public QFrame {
    Q_OBJECT
public:
    enum class Mode { Buildings, Units };
    explicit PlacePicker(QWidget* parent = nullptr);

    // The units of a building, in the tree's order (called when first needed).
    std::function<QList<PlaceChoice>(qint64 building)> loadUnits;

    // Fills the list and the tree with the buildings (nothing ticked, no units yet).
    void setBuildings(const QList<PlaceChoice>& buildings);
    void clearBuildings();
    // Opens in a mode: `dropTicks` drops the building ticks (building mode) or the
    // tree's selection (unit mode); "全部" is unticked first, which unticks everything
    // of the mode the picker was last in when it was ticked.
    void open(Mode mode, bool dropTicks);
    Mode mode() const { return m_mode; }

    // The buildings ticked in the list, and every listed building.
    QList<qint64> tickedBuildings() const;
    QList<qint64> allBuildings() const;
    // The units ticked in the tree.
    QList<qint64> tickedUnits() const;
    // Ticks a building of the tree (its units loaded and ticked with it) or of the list.
    void tickTreeBuilding(qint64 id, bool on);
    void tickListBuilding(qint64 id, bool on);
    void tickTreeUnit(qint64 id, bool on);
    // Units shown under a building of the tree (loaded or not yet).
    int unitCount(qint64 building) const;

signals:
    // A node of the unit tree was ticked or unticked by the user (or by code), not by
    // the picker's own "全部".
    void unitTreeTicked();

private:
    QListWidget* m_buildings = nullptr;  // List2: buildings (building mode), each ticked or not, the id in the item data
    TickTree* m_unitTree = nullptr;      // TreeView1: buildings and their units (unit mode): keys "L" building id, "S" unit id
    QCheckBox* m_tickAll = nullptr;      // Check8: ticks or clears everything of the mode shown: "全部"
    QPushButton* m_closeButtons[2] = {}; // Command6: both close the picker and keep the ticks: 0 "确定", 1 "取消"

    void loadUnitsOf(QTreeWidgetItem* building);
    void onTreeChanged(QTreeWidgetItem* item);
    void onAllClicked(bool on);
    Mode m_mode = Mode::Buildings;
    bool m_filling = false;
    std::function<void(int)> m_stackSwitch;
};

// The detail panel ("统计详细信息"): the sort choice, the detail list with its totals
// row, "输出Excel" and "关闭". Dragged by its surface and kept inside its screen.
class DrillPanel : public OverlayPanel {
    Q_OBJECT
public:
    DrillPanel(QWidget* screen, const QString& objectName = QStringLiteral("Picture1"));

    // Fills the list: heads, then the rows as shown (the last one the totals row).
    // Even rows are tinted from the third column on; columns only widen.
    void showTable(const QStringList& heads, const QList<QStringList>& rows);
    // "按年月排序" chosen (else "按项目排序").
    bool byMonth() const;
    // How "输出Excel" hands the list to the export window: its sheet name and title,
    // the workbook proposed in the data folder (empty: the window's own), and whether
    // the window is shown modally.
    struct ListExport {
        QString sheet = QStringLiteral(" 详细列表");
        QString title = QStringLiteral("详细列表");
        QString fileName;
        report::Showing showing = report::Showing::Modal;
    };
    ListExport listExport;
    // The list's columns whose equal neighbours show as one cell (places and areas).
    QList<int> mergedColumns = {1, 2};
    // The export window set to the list (every column ticked, "统计日期：" and today).
    void exportList();

private:
    QRadioButton* m_sortBy[2] = {};        // Option5: the sort: 0 "按年月排序", 1 "按项目排序" (chosen to start with)
    Grid* m_detailGrid = nullptr;          // MSFlexGrid2: the detail list, the totals row last; a click selects a whole row
    QPushButton* m_exportButton = nullptr; // Command11: export the list: "输出Excel"
    QPushButton* m_closeButton = nullptr;  // Command12: close the panel: "关闭"
};

// The month sheet's output panel ("输出至Excel"): the workbook path with "浏览", the
// title, "启动Excel", "确定" and "取消". "确定" writes the month's sheet the screen
// hands over into the workbook.
class MonthSheetPanel : public OverlayPanel {
    Q_OBJECT
public:
    explicit MonthSheetPanel(QWidget* screen);

    // The file types the dialog offers (the report's entries, the first one chosen).
    QStringList filters;
    // The report the sheet is written for, and the title of the note on an empty path.
    const Descriptor* form = nullptr;
    QString (*noteTitle)() = nullptr;
    // What the month's sheet holds but its title, read when "确定" writes it.
    std::function<MonthSheetInput()> sheetInput;

    // Opens centred over `area` (the report grid's place on the screen).
    void openOver(const QRect& area);
    // An empty path is told and nothing written; else the month's sheet goes into the
    // workbook (a failure told under the program's name), the panel closes and, with
    // "启动Excel", the workbook opens.
    void writeClicked(); // Command8
    // Sets up the workbook dialog: the program folder, no name, the file types, and no
    // question when an existing workbook is picked (the export adds or replaces only
    // the month's sheet and keeps the others).
    static void setUpDialog(QFileDialog& dialog, const QStringList& filters);
    // Asks the dialog for the path ("浏览"); a cancelled dialog keeps the box.
    void browse();

    // Empties the sheet's title.
    void clearTitle();

private:
    QLineEdit* title = nullptr; // Text3(0): the sheet's title, "用户名（标题）"
    QLineEdit* m_workbookPath = nullptr;   // Text2: workbook path: "输出Excel路径文件名"
    QPushButton* m_browseButton = nullptr; // Command3: pick the workbook: "浏览"
    QCheckBox* m_openWhenWritten = nullptr;     // Check1: open the workbook once written: "启动Excel"
    QPushButton* m_writeButton = nullptr;       // Command8: write the month's sheet: "确定"
    QPushButton* m_cancelSheetButton = nullptr; // Command7: close the panel: "取消"
};

// The table numbers ("应收表编号", "实收表编号", "保存编号").
class TableNumbersBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TableNumbersBox(QWidget* parent = nullptr);
    TableNumbers numbers() const;
    void setNumbers(const TableNumbers& n);
    // Reads the file (a failure is told and the defaults shown) and saves it ("保存编号").
    void load(const QString& path);
    bool save(const QString& path);
    // `clicked` runs on a click of "保存编号".
    void whenSaveClicked(std::function<void()> clicked);

private:
    QLineEdit* receivables = nullptr; // Text3(1): "应收表编号"
    QLineEdit* collections = nullptr; // Text3(2): "实收表编号"
    QPushButton* m_saveButton = nullptr; // Command2: save the numbers: "保存编号" (the conditions panel wires it)
};

} // namespace reports::monthlyform
