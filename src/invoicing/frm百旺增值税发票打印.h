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
class OverlayPanel;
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
    void saveMargins();    // Command6
    void closeMargins();   // Command7
    // Buyer and seller cell editors (Text5, Text6).
    void editBuyer(int row, int col);
    void editSeller(int row, int col);
    void editorEnter(bool seller);
    // The row the buyer's or the seller's editor stands on.
    int editorRow(bool seller) const { return seller ? m_sellerRow : m_buyerRow; }

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void reject() override;

private:
    void readBack();
    void refresh();
    void finishIfDone(bool done);
    void placeEditor(QLineEdit* editor, Grid* grid, int row);
    void placePanel();

    BoxPrompter m_prompter;
    std::unique_ptr<taxdevice::TaxDeviceLink> m_link;
    std::unique_ptr<invoicing::TaxInvoiceFlow> m_flow;
    bool m_activated = false;
    QFrame* m_panel = nullptr;            // Picture1
    QList<QLineEdit*> m_text;             // Text1(0..9)
    Grid* m_buyer = nullptr;              // MSFlexGrid1
    Grid* m_lines = nullptr;              // MSFlexGrid2
    Grid* m_seller = nullptr;             // MSFlexGrid3
    QLineEdit* m_buyerEditor = nullptr;   // Text5
    QLineEdit* m_sellerEditor = nullptr;  // Text6
    QStringList m_buyerTexts; // the buyer's fields as loaded and edited, in the block's row order
    // The seller's fields as the device settings give them and as edited (until the next refresh), in the block's row order.
    QStringList m_sellerTexts;
    int m_buyerRow = 0;
    int m_sellerRow = 0;
    QPushButton* m_print = nullptr;       // Command2
    QPushButton* m_reprint = nullptr;     // Command3
    QPushButton* m_void = nullptr;        // Command8
    OverlayPanel* m_margins = nullptr;    // Picture3
    QLineEdit* m_printer = nullptr;       // Text2
    QList<QLineEdit*> m_margin;           // Text3(0), Text3(1)
    QList<QLineEdit*> m_keyInfo;          // Text4(0), Text4(1)
    QPushButton* m_saveMargins = nullptr; // Command6
};

namespace invoicing {

// The front desk's invoicing dialog: the window above, shown modally.
class TaxInvoicingDialog : public collection::InvoicingDialog {
public:
    collection::InvoiceHandBack issue(const collection::InvoiceRequest& request, QWidget* parent) override;
};

} // namespace invoicing
