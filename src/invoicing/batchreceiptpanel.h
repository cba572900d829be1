#pragma once
// The batch on the print file screen (Picture7): the grid of the batch's receipts
// (MSFlexGrid1), one block of five rows each with its number, its payer and its
// sheet drawn as pictures merged down the block and one detail line a row. It keeps
// the receipts as the caller handed them over and as the editors and the print
// completion change them; the cells are shown only.
#include <QFrame>
#include <QList>
#include <functional>

#include "collection/deskchoices.h"
#include "invoicing/printfile.h"

class Grid;

// What the payer editor gives a receipt.
struct BatchPayer {
    QString kind;     // 付款方式
    QString phone;    // 手机
    QString payer;    // 付款方
    QString idType;   // 证件类型
    QString idNumber; // 证件号码
};

// What the number editor gives a receipt: its sheet's number and ID, and the number
// actually printed on it.
struct BatchSheet {
    QString number;       // 票据编号
    QString actualNumber; // 实际票据编号
    QString sheetId;      // 票据ID
};

class BatchReceiptPanel : public QFrame {
    Q_OBJECT

public:
    BatchReceiptPanel(QWidget* parent, QWidget* screen, const QList<invoicing::printfile::BatchReceipt>& receipts);

    const QList<invoicing::printfile::BatchReceipt>& receipts() const { return m_receipts; }
    // The first receipt still without a sheet, where the next book's sheets go.
    int nextReceipt() const { return m_nextReceipt; }

    // The grid laid out afresh, one block per receipt with its payer picture.
    void showReceipts();
    // The book's free sheets given in order from the first receipt still without one;
    // true when every receipt has its sheet.
    bool giveSheets(const QList<collection::BlankSheet>& sheets, const QString& book);
    // A receipt's payer as edited; its picture redrawn.
    void setPayer(int receipt, const BatchPayer& p);
    // A receipt's sheet as edited: a sheet chosen from the list (another ID) is of
    // `book`, the book chosen now; otherwise the receipt keeps the sheet, and the
    // book, it had. Its picture redrawn.
    void setSheet(int receipt, const BatchSheet& s, const QString& book);

    // A click on the grid: on a block's payer before the sheets are given, or on its
    // sheet after, that receipt's editor opens over the block.
    void gridClicked(int row, int col);

    // Told before a click is handled, to hide the lists dropped over the grid.
    std::function<void()> clicked;
    // Told when the grid scrolls, to hide the editors and their lists.
    std::function<void()> scrolled;
    // Told the receipt whose payer or sheet was clicked and the block's corner in the screen.
    std::function<void(int receipt, QPoint at)> payerClicked;
    std::function<void(int receipt, QPoint at)> sheetClicked;

private:
    Grid* grid; // MSFlexGrid1: the receipts, one block each

    void drawPayerPicture(int receipt);
    void drawNumberPicture(int receipt);

    QWidget* m_screen;
    QList<invoicing::printfile::BatchReceipt> m_receipts;
    int m_nextReceipt = 0;
    bool m_sheetsGiven = false; // "pclok": the print completion gave the sheets (payers kept, sheets may be changed)
};
