#pragma once
// The notice types: types by code or by display name, the fee items each covers
// with their detail-line flag, and the panel of the departments that may use a type.
#include <QWidget>

#include "notices/frm收费通知单格式对应收费项目设置_columns.h"
#include "notices/noticetypes.h"

class Grid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class UsingDepartmentsPanel;

class frm收费通知单格式对应收费项目设置 : public QWidget {
public:
    explicit frm收费通知单格式对应收费项目设置(QWidget* parent = nullptr);

    // The handlers, public so that a test drives them as a user would.
    void byDisplayNameClicked();            // Check1
    void formatChosen();                    // List1
    void addFormatClicked();                // Command1: 添加格式 / 取消
    void saveFormatClicked();               // Command2: 保存格式
    void deleteFormatClicked();             // Command3: 删除格式
    void itemCellClicked(int row, int col); // MSFlexGrid1
    void itemChosen();                      // Combo1
    void saveItemClicked();                 // Command4: 保存 (item)
    void deleteItemClicked();               // Command5: 删除 (item)

    // The flag cell texts: a ticked box (1), an empty box (0).
    static QString flagOn();
    static QString flagOff();
    int markerRow() const { return m_marker; }

    // The notice formats.
    QLineEdit* m_formatName = nullptr;           // Text1: the format's name ("收费通知单格式名称"), read only
    QListWidget* m_formats = nullptr;            // List1: the notice formats
    QCheckBox* m_byDisplayName = nullptr;        // Check1: "按显示名设置": the format names its items by display name
    QPushButton* m_addFormatButton = nullptr;    // Command1: "添加格式", "取消" while a new format is entered
    QPushButton* m_saveFormatButton = nullptr;   // Command2: "保存格式"
    QPushButton* m_deleteFormatButton = nullptr; // Command3: "删除格式"
    QPushButton* departmentsButton = nullptr;    // Command7 "使用部门设置": opens the using departments panel
    // The format's fee items.
    Grid* m_items = nullptr;                   // MSFlexGrid1: the items, m_rows row for row, and the entry row
    QComboBox* m_itemChooser = nullptr;        // Combo1: the item chooser laid over the clicked cell
    QPushButton* m_saveItemButton = nullptr;   // Command4: save the item line: "保存"
    QPushButton* m_deleteItemButton = nullptr; // Command5: delete the item line: "删除"
    QPushButton* closeButton = nullptr;        // Command6 "关闭"
    UsingDepartmentsPanel* departments = nullptr; // Picture1: "使用部门设置", the departments using the type, over the fee items

private:
    // A new notice format being entered ("添加格式" pressed; Command1 then cancels it), with its caption.
    void setAddingFormat(bool on);
    bool m_addingFormat = false;
    void clearItemSide();
    void placeChooser(int row);
    void setMarker(int row);
    void addEntryRow();
    void appendItemRow(const noticetypes::itemgrid::Row& r);
    void showItemRow(int row);
    void renumber();
    qint64 selectedTypeId() const;
    bool byDisplayName() const;
    int chooserIndexOf(const QString& value) const;
    int chooserIndexOf(const noticetypes::itemgrid::Row& r) const;
    bool adding() const;

    int m_marker = 0;
    QList<noticetypes::itemgrid::Row> m_rows; // the rows MSFlexGrid1 shows, one per grid row
};
