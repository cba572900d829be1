#pragma once
// The dunning notice screen ("催缴通知单打印", menu "缴款通知书打印"): the contracts
// of each of the office's buildings that still owe a chosen fee item up to a month,
// the notice of the contract clicked previewed on a print format of this screen,
// and printed on the program's printer. The arrears are notices/dunningdata.h, the
// drawing the report printer (notices/reportprinter.h).
#include "notices/dunningframe.h"
#include "notices/printformats.h"
#include "notices/reportprinter.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frm缴款通知书打印 : public DunningFrame {
public:
    explicit frm缴款通知书打印(QWidget* parent = nullptr);

    // Handlers, public so that a test drives them as a user would.
    void formatChosen();                      // Combo2: a notice format chosen
    void feeItemClicked(QTreeWidgetItem* n);  // TreeView3: a fee item (or category) clicked
    void refreshClicked();                    // Command2: 刷新合同列表
    void contractClicked(QTreeWidgetItem* n); // TreeView1: a contract (or building) clicked: preview
    void printClicked();                      // Command3: 打印
    void printerSetupClicked();               // Command4: 打印机设置

    const QStringList& feeItems() const { return m_items; }
    const notices::reportprinter::Condition& headCondition() const { return m_head; }
    const notices::reportprinter::Condition& listCondition() const { return m_list; }

private:
    QLabel* formatCaption = nullptr;           // Label3 "选择通知书"
    QPushButton* printerSetupButton = nullptr; // Command4 "打印机设置"
    QPushButton* printButton = nullptr;        // Command3 "打印"
    QPushButton* closeButton = nullptr;        // Command1 "退出"
    QLineEdit* printerBox = nullptr;           // Text2: the printer's name, read only
    QComboBox* m_formatChoice = nullptr;       // Combo2: the notice format (m_formats, index for index)

    void showPrinterName();

    QList<notices::printformats::PrintFormat> m_formats;
    notices::printformats::PrintFormat m_format;
    QList<notices::printformats::PrintFormatItem> m_formatItems;
    bool m_formatLoaded = false;
    QStringList m_items; // 收费项目列表
    notices::reportprinter::Condition m_head, m_list;
};
