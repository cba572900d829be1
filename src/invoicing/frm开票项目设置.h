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
    QString officeEntry() const;
    // The folder the picker shows.
    QString pickerPath() const;
    void setPickerPath(const QString& path);

    QComboBox* Combo1 = nullptr;
    Grid* MSFlexGrid1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QToolButton* Command3 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Label2[3] = {};
    OverlayPanel* Picture1 = nullptr;
    OverlayPanel* Picture2 = nullptr;
    OverlayPanel* Picture3 = nullptr;
    OverlayPanel* Picture4 = nullptr;
    OverlayPanel* Picture5 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* Command4 = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    QLineEdit* Text6 = nullptr;
    QPushButton* Command11 = nullptr;
    QLineEdit* Text5[2] = {};
    QLabel* Label1_11 = nullptr;
    QPushButton* Command10 = nullptr;
    QLineEdit* Text2[4] = {};
    QPushButton* Command6[4] = {};
    QPushButton* Command5 = nullptr;
    QLabel* Label3 = nullptr; // the picker's title
    QTreeView* Dir1 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QString m_madeFolder; // the folder just made, which Text4 renames
    QPushButton* Command7 = nullptr;
    QPushButton* Command8 = nullptr;
    QPushButton* Command9 = nullptr;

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
