#pragma once
// Internal receipts exchanged for one tax invoice: a payer's internal receipts are
// found, gathered in the exchange list (older tax invoices marked for a red invoice)
// and exchanged once for one new document, printed or recorded on a chosen sheet.
// The work area (the found receipts, the one shown and the exchange list), the search
// panel, the payer picker and the new invoice are classes of their own; the screen
// wires them and runs the search, the gathering and the exchange.
#include <QWidget>

#include "invoicing/internalexchange.h"
#include "invoicing/internalnewinvoice.h"
#include "invoicing/internalpayerpicker.h"
#include "invoicing/internalsearchpanel.h"
#include "invoicing/internalworkarea.h"

class QStatusBar;

class frm内部凭证换税控发票处理 : public QWidget {
public:
    explicit frm内部凭证换税控发票处理(QWidget* parent = nullptr);

    void openSearchClicked(); // Command12: open the search panel
    void searchClicked(); // Command1: search
    void pickPayerClicked(); // Command10: payer picker
    void addToListClicked(); // Command3: add to the exchange list
    void removeOneClicked(); // Command2: remove one
    void removeAllClicked(); // Command4: remove all
    void confirmClicked(); // Command5: confirm

    QString 楼域范围串;

    // The layout printer (tests put a stand-in here).
    invoicing::internalexchange::LayoutPrinter layoutPrinter;

private:
    // The panels, each a class of its own: the work area (the found receipts, the one
    // shown and the exchange list), the new invoice below it, and the search panel and
    // the payer picker over it.
    InternalWorkArea* m_workArea = nullptr;       // Picture3
    InternalNewInvoice* m_newInvoice = nullptr;   // Picture1
    InternalSearchPanel* m_searchPanel = nullptr; // Picture2
    InternalPayerPicker* m_payerPicker = nullptr; // Picture6

    QList<qint64> m_range;

    QStatusBar* m_statusBar = nullptr; // StatusBar1

    // The wiring and the opening.
    void wire();
    void open();

    void updateButtons();
    void placePanels();
    void resizeEvent(QResizeEvent* e) override;
};
