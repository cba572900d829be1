#pragma once
// The fee-item catalogue screen: the grid of every item, the editor below it,
// the account picker tree, and the five list orders.
#include <QHash>
#include <QList>
#include <QSet>

#include "common/fields.h"
#include "common/listscreen.h"

#include "reference/feeitems.h"
#include "reference/hierarchy.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QStatusBar;

class frm收费项目设置 : public ListScreen {
public:
    explicit frm收费项目设置(QWidget* parent = nullptr);

    // The node text ("code name") of an account code; empty when it has no node.
    QString 显示科目(const QString& code) const;

    // The screen's handlers, public so that a test can drive them as a user would.
    void Form_Load();
    void selectCurrentRow();
    void Command1_Click(); // 保存
    void Command2_Click(); // 删除
    void Option3_Click(int index);
    void toggleAccountTree(bool forTaxAccount);
    void TreeView1_DblClick();

    bool isNewMode() const { return mode() == Mode::Adding; }
    int blankRow() const { return m_blankRow; }

    // Controls by role, the form's control name beside each; the ones tests reach keep
    // their control names.
    Grid* Grid1 = nullptr;             // the fee items, one a line, a blank line for a new one
    QLineEdit* Text1_0 = nullptr;      // code "项目代号"
    QLineEdit* Text1_1 = nullptr;      // name "项目名称"
    QPlainTextEdit* Text1_2 = nullptr; // remarks "备注"
    QLineEdit* Text1_3 = nullptr;      // rate "税率" (any characters, checked on saving)
    PickerBox* account = nullptr;      // Text2 with its picker Command5
    PickerBox* taxAccount = nullptr;   // Text4 with its picker Command4
    QLineEdit* Text2 = nullptr;        // account "对应科目"
    QLineEdit* Text3 = nullptr;        // display name "显示名称"
    QLineEdit* Text4 = nullptr;        // tax account "税收科目"
    QToolButton* accountPick = nullptr;    // Command5: opens the account tree for the account
    QToolButton* taxAccountPick = nullptr; // Command4: opens the account tree for the tax account
    QList<QRadioButton*> Option1; // categories "费用类别", in their order
    QList<QRadioButton*> Option2; // receipt types "票据类型", in their order
    // List orders "排序查询": 0 项目代号, 1 项目名称, 2 对应科目, 3 项目类别, 4 票据类型.
    QList<QRadioButton*> Option3;
    QPushButton* Command1 = nullptr;   // save "保存"
    QPushButton* Command2 = nullptr;   // delete "删除"
    QPushButton* closeButton = nullptr; // Command3 "关闭"
    QTreeWidget* TreeView1 = nullptr;  // the account tree, shown under the box it picks for
    QStatusBar* statusBar = nullptr;   // StatusBar1
    QList<QLabel*> panels; // the nine status panels

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void fillGrid(const QList<feeitems::Record>& rows);
    void setRowCells(int row, const feeitems::Record& r);
    void widenColumns(int fromRow, int toRow, bool includeLast);
    void LoadAccountTree();
    void hideTree();
    void makeBlankRowCurrent();
    static void clearOptions(const QList<QRadioButton*>& group);
    static QString checkedCaption(const QList<QRadioButton*>& group);
    static void checkCaption(const QList<QRadioButton*>& group, const QString& caption);
    feeitems::Input fields() const;
    // The listed item of a grid row; an empty record for the blank line.
    feeitems::Record recordAt(int row) const;
    QString rateBoxText(const feeitems::Record& r) const;
    static void reportSaveError(const DbError& e);

    QList<HierarchyNode> m_accounts;
    QHash<qint64, feeitems::Record> m_records; // the items listed, by identity
    QSet<qint64> m_rateLeftBlank;              // saved with no rate: the cell shows none until the list is read again
    int m_blankRow = 1;
    bool m_treeForTax = false;
};
