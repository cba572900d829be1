#pragma once
// The print-file screen: receipts handed to an outside receipt-printing program
// through a copy of a template workbook, then tied to the receipt sheets they were
// printed on. No menu opens it; a calling screen runs it with a request and reads
// the hand-back.
#include <QDialog>
#include <QList>
#include <QString>
#include <array>
#include <functional>

#include "common/fields.h"
#include "invoicing/printfile.h"

class Grid;
class OverlayPanel;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

// What a calling screen hands to the print-file screen.
struct PrintFileRequest {
    // "前台收款", "装修登记", "银行扣缴处理" or another word (nothing handed back).
    QString caller;
    bool batch = false;
    QList<printfile::BatchReceipt> receipts; // the batch
    printfile::SingleReceipt single;         // a single receipt's boxes, filled or left for the user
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
    const QList<printfile::BatchReceipt>& receipts() const { return m_receipts; }
    int nextBatchReceipt() const { return m_nextReceipt; }

    // Handlers (public for tests).
    void Command4_Click(); // 生成导出文件
    void Command5_Click(); // 浏览导出文件
    void Command1_Click(); // 处理结束
    void Command7_Click(); // 保存 (settings)
    void Combo1_Click();
    void List4_Click();
    void Command12_Click(); // 票据作废
    void Command10_Click(); // 确定
    void Command13_Click(); // 批打印票据完成
    void gridClicked(int row, int col);
    void savePayerEditor();
    void saveNumberEditor();
    void List6_Click();

    // Controls.
    QPushButton *Command4, *Command5, *Command1, *Command8, *Command13, *Command9;
    QLineEdit *Text1_0, *Text1_1;
    QPushButton *Command6, *Command3, *Command7, *Command2;
    QLineEdit *Text3, *Text4, *Text5, *Text6, *Text7, *Text8, *Text9, *Text10, *Text11, *Text13, *Text14;
    std::array<QLineEdit*, 15> Text12{};
    QRadioButton *Option1_0, *Option1_1;
    QToolButton *Picture3, *Picture4, *Picture5;
    QLabel* Label1_3;
    QListWidget *List1, *List2, *List3, *List4, *List5, *List6;
    OverlayPanel *Picture2, *Picture6;
    CodedCombo* Combo1; // the receipt book: "book type", the book as item data and its free sheets as extra
    QLabel *Label1_7, *Label1_2;
    QLineEdit *Text16, *Text2;
    QPushButton *Command11, *Command10, *Command12;
    QFrame *Picture7, *Picture8, *Picture11;
    Grid* MSFlexGrid1;
    std::array<QLineEdit*, 5> Text15{};
    std::array<QLineEdit*, 2> Text17{};
    std::array<QToolButton*, 7> Picture9{};

private:
    void buildSingleArea(QWidget* area);
    void buildSettingsPanel();
    void buildCompletionPanel();
    void buildBatchPanel();
    void buildEditors();
    QListWidget* makeDropList(const QString& name, const QStringList& items, QLineEdit* target);
    void toggleListUnder(QListWidget* list, QWidget* box);
    void loadSettings();
    void rebuildBatchGrid();
    void drawPayerPicture(int receipt);
    void drawNumberPicture(int receipt);
    void fillFreeSheets(QListWidget* list);
    void hideLists();
    void openPanel(OverlayPanel* panel);
    printfile::SingleReceipt singleReceipt() const;
    printfile::Settings settings() const;
    QString chosenBook() const;
    bool deleteExportFile();
    void finish(const QString& handBack);

    QString m_caller;
    bool m_batch = false;
    bool m_idTypeForBatch = false; // the identity-type list fills the batch box (Text15(3)), not Text7
    bool m_sheetsGiven = false; // "pclok": the batch receipts have their sheets
    QList<printfile::BatchReceipt> m_receipts;
    QString m_typeCode, m_typeText;
    std::function<void(const QString&)> m_bankHandBack;
    QString m_exportFile;
    QString m_handBack;
    int m_nextReceipt = 0;
    int m_payerReceipt = -1;  // receipt open in the payer editor
    int m_numberReceipt = -1; // receipt open in the number editor
    QString m_numberEditorId; // the sheet ID chosen in the number editor
};
