#pragma once
// A contract's commission standards under one mode ("合同收费提成标准设置"), fee
// item by fee item: the stored bands, or the mode's bands offered as a template
// until saved; bands edited over the grid cells, added, saved together and deleted
// one at a time. No menu entry opens it: an opener gives it the contract and the
// mode (setContract, setMode) and shows it.
#include <QList>
#include <QWidget>

#include "commission/frm收费提成标准设置_columns.h"

class BandCellEditor;
class Grid;
class QLineEdit;
class QListWidget;
class QPushButton;

class frm收费提成标准设置 : public QWidget {
public:
    explicit frm收费提成标准设置(QWidget* parent = nullptr);

    // What the opener sets before showing the screen: the contract number (the tag of
    // the contract grid) and the mode as "code name" (Text1).
    void setContract(const QString& contractNo);
    void setMode(const QString& code, const QString& name);
    QString contractNo() const { return m_contractNo; }
    QString modeCode() const;
    bool showsTemplate() const { return m_template; } // the tag "模板"
    bool adding() const;                               // Command1 reads "取消新增"

    void 合同信息读取();
    void 提成额方式列表();
    void 合同提成标准列表(const QString& contractNo, const QString& itemCode);
    void itemClicked();                 // List1
    void gridClicked(int row, int col); // MSFlexGrid1
    void addClicked();                  // Command1
    void saveClicked();                 // Command3
    void deleteClicked();               // Command4

private:
    BandCellEditor* editor = nullptr;      // the band cell editor over MSFlexGrid1
    Grid* m_contract = nullptr;            // MSFlexGrid2: the contract
    Grid* m_standards = nullptr;           // MSFlexGrid1: the standards
    QLineEdit* m_item = nullptr;           // Text1: the chosen fee item, "code name"
    QListWidget* m_items = nullptr;        // List1: the fee items to choose from
    QPushButton* m_addButton = nullptr;    // Command1: add: "新增" / "取消新增"
    QPushButton* m_closeButton = nullptr;  // Command2: close: "退出"
    QPushButton* m_saveButton = nullptr;   // Command3: save: "保存"
    QPushButton* m_deleteButton = nullptr; // Command4: delete: "删除"

    // A new standard being entered ("新增" pressed; Command1 then cancels it), with its caption.
    void setAdding(bool on);
    bool m_adding = false;
    void 在用收费项目列表();
    QString currentItemCode() const;       // the code of List1's current fee item
    QString headerCell(int column) const;  // a cell of the kept contract header
    // The kept band of a grid row (nullptr outside the bands), a new one under the list,
    // and a value put into a band and its cell.
    commission::standardgrid::ShownStandard* standardAt(int row);
    int appendStandard(const commission::standardgrid::ShownStandard& s);
    void storeValue(int row, int col, const QString& value);
    QList<commission::standardgrid::ShownStandard> m_rows; // one per MSFlexGrid1 row
    QString m_contractNo;
    QString m_modeCode;   // the mode Text1 shows
    QStringList m_header; // the contract header as MSFlexGrid2 shows it
    bool m_template = false;
    int m_highlighted = -1;
    QString m_templateItem; // the List1 text of the template's fee item
};
