#pragma once
// "定额票据销账处理": the front desk's panel for selling fixed-amount receipts. The
// cashier picks a fixed-amount book, ticks the sheets used (or types their number),
// picks the fee item and writes the sheets off. The screen hands in what the
// receipt panel holds (payer, dates, issuer and payee) through `context`.
#include <QDate>
#include <QList>
#include <functional>

#include "collection/einvoice.h"
#include "collection/fixedamount.h"
#include "common/overlaypanel.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace collection {

// What the write-off reads from the rest of the screen.
struct FixedAmountContext {
    QString payerName; // Text5(0)
    ReceiptPayer payer;
    QString office;  // the chosen office's code; empty when none
    QDate issued;    // DTPicker2
    QDate collected; // DTPicker1
    QString issuer;  // Combo6
    QString payee;   // Combo7
};

class FixedAmountPanel : public OverlayPanel {
public:
    explicit FixedAmountPanel(QWidget* screen);

    // 定额票据簿列表: the department's fixed-amount books.
    void listBooks(Db& db, const QString& department);
    // The fee items under their categories.
    void setItems(const QList<FixedAmountItem>& items);
    // The payment methods (the screen's list moves into the panel).
    void adoptMethodList(QComboBox* combo10);

    const QList<FixedAmountBook>& books() const { return m_books; }
    const QList<FixedAmountSheet>& sheets() const { return m_sheets; }
    QStringList bookEntries() const;
    QList<int> tickedRows() const;

    // Handlers.
    void Combo4_Click();
    void Check5_Click();
    void List3_ItemCheck();
    void Text7_Change();
    // The write-off; true when sheets were written off.
    bool Command9_Click();

    std::function<FixedAmountContext()> context;
    // The receipt total box Text1(1) of the screen.
    std::function<void(const QString&)> showTotal;

    QComboBox* Combo4 = nullptr;
    QListWidget* List3 = nullptr;
    QCheckBox* Check5 = nullptr;
    QTreeWidget* TreeView5 = nullptr;
    QGroupBox* Frame6 = nullptr;
    QLineEdit* Text6 = nullptr;
    QLineEdit* Text7 = nullptr;
    QLineEdit* Text9 = nullptr;
    QLineEdit* Text8 = nullptr;
    QComboBox* Combo10 = nullptr;
    QPushButton* Command9 = nullptr;

private:
    const FixedAmountBook* currentBook() const;
    QList<FixedAmountSheet> shownSheets() const;
    void showAmounts();

    QList<FixedAmountBook> m_books;
    QList<FixedAmountSheet> m_sheets;
    QList<FixedAmountItem> m_items;
    QFormLayout* m_frameForm = nullptr;
    bool m_filling = false;
};

} // namespace collection
