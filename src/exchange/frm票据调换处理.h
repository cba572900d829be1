#pragma once
// Receipt exchange: an issued receipt of the department is found, replaced by one
// or more new receipts copied line by line from it (items and totals must match),
// and optionally cancelled by a red receipt; the exchange is printed through the
// invoice-file window or recorded on sheets chosen by hand, and stored at once.
// Each job is a panel of its own: the search conditions (ExchangeSearchPanel), the
// old receipt shown (OldReceiptPanel), the new receipts (NewReceiptPanel) and the
// red receipt, options and confirmation (ExchangeConfirmBar). The screen keeps the
// receipts found and the receipt types, and wires the panels.
#include <QList>
#include <QWidget>

#include "exchange/exchangeconfirmbar.h"
#include "exchange/exchangedata.h"
#include "exchange/exchangesearchpanel.h"
#include "exchange/newreceiptpanel.h"
#include "exchange/oldreceiptpanel.h"
#include "exchange/receiptfinder.h"

class QStatusBar;
class QTreeWidgetItem;

class frm票据调换处理 : public QWidget {
public:
    explicit frm票据调换处理(QWidget* parent = nullptr);

    void Combo2_Click();
    void Label2_Click();
    void Command1_Click(); // search
    void TreeView1_NodeClick(QTreeWidgetItem* node);
    void MSFlexGrid1_Click(); // the old receipt's line copied to the new receipt
    void Command4_Click();    // confirm / print
    void Command6_Click();

    // The old receipt's lines as MSFlexGrid1 shows them (row r is oldLines[r - 1], the grid's
    // columns each): what a line copied onto a new receipt, the confirmation's check and the
    // red lines read.
    QList<QStringList> oldLines;

private:
    ExchangeSearchPanel* m_searchPanel = nullptr; // Frame1
    // The found receipts and the old receipt's lines; its list (TreeView1), mark (Label2) and grid (MSFlexGrid1).
    ReceiptFinder* m_finder = nullptr;
    OldReceiptPanel* m_oldReceipt = nullptr;    // the old receipt's head, and Picture3 below its lines
    NewReceiptPanel* m_newReceipt = nullptr;    // Picture2
    ExchangeConfirmBar* m_confirmBar = nullptr; // Picture5
    QStatusBar* m_statusBar = nullptr;          // StatusBar1

    QWidget* buildFinder();
    void buildStatusBar();
    void keepFormTabOrder();
    void wire();
    void open();
    void 票据类型加载();
    void 票据簿列表(); // the red receipt's books of the searched type
    void clearBoxes();
    void hidePopups();
    void resetExchange();
    // The old receipt's lines gone from MSFlexGrid1 and from oldLines.
    void forgetOldLines();

    QList<exchange::TypeEntry> m_types;    // the entries of Combo2 and Combo4
    QList<exchange::FoundReceipt> m_found; // the receipts listed
};
