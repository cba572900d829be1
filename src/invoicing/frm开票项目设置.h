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
    void officeChosen(); // Combo1
    void gridClicked(int row, int col); // MSFlexGrid1
    void cellEditorEntered(); // Text1_Enter
    void pickAccountClicked(); // Command3: account picker
    void accountChosenClicked(); // Command11: account chosen
    void saveClicked(); // Command1: 保存
    void linkClicked(int index); // Label2
    void applyClicked(); // Command4: 应用
    void confirmNumberingClicked(); // Command10: numbering 确定
    void pickFolderClicked(int index); // Command6
    void confirmFolderClicked(); // Command7: picker 确定
    void newFolderClicked(); // Command9: 新建文件夹
    void newFolderNamed(); // Text4_Enter: rename the new folder
    void saveFoldersClicked(); // Command5: folders 保存

    // The rows shown, as the save reads them.
    QList<invoicing::InvoiceItemRow> gridRows() const;
    QString officeCode() const;
    QString officeName() const; // names the office's folders file
    // The folder the picker shows.
    QString pickerPath() const;
    void setPickerPath(const QString& path);

    QComboBox* m_office = nullptr; // Combo1: the office: its code as item data, its name as CodedCombo::NameRole
    Grid* m_itemsGrid = nullptr; // MSFlexGrid1: the fee items with their invoicing names, taxed accounts, terminal items and tax rates
    QLineEdit* m_cellEditor = nullptr; // Text1: the cell editor over MSFlexGrid1
    QToolButton* m_accountPickerButton = nullptr; // Command3: the account picker: "…" in a taxed-account cell
    QPushButton* m_save = nullptr; // Command1: "保存"
    QPushButton* m_exit = nullptr; // Command2: "退出"
    QPushButton* m_links[3] = {}; // Label2: the links: 0 "应用到其他项目", 1 "接口文件目录设置", 2 "接口文件编号设置"
    OverlayPanel* m_applyPanel = nullptr; // Picture1: "应用到其他项目"
    OverlayPanel* m_foldersPanel = nullptr; // Picture2: "接口文件目录设置": the four folders
    OverlayPanel* m_folderPickerPanel = nullptr; // Picture3: "接口文件目录设置": the folder picker
    OverlayPanel* m_numberingPanel = nullptr; // Picture4: "接口文件编号设置"
    OverlayPanel* m_accountPanel = nullptr; // Picture5: "应税科目选择"
    QListWidget* m_applyTargets = nullptr; // List1: the items to apply the row to ("请选择应用到的项目")
    QPushButton* m_apply = nullptr; // Command4: "应用"
    QTreeWidget* m_accountTree = nullptr; // TreeView1: the accounts to choose from
    QLineEdit* m_chosenAccount = nullptr; // Text6: the account chosen
    QPushButton* m_confirmAccount = nullptr; // Command11: "确定" (the account)
    QLineEdit* m_numbering[2] = {}; // Text5: 0 "编号字", 1 "起始编号"
    QLabel* m_numberingExample = nullptr; // Label1_11: what the numbering gives
    QPushButton* m_confirmNumbering = nullptr; // Command10: "确定" (the numbering)
    QLineEdit* m_folders[4] = {}; // Text2: 0 "导出文件目录", 1 "回写文件目录", 2 "备份文件目录", 3 "手动导出目录"
    QPushButton* m_pickFolder[4] = {}; // Command6: "…": the folder picker for Text2 of the same index
    QPushButton* m_saveFolders = nullptr; // Command5: "保存" (the folders)
    QLabel* m_pickerTitle = nullptr; // Label3: the picker's title
    QTreeView* m_folderTree = nullptr; // Dir1: the folders to pick from
    QLineEdit* m_pickedFolder = nullptr; // Text3: the folder picked
    QLineEdit* m_newFolderName = nullptr; // Text4: the name of a new folder, while it is named
    QString m_madeFolder; // the folder just made, which Text4 renames
    QPushButton* m_confirmFolder = nullptr; // Command7: "确定" (the folder)
    QPushButton* m_cancelPicker = nullptr; // Command8: "取消" (the folder picker)
    QPushButton* m_newFolder = nullptr; // Command9: "新建文件夹"

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildControls();
    void buildPanels();
    void showRows(const QList<invoicing::InvoiceItemRow>& rows);
    // The rows shown, one per grid row: their fee item and id, and what is typed into
    // the cells the editor reaches (the edit commit writes the row, then its cell).
    QList<invoicing::InvoiceItemRow> m_shown;
    // The text a row's cell shows (empty outside the rows and the edited columns).
    QString shownCell(int row, int col) const;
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
