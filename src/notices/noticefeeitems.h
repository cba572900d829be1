#pragma once
// The fee items of the chosen notice type, on the right of the notice types screen:
// the caption, the grid of the items with each one's detail-line flag and an entry row
// under them (MSFlexGrid1), the chooser laid over the clicked item cell (Combo1) and the
// item line's save and delete buttons. It keeps the rows it shows (ids in row data), the
// chooser's entries with their values, the marked row, and saves and deletes the items.
#include <QList>
#include <QObject>
#include <functional>

#include "notices/frm收费通知单格式对应收费项目设置_columns.h"
#include "notices/noticetypes.h"

class Grid;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

class NoticeFeeItems : public QObject {
    Q_OBJECT
public:
    // The controls are made on `screen`; layOut places them in the screen's `side`.
    explicit NoticeFeeItems(QWidget* screen);
    // Lays out the caption and the grid over a row of the item buttons followed by `after`.
    void layOut(QWidget* side, QPushButton* after);

    // The chosen type's id (0: none chosen) and its name as the name box shows it.
    std::function<qint64()> chosenType;
    std::function<QString()> typeName;

    // The flag cell texts: a ticked box (1), an empty box (0).
    static QString flagOn();
    static QString flagOff();
    int markerRow() const { return m_marker; }

    // The chooser's entries for the kind of types listed (emptied first).
    void clearChoices();
    void listChoices(const QList<notices::noticetypes::Choice>& choices);
    // Shows no items, the buttons disabled.
    void clear();
    // Shows the items of type `name` under the entry row's marker, the chooser over it.
    void showItemsOf(const QString& name);

    void cellClicked(int row, int col); // MSFlexGrid1
    void itemChosen();                  // Combo1
    void saveClicked();                 // Command4: 保存
    void deleteClicked();               // Command5: 删除
    // The item list (MSFlexGrid1) on or off.
    void setGridEnabled(bool on);

private:
    // Controls by role, the control name beside each.
    Grid* grid = nullptr;                // MSFlexGrid1: the items, m_rows row for row, and the entry row
    QComboBox* chooser = nullptr;        // Combo1: the item chooser laid over the clicked cell
    QPushButton* saveButton = nullptr;   // Command4: save the item line: "保存"
    QPushButton* deleteButton = nullptr; // Command5: delete the item line: "删除"

    void placeChooser(int row);
    void setMarker(int row);
    void addEntryRow();
    void appendRow(const notices::noticetypes::itemgrid::Row& r);
    void showRow(int row);
    void renumber();
    int chooserIndexOf(const QString& value) const;
    int chooserIndexOf(const notices::noticetypes::itemgrid::Row& r) const;

    QLabel* m_caption = nullptr; // Label2 "对应项目"
    int m_marker = 0;
    QList<notices::noticetypes::itemgrid::Row> m_rows; // the rows MSFlexGrid1 shows, one per grid row
};
