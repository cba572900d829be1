#pragma once
// The print-file screen: receipts handed to an outside receipt-printing program
// through a copy of a template workbook, then tied to the receipt sheets they were
// printed on. No menu opens it; a calling screen runs it with a request and reads
// the hand-back. Each job is a panel with its own state: the command bar
// (PrintFileCommandBar), the single receipt's boxes (SingleReceiptPanel), the batch's
// grid and receipts (BatchReceiptPanel) with its payer and number editors
// (BatchPayerEditor, BatchNumberEditor), the settings (PrintFileSettingsPanel) and
// the print completion with its books and free sheets (PrintCompletionPanel). The
// screen keeps the request, the file exported and the hand-back, holds the ID-type
// list the single receipt and the payer editor share, and wires the panels:
// exporting, completing and confirming.
#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

#include "invoicing/batchnumbereditor.h"
#include "invoicing/batchpayereditor.h"
#include "invoicing/batchreceiptpanel.h"
#include "invoicing/printcompletionpanel.h"
#include "invoicing/printfile.h"
#include "invoicing/printfilecommandbar.h"
#include "invoicing/printfilesettingspanel.h"
#include "invoicing/singlereceiptpanel.h"

class QLineEdit;
class QListWidget;
class QMouseEvent;

// What a calling screen hands to the print-file screen.
struct PrintFileRequest {
    // "前台收款", "装修登记", "银行扣缴处理" or another word (nothing handed back).
    QString caller;
    bool batch = false;
    QList<invoicing::printfile::BatchReceipt> receipts; // the batch
    invoicing::printfile::SingleReceipt single;         // a single receipt's boxes, filled or left for the user
    // The receipt type whose books the print completion offers, and the text shown after each book.
    QString receiptTypeCode;
    QString receiptTypeText;
    // The bank direct-debit caller's own hand-back ("批处理完成").
    std::function<void(const QString&)> bankHandBack;
};

class frm打印文件导出 : public QDialog {
public:
    explicit frm打印文件导出(const PrintFileRequest& request, QWidget* parent = nullptr);

    // Shows the screen modally; the hand-back for the caller: "book,number,ID" after
    // a single receipt, "批处理完成" after a batch, empty when nothing was printed.
    static QString run(const PrintFileRequest& request, QWidget* parent);

    QString handBack() const { return m_handBack; }
    QString exportFile() const { return m_exportFile; }

    // Handlers (public for tests).
    void Command4_Click();  // 生成导出文件
    void Command5_Click();  // 浏览导出文件
    void Command1_Click();  // 处理结束: the completion panel
    void Command7_Click();  // 保存 (settings)
    void Command10_Click(); // 确定 (completion)
    void Command13_Click(); // 批打印票据完成

protected:
    // A click on the screen itself closes the kind, item and ID-type lists.
    void mousePressEvent(QMouseEvent* e) override;

private:
    // The panels and the screen's own controls.
    PrintFileCommandBar* commands;         // Picture1: Command4, Command5, Command1, Command8, Command13, Command9
    SingleReceiptPanel* single;            // singleReceipt: Text3-Text14, Option1, Picture3-5, List1, List2
    BatchReceiptPanel* batch;              // Picture7: MSFlexGrid1
    PrintFileSettingsPanel* settingsPanel; // Picture2: Text1, Command6, Command3, Command7, Command2
    PrintCompletionPanel* completion;      // Picture6: Combo1, Label1(7), Text16, Command11, List4, Text2, Command10, Command12
    BatchPayerEditor* payerEditor;         // Picture8: Text15, Picture9(0)-(3), List5
    BatchNumberEditor* numberEditor;       // Picture11: Text17, Picture9(4)-(6), List6
    QListWidget* idTypeList;               // List3: the ID types, for Text7 or the payer editor's Text15(3)

    void wire();
    void loadSettings();
    invoicing::printfile::Settings settings() const;
    // Drops the ID-type list under `box`, the box it then fills.
    void dropIdTypes(QLineEdit* box);
    void hideLists();
    bool deleteExportFile();
    void finish(const QString& handBack);

    QString m_caller;
    bool m_batch = false;
    QString m_typeCode, m_typeText;
    std::function<void(const QString&)> m_bankHandBack;
    QLineEdit* m_idTypeTarget = nullptr; // the box the ID-type list fills (Text7, or Text15(3) from the payer editor)
    QString m_exportFile;
    QString m_handBack;
};
