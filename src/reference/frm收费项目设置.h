#pragma once
// The fee-item catalogue screen: the grid of every item, the editor below it,
// the account picker tree (reference/feeitemaccountpicker.h), and the five list orders.
#include <QHash>
#include <QList>
#include <QSet>

#include "common/fields.h"
#include "common/listscreen.h"

#include "reference/feeitems.h"

class QLabel;
class QPushButton;
class QRadioButton;
class FeeItemAccountPicker;
class FeeItemEditor;
class QStatusBar;

class frm收费项目设置 : public ListScreen {
public:
    explicit frm收费项目设置(QWidget* parent = nullptr);

    // The screen's handlers, public so that a test can drive them as a user would.
    void Form_Load();
    void selectCurrentRow();
    void saveClicked(); // Command1: 保存
    void deleteClicked(); // Command2: 删除
    void orderChosen(int index); // Option3
    void toggleAccountTree(bool forTaxAccount);
    void accountTreeDoubleClicked(); // TreeView1_DblClick

    bool isNewMode() const { return mode() == Mode::Adding; }
    int blankRow() const { return m_blankRow; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Controls by role, the form's control name beside each.
    Grid* m_itemsGrid = nullptr; // Grid1: the fee items, one a line, a blank line for a new one
    FeeItemEditor* m_editor = nullptr; // the fields and radios of the item shown
    // List orders "排序查询": 0 项目代号, 1 项目名称, 2 对应科目, 3 项目类别, 4 票据类型.
    QList<QRadioButton*> m_orders; // Option3
    QPushButton* m_save = nullptr; // Command1: save "保存"
    QPushButton* m_delete = nullptr; // Command2: delete "删除"
    QPushButton* closeButton = nullptr; // Command3 "关闭"
    FeeItemAccountPicker* m_accountPicker = nullptr; // TreeView1: the account tree, dropped over the box it picks for
    QStatusBar* statusBar = nullptr;                 // StatusBar1
    QList<QLabel*> m_panels;                         // StatusBar1_1 … _9: the nine status panels

    void fillGrid(const QList<reference::feeitems::Record>& rows);
    void setRowCells(int row, const reference::feeitems::Record& r);
    void widenColumns(int fromRow, int toRow, bool includeLast);
    void hideTree();
    void makeBlankRowCurrent();
    // The listed item of a grid row; an empty record for the blank line.
    reference::feeitems::Record recordAt(int row) const;
    QString rateBoxText(const reference::feeitems::Record& r) const;
    static void reportSaveError(const DbError& e);

    QHash<qint64, reference::feeitems::Record> m_records; // the items listed, by identity
    QSet<qint64> m_rateLeftBlank;              // saved with no rate: the cell shows none until the list is read again
    int m_blankRow = 1;
};
