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
    // The command bar.
    QPushButton* Command4;  // "生成导出文件"
    QPushButton* Command5;  // "浏览导出文件"
    QPushButton* Command1;  // "处理结束"
    QPushButton* Command8;  // "设置": opens the settings panel
    QPushButton* Command13; // "批打印票据完成"
    QPushButton* Command9;  // "取消打印"
    // The settings panel (Picture2).
    QLineEdit* Text1_0;    // the template file
    QLineEdit* Text1_1;    // the export folder
    QPushButton* Command6; // "浏览" for the template
    QPushButton* Command3; // "浏览" for the folder
    QPushButton* Command7; // "保存"
    QPushButton* Command2; // "取消"
    // The single receipt.
    QLineEdit* Text3;  // "开票项目"
    QLineEdit* Text4;  // "发票种类"
    QLineEdit* Text5;  // "付款方手机号码"
    QLineEdit* Text6;  // "付款方名称"
    QLineEdit* Text7;  // the payer's ID type
    QLineEdit* Text8;  // "付款方证件号码"
    QLineEdit* Text9;  // "收款方名称"
    QLineEdit* Text10; // "收款方证件号码"
    QLineEdit* Text11; // "主管税务机关"
    QLineEdit* Text13; // "附注"
    QLineEdit* Text14; // "合计金额(元)"
    std::array<QLineEdit*, 15> Text12{}; // the lines: 0-4 "开票项目说明", 5-9 "金额", 10-14 "备注"
    QRadioButton* Option1_0; // payer kind "单位"
    QRadioButton* Option1_1; // payer kind "个人"
    QToolButton* Picture3;   // drops List1 under Text4
    QToolButton* Picture4;   // drops List2 under Text3
    QToolButton* Picture5;   // drops List3 under Text7
    QLabel* Label1_3;        // "开票日期": today
    QListWidget* List1;      // the invoice kinds
    QListWidget* List2;      // the invoicing items
    QListWidget* List3;      // the ID types
    QListWidget* List4;      // the book's blank sheets, ID and number as item data
    QListWidget* List5;      // the payer kinds (payer editor)
    QListWidget* List6;      // the sheets to give (number editor), ID and number as item data
    OverlayPanel* Picture2;  // "设置"
    OverlayPanel* Picture6;  // "票据打印完成处理"
    CodedCombo* Combo1; // the receipt book: "book type", the book as item data and its free sheets as extra
    QLabel* Label1_7;        // "票据剩余张数：…"
    QLabel* Label1_2;        // "输入打印完成的票据编号"
    QLineEdit* Text16;       // the sheet chosen from List4
    QLineEdit* Text2;        // the number printed on the sheet, typed (single receipt)
    QPushButton* Command11;  // "▼": drops List4 under Text16
    QPushButton* Command10;  // "确定"
    QPushButton* Command12;  // "票据作废"
    // The batch.
    QFrame* Picture7;        // the batch area
    QFrame* Picture8;        // the payer editor, over the clicked block
    QFrame* Picture11;       // the number editor, over the clicked block
    Grid* MSFlexGrid1;       // the batch's receipts, one block each
    std::array<QLineEdit*, 5> Text15{}; // payer editor: 0 "付款方式", 1 "手机", 2 "付款方", 3 "证件" type, 4 its number
    std::array<QLineEdit*, 2> Text17{}; // number editor: 0 "票据编号：", 1 "实际票据编号："
    // 0 and 1 the payer editor's save and cancel, 2 and 3 its drops (List5, List3),
    // 4 the number editor's drop (List6), 5 and 6 its save and cancel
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
