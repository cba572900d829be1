/*
 * Puts together the frame in which new receipts are entered and passes the screen's calls on to
 * its three parts. The pager reads and fills the choices and the lines directly, while the lines
 * reach the pager only through the linesChanged hook set here.
 */
#include "exchange/newreceiptpanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/text.h"

NewReceiptPanel::NewReceiptPanel(QWidget* screen) : QFrame(screen)
{
    setObjectName(S("Picture2"));
    setFrameShape(QFrame::StyledPanel);
    auto* p2 = new QVBoxLayout(this);
    // The order of creation is the order from top to bottom: the choices' rows, the grid, then the
    // strip, added last.
    m_choices = new NewReceiptChoices(screen, this, p2);
    m_lines = new NewReceiptLines(*m_choices, this, p2);
    // The strip under the lines: remark and drawer, the totals, the position and the buttons.
    auto* strip = new QFrame(this);
    strip->setObjectName(S("Picture4"));
    auto* p4 = new QGridLayout(strip);
    p4->setContentsMargins(0, 0, 0, 0);
    m_choices->placeOnStrip(strip, p4);
    m_lines->placeOnStrip(strip, p4);
    // Made after the lines are on the strip, because layPaging lays out the deletion button they
    // created there.
    m_pager = new NewReceiptPager(*m_choices, *m_lines, strip, p4);
    auto* paging = new QHBoxLayout;
    m_pager->layPaging(paging);
    p4->addLayout(paging, 2, 0, 1, 8);
    // In the totals' row the captions stand in even columns and the boxes in odd ones, so the
    // boxes get the spare width.
    for (int c : {1, 3, 5, 7}) p4->setColumnStretch(c, 1);
    p2->addWidget(strip);

    // A false answer makes the lines undo a deletion.
    m_lines->linesChanged = [this] { return m_pager->rewriteShown(); };
}

// Empties only the boxes; the lines and the stored receipts have clearLines and clearSet.
void NewReceiptPanel::clearBoxes()
{
    m_choices->clear();
    m_lines->clearTotals();
    m_pager->clearTotals();
}

void NewReceiptPanel::buildPopups()
{
    m_choices->buildPopups();
}

void NewReceiptPanel::printModeChanged(bool noPrint)
{
    m_choices->printModeChanged(noPrint);
}

void NewReceiptPanel::listDrawers()
{
    m_choices->listDrawers();
}

void NewReceiptPanel::listOffices()
{
    m_choices->listOffices();
}

void NewReceiptPanel::setTypes(const QList<exchange::TypeEntry>& types)
{
    m_choices->setTypes(types);
}

void NewReceiptPanel::hidePopups()
{
    m_choices->hidePopups();
}

void NewReceiptPanel::takeOldReceipt(const exchange::OldReceipt& old)
{
    m_choices->takeOldReceipt(old);
}

void NewReceiptPanel::chooseTypeNamed(const QString& text)
{
    m_choices->chooseTypeNamed(text);
}

QString NewReceiptPanel::officeCode() const
{
    return m_choices->officeCode();
}

QString NewReceiptPanel::officeName() const
{
    return m_choices->officeName();
}

// Refers to the table itself, so what the caller changes in it is what lines are next priced from.
exchange::FeeItemTaxTable& NewReceiptPanel::taxes()
{
    return m_choices->taxes;
}

void NewReceiptPanel::clearLines()
{
    m_lines->clear();
}

void NewReceiptPanel::hideEditor()
{
    m_lines->hideEditor();
}

void NewReceiptPanel::copyLine(const QStringList& old)
{
    m_lines->copyLine(old);
}

// Changes made through this reference reach the set but do not redraw the panel or its totals.
exchange::NewReceiptSet& NewReceiptPanel::receipts()
{
    return m_pager->receipts;
}

void NewReceiptPanel::clearSet()
{
    m_pager->clearSet();
}

void NewReceiptPanel::showPosition(const QString& caption)
{
    m_pager->showPosition(caption);
}

QString NewReceiptPanel::setAmountText() const
{
    return m_pager->setAmountText();
}

// The pager tests each hook before calling it, so any of them may be empty.
void NewReceiptPanel::setPagerHooks(const std::function<bool()>& noPrint, const std::function<void(exchange::NewReceipt&)>& completeRecord,
                                    const std::function<void(const QString&)>& showIssueDate)
{
    m_pager->noPrint = noPrint;
    m_pager->completeRecord = completeRecord;
    m_pager->showIssueDate = showIssueDate;
}
