#pragma once
// The invoicing items screen (caption "开票项目设置"): per office, the goods code,
// goods name, rate and taxable account of each current fee item; applying them to
// other offices; the file channel's export numbering and exchange folders; and the
// account picker over the chart of accounts. Opened modally from the front desk.
// The screen holds the office choice, the save and the links, and wires its
// panels: the items grid with its editor and one panel per link and picker.
#include <QDialog>
#include <QList>

#include "invoicing/invoiceitems.h"

class AccountPickerPanel;
class ApplyToOfficesPanel;
class ExportFoldersPanel;
class ExportNumberingPanel;
class InvoiceItemsEditor;
class QComboBox;
class QPushButton;

class frm开票项目设置 : public QDialog {
public:
    explicit frm开票项目设置(QWidget* parent = nullptr);

    // Handlers, as the controls call them.
    void officeChosen(); // Combo1
    void gridClicked(int row, int col); // MSFlexGrid1
    void pickAccountClicked(); // Command3: account picker
    void saveClicked(); // Command1: 保存
    void linkClicked(int index); // Label2

    // The rows shown, as the save reads them.
    QList<invoicing::InvoiceItemRow> gridRows() const;
    QString officeCode() const;
    QString officeName() const; // names the office's folders file

private:
    QComboBox* m_office = nullptr; // Combo1: the office: its code as item data, its name as CodedCombo::NameRole
    InvoiceItemsEditor* m_items = nullptr; // MSFlexGrid1 with its cell editor Text1 and account button Command3
    QPushButton* m_save = nullptr; // Command1: "保存"
    QPushButton* m_exit = nullptr; // Command2: "退出"
    QPushButton* m_links[3] = {}; // Label2: the links: 0 "应用到其他项目", 1 "接口文件目录设置", 2 "接口文件编号设置"
    ApplyToOfficesPanel* m_applyPanel = nullptr; // Picture1: "应用到其他项目"
    ExportFoldersPanel* m_foldersPanel = nullptr; // Picture2: "接口文件目录设置": the four folders, with its picker Picture3
    ExportNumberingPanel* m_numberingPanel = nullptr; // Picture4: "接口文件编号设置"
    AccountPickerPanel* m_accountPanel = nullptr; // Picture5: "应税科目选择"

    void buildControls();
    void buildPanels();
    void closePanels(bool applyPanelToo);

    QList<invoicing::InvoiceItemRow> m_itemRows; // the current fee items with their own accounts
};
