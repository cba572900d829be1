#pragma once
// The fee-item catalogue screen: the grid of every item, the editor below it,
// the account picker tree, and the five list orders.
#include <QHash>
#include <QList>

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

    Grid* Grid1 = nullptr;
    QLineEdit* Text1_0 = nullptr;      // code
    QLineEdit* Text1_1 = nullptr;      // name
    QPlainTextEdit* Text1_2 = nullptr; // remarks
    QLineEdit* Text1_3 = nullptr;      // rate (any characters, checked on saving)
    PickerBox* account = nullptr;      // Text2 with its picker Command5
    PickerBox* taxAccount = nullptr;   // Text4 with its picker Command4
    QLineEdit* Text2 = nullptr;        // account
    QLineEdit* Text3 = nullptr;        // display name
    QLineEdit* Text4 = nullptr;        // tax account
    QToolButton* Command5 = nullptr;
    QToolButton* Command4 = nullptr;
    QList<QRadioButton*> Option1; // categories
    QList<QRadioButton*> Option2; // receipt types
    QList<QRadioButton*> Option3; // list orders
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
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
    QString rateBoxText(int row) const;
    QString remarksBoxText(int row) const;
    static void reportSaveError(const DbError& e);

    QList<HierarchyNode> m_accounts;
    QHash<qint64, feeitems::Record> m_records; // the items listed, by identity
    int m_blankRow = 1;
    bool m_treeForTax = false;
};
