#pragma once
// The invoicing items screen (caption "开票项目设置"): per office, the goods code,
// goods name, rate and taxable account of each current fee item; applying them to
// other offices; the file channel's export numbering and exchange folders; and the
// account picker over the chart of accounts. Opened modally from the front desk.
#include <QDialog>
#include <QList>

#include "invoicing/invoiceitems.h"
#include "reference/hierarchy.h"

class Grid;
class OverlayPanel;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

class frm开票项目设置 : public QDialog {
public:
    explicit frm开票项目设置(QWidget* parent = nullptr);

    // Handlers, as the controls call them.
    void 科目列表();
    void 获取编号();
    void Combo1_Click();
    void MSFlexGrid1_Click(int row, int col);
    void Text1_Enter();
    void Command3_Click();  // account picker
    void Command11_Click(); // account chosen
    void Command1_Click();  // 保存
    void Label2_Click(int index);
    void Command4_Click();  // 应用
    void Command10_Click(); // numbering 确定
    void Command6_Click(int index);
    void Command7_Click(); // picker 确定
    void Command9_Click(); // 新建文件夹
    void Text4_Enter();    // rename the new folder
    void Command5_Click(); // folders 保存

    // The grid rows as the save reads them.
    QList<invoicing::InvoiceItemRow> gridRows() const;
    QString officeCode() const;
    QString officeName() const; // names the office's folders file
    // The folder the picker shows.
    QString pickerPath() const;
    void setPickerPath(const QString& path);

    QComboBox* Combo1 = nullptr; // the office: its code as item data, its name as CodedCombo::NameRole
    Grid* MSFlexGrid1 = nullptr; // the fee items with their invoicing names, taxed accounts, terminal items and tax rates
    QLineEdit* Text1 = nullptr; // the cell editor over MSFlexGrid1
    QToolButton* Command3 = nullptr; // the account picker: "…" in a taxed-account cell
    QPushButton* Command1 = nullptr; // "保存"
    QPushButton* Command2 = nullptr; // "退出"
    QPushButton* Label2[3] = {}; // the links: 0 "应用到其他项目", 1 "接口文件目录设置", 2 "接口文件编号设置"
    OverlayPanel* Picture1 = nullptr; // "应用到其他项目"
    OverlayPanel* Picture2 = nullptr; // "接口文件目录设置": the four folders
    OverlayPanel* Picture3 = nullptr; // "接口文件目录设置": the folder picker
    OverlayPanel* Picture4 = nullptr; // "接口文件编号设置"
    OverlayPanel* Picture5 = nullptr; // "应税科目选择"
    QListWidget* List1 = nullptr; // the items to apply the row to ("请选择应用到的项目")
    QPushButton* Command4 = nullptr; // "应用"
    QTreeWidget* TreeView1 = nullptr; // the accounts to choose from
    QLineEdit* Text6 = nullptr; // the account chosen
    QPushButton* Command11 = nullptr; // "确定" (the account)
    QLineEdit* Text5[2] = {}; // 0 "编号字", 1 "起始编号"
    QLabel* Label1_11 = nullptr; // what the numbering gives
    QPushButton* Command10 = nullptr; // "确定" (the numbering)
    QLineEdit* Text2[4] = {}; // 0 "导出文件目录", 1 "回写文件目录", 2 "备份文件目录", 3 "手动导出目录"
    QPushButton* Command6[4] = {}; // "…": the folder picker for Text2 of the same index
    QPushButton* Command5 = nullptr; // "保存" (the folders)
    QLabel* Label3 = nullptr; // the picker's title
    QTreeView* Dir1 = nullptr; // the folders to pick from
    QLineEdit* Text3 = nullptr; // the folder picked
    QLineEdit* Text4 = nullptr; // the name of a new folder, while it is named
    QString m_madeFolder; // the folder just made, which Text4 renames
    QPushButton* Command7 = nullptr; // "确定" (the folder)
    QPushButton* Command8 = nullptr; // "取消" (the folder picker)
    QPushButton* Command9 = nullptr; // "新建文件夹"

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildControls();
    void buildPanels();
    void showRows(const QList<invoicing::InvoiceItemRow>& rows);
    // The rows shown, one per grid row: their fee item and id; the cells the editor
    // reaches hold what is typed.
    QList<invoicing::InvoiceItemRow> m_shown;
    void hideEditor();
    void closePanels(bool applyPanelToo);
    void openEditor(int row, int col);
    void updateExplanation();
    bool editorKeyRefused(const QString& text) const;

    QList<HierarchyNode> m_accounts;
    QList<invoicing::InvoiceItemRow> m_items; // the current fee items with their own accounts
    int m_editRow = -1;
    int m_editCol = -1;
    int m_pickerIndex = -1;
    QFileSystemModel* m_dirs = nullptr;
};
