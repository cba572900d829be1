#pragma once
// The tax-control invoicing window ("百旺增值税发票打印"): the invoice a caller
// prepared, the seller, the next blank invoice of the device, and the buttons that
// issue and print it, reprint or void it, choose the invoice printer and keep the
// department's print margins. The work is TaxInvoiceFlow's; the window wires it.
#include <QDialog>
#include <QList>
#include <QStringList>
#include <memory>

#include "collection/receiptdispatch.h"
#include "common/prompter.h"
#include "invoicing/taxinvoiceflow.h"

class Grid;
class PartyBlockEditor;
class PrintMarginsPanel;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class frm百旺增值税发票打印 : public QDialog {
public:
    explicit frm百旺增值税发票打印(QWidget* parent = nullptr);
    ~frm百旺增值税发票打印() override;

    // The caller's invoice (every line) and its word; before the window is shown.
    void load(const collection::InvoiceRequest& request);
    // Activation: runs once, when the window is first shown (tests call it directly).
    void activateNow();
    // The hand-back text; empty when nothing was handed back.
    QString handBack() const { return m_flow->handBack(); }
    invoicing::TaxInvoiceFlow& flow() { return *m_flow; }
    // The department's key row of this computer, by the serial of its first disk
    // (nothing in the program calls it; activation takes the department's row).
    bool findWorkstationKey();

    // Buttons, as their clicks run them.
    void printInvoice();   // Command2
    void reprintInvoice(); // Command3
    void voidInvoice();    // Command8
    void chooseprinter();  // Command4
    void openMargins();    // Command5
    void closeMargins();   // Command7
    // Buyer and seller cell editors (Text5, Text6): a click on a block's cell.
    void editBuyer(int row, int col);
    void editSeller(int row, int col);

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void reject() override;

private:
    void readBack();
    void refresh();
    void finishIfDone(bool done);
    void placePanel();

    BoxPrompter m_prompter;
    std::unique_ptr<invoicing::taxdevice::TaxDeviceLink> m_link;
    std::unique_ptr<invoicing::TaxInvoiceFlow> m_flow;
    bool m_activated = false;
    QFrame* m_panel = nullptr;            // Picture1
    QList<QLineEdit*> m_text;             // Text1(0..9)
    Grid* m_lines = nullptr;              // MSFlexGrid2
    PartyBlockEditor* m_buyerBlock = nullptr;  // MSFlexGrid1 with its editor Text5
    PartyBlockEditor* m_sellerBlock = nullptr; // MSFlexGrid3 with its editor Text6
    QPushButton* m_print = nullptr;       // Command2
    QPushButton* m_reprint = nullptr;     // Command3
    QPushButton* m_void = nullptr;        // Command8
    PrintMarginsPanel* m_margins = nullptr; // Picture3
};

namespace invoicing {

// The front desk's invoicing dialog: the window above, shown modally.
class TaxInvoicingDialog : public collection::InvoicingDialog {
public:
    collection::InvoiceHandBack issue(const collection::InvoiceRequest& request, QWidget* parent) override;
};

} // namespace invoicing
