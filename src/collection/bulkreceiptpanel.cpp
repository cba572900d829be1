/*
 * Assembles the receipt form from four parts (sheet choice, buyer fields, line editor and booking
 * details) and is the single object the screen talks to. Its methods pass calls on to the part
 * concerned and keep no values of their own, so what they return is what that part holds at the
 * time. The constructor makes one link between parts, from the sheet choice to the dates.
 */
#include "collection/bulkreceiptpanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "collection/bulkbookingdetails.h"
#include "collection/bulkbuyerfields.h"
#include "collection/bulklineeditor.h"
#include "collection/bulksheetchoice.h"
#include "common/controls.h"
#include "common/text.h"

namespace collection {

BulkReceiptPanel::BulkReceiptPanel(QWidget* screen) : OverlayPanel(screen, S("Picture4"), S("票据详细信息"), S("Image4"))
{
    titleLabel()->setObjectName(S("Label7(1)"));
    // One grid of rows for all parts, so that the tab order runs through them as laid out.
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    // The number given to each part is its row in the shared grid, so moving a part means checking
    // the rows of those below it.
    m_sheet = new BulkSheetChoice(g, 0, this);
    m_buyer = new BulkBuyerFields(g, 2, this);
    m_line = new BulkLineEditor(g, 4, this);
    // The remark belongs to the buyer fields but stands below the line, so it is placed after the
    // line editor has been created. Qt's default tab order follows the order in which widgets are
    // created.
    m_buyer->placeRemark(g, 5);
    m_line->placeTotals(g, 6);
    m_details = new BulkBookingDetails(g, 7, this);
    auto* buttons = new QHBoxLayout;
    m_confirmButton = namedButton(w, S("收款确定"), S("Command1"));
    m_quit = namedButton(w, S("退出"), S("Command3"));
    buttons->addWidget(m_confirmButton);
    buttons->addWidget(m_quit);
    g->addLayout(buttons, 8, 4, 1, 2);
    bodyLayout()->addWidget(w);

    // The sheet part does not know the details part; this callback lets its switch open or close
    // the dates. It runs later, when m_details has been set.
    m_sheet->switched = [this](bool on) { m_details->setDatesOpen(on); };
    // The callback is looked up at the click, so the screen may set it after construction, and a
    // click without one does nothing.
    connect(m_confirmButton, &QPushButton::clicked, this, [this] {
        if (confirmed) confirmed();
    });
    // Leaves through the overlay's own close, not through a separate path.
    connect(m_quit, &QPushButton::clicked, this, &OverlayPanel::close);
}

// Empties the line's totals and the buyer fields; the sheet choice and the booking details are not
// touched.
void BulkReceiptPanel::clearBoxes()
{
    m_line->clearTotals();
    m_buyer->clear();
}

void BulkReceiptPanel::setTypes(const QList<BulkReceiptType>& types, int chosen)
{
    m_sheet->setTypes(types, chosen);
}

const BulkReceiptType* BulkReceiptPanel::chosenType() const
{
    return m_sheet->chosenType();
}

bool BulkReceiptPanel::noPrint() const
{
    return m_sheet->noPrint();
}

std::optional<SheetRef> BulkReceiptPanel::chosenSheet() const
{
    return m_sheet->chosenSheet();
}

void BulkReceiptPanel::dropChosenSheet()
{
    m_sheet->dropChosenSheet();
}

// Replaces the guard held by the sheet part, so the last one set applies.
void BulkReceiptPanel::setGuard(const std::function<bool(const QString& what, const std::function<void()>& work)>& guard)
{
    m_sheet->guard = guard;
}

// Unlike clearBoxes, this leaves the line's totals standing.
void BulkReceiptPanel::clearBuyer()
{
    m_buyer->clear();
}

void BulkReceiptPanel::setPayer(const QString& name)
{
    m_buyer->setPayer(name);
}

Buyer BulkReceiptPanel::buyer() const
{
    return m_buyer->buyer();
}

QStringList BulkReceiptPanel::buyerTexts() const
{
    return m_buyer->buyerTexts();
}

QString BulkReceiptPanel::payer() const
{
    return m_buyer->payer();
}

QString BulkReceiptPanel::address() const
{
    return m_buyer->address();
}

QString BulkReceiptPanel::remark() const
{
    return m_buyer->remark();
}

void BulkReceiptPanel::setLine(const receipts::ReceiptLine& line)
{
    m_line->setLine(line);
}

// Handed on by reference with no copy made here, so a caller that needs the line as it is now
// should copy it.
const receipts::ReceiptLine& BulkReceiptPanel::line() const
{
    return m_line->line();
}

bool BulkReceiptPanel::lineShown() const
{
    return m_line->lineShown();
}

// The lookup is stored in the line part for later use, so whatever it captures must live as long
// as the panel may call it.
void BulkReceiptPanel::setTaxLookup(const std::function<const FeeItemTax*(const QString& itemCode)>& taxOf)
{
    m_line->taxOf = taxOf;
}

void BulkReceiptPanel::showToday()
{
    m_details->showToday();
}

void BulkReceiptPanel::setMethods(const QList<PaymentMethod>& methods)
{
    m_details->setMethods(methods);
}

void BulkReceiptPanel::setStaff(const QStringList& staff, const QString& userName)
{
    m_details->setStaff(staff, userName);
}

QDate BulkReceiptPanel::collectionDate() const
{
    return m_details->collectionDate();
}

QDate BulkReceiptPanel::issueDate() const
{
    return m_details->issueDate();
}

bool BulkReceiptPanel::methodChosen() const
{
    return m_details->methodChosen();
}

QString BulkReceiptPanel::paymentMethod() const
{
    return m_details->paymentMethod();
}

QString BulkReceiptPanel::issuerName() const
{
    return m_details->issuerName();
}

QString BulkReceiptPanel::payeeName() const
{
    return m_details->payeeName();
}

} // namespace collection
