/*
 * Keeps the stored receipts of an exchange and moves the panel through them. The position counts
 * from 1: up to the number stored it names a stored receipt, and one past that a receipt still
 * being entered. panelRecord gathers a receipt from the choices, the completeRecord hook and the
 * lines; storable checks it, and it is then appended or rewritten. 显示数据 goes the other way, from
 * the set to the panel.
 */
#include "exchange/newreceiptpager.h"

#include <QHBoxLayout>

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/controls.h"
#include "common/fields.h"
#include "common/messages.h"
#include "common/text.h"
#include "exchange/newreceiptchoices.h"
#include "exchange/newreceiptlines.h"

using namespace exchange;

NewReceiptPager::NewReceiptPager(NewReceiptChoices& choices, NewReceiptLines& lines, QFrame* strip, QGridLayout* rows)
    : QObject(strip), m_choices(choices), m_lines(lines)
{
    setObjectName(S("newReceiptPager"));
    m_setAmountBox = namedLineEdit(strip, QStringLiteral("Text3_9"));
    m_setTaxBox = namedLineEdit(strip, QStringLiteral("Text3_20"));
    const struct {
        const char* caption;
        int labelIndex;
        QLineEdit* box;
        int col;
    } sums[] = {{"换票金额合计", 12, m_setAmountBox, 4}, {"换票税额合计", 31, m_setTaxBox, 6}};
    for (const auto& s : sums) {
        s.box->setReadOnly(true);
        s.box->setAlignment(Qt::AlignRight);
        rows->addWidget(namedLabel(strip, S(s.caption), QStringLiteral("Label1"), s.labelIndex), 1, s.col);
        rows->addWidget(s.box, 1, s.col + 1);
    }
    m_positionLabel = namedLabel(strip, S("第   份共   份"), QStringLiteral("Label1"), 13);
    m_deleteReceipt = namedButton(strip, S("删除一张"), S("Command8"));
    m_pageButtons[1] = namedButton(strip, S("上一张"), S("Command3_1"));
    m_pageButtons[0] = namedButton(strip, S("下一张"), S("Command3_0"));

    connect(m_pageButtons[0], &QPushButton::clicked, this, [this] { Command3_Click(0); });
    connect(m_pageButtons[1], &QPushButton::clicked, this, [this] { Command3_Click(1); });
    connect(m_deleteReceipt, &QPushButton::clicked, this, [this] { Command8_Click(); });
}

void NewReceiptPager::clearSet()
{
    receipts.clear();
    receipts.position = 1;
}

void NewReceiptPager::clearTotals()
{
    m_setAmountBox->clear();
    m_setTaxBox->clear();
}

// Has to follow each change of the set, since the boxes do not update by themselves.
void NewReceiptPager::exchangeTotals()
{
    m_setAmountBox->setText(receipts.totalAmount().toString(2));
    m_setTaxBox->setText(receipts.totalTax().toString(2));
}

NewReceipt NewReceiptPager::panelRecord() const
{
    NewReceipt r;
    m_choices.fillRecord(r);
    // The lines write after the hook, so amount and tax come from them whatever the hook sets.
    if (completeRecord) completeRecord(r);
    m_lines.fillRecord(r);
    return r;
}

// --- storing and showing ------------------------------------------------------------

void NewReceiptPager::显示数据(int p)
{
    // `p` must name a stored receipt; receipts.position is left for the caller to set.
    const NewReceipt& r = receipts.at(p);
    m_choices.showRecord(r);
    m_positionLabel->setText(positionCaption(p, receipts.count()));
    if (showIssueDate) showIssueDate(r.issueDate);
    m_lines.showRecord(r);
}

// `rewriting` is 0 for a receipt to be added and its position for one to be rewritten. An empty
// message means accepted, and an unset noPrint hook counts as printing.
bool NewReceiptPager::storable(const NewReceipt& r, int rewriting)
{
    const PanelCheck c = panelRefusal(receipts, r.book, r.number, m_lines.count(), noPrint && noPrint(), rewriting);
    if (c.message.isEmpty()) return true;
    Messages::tell(c.message);
    if (c.openSheets) m_choices.openSheetList();
    return false;
}

bool NewReceiptPager::新增票据数据()
{
    const NewReceipt r = panelRecord();
    if (!storable(r, 0)) return false;
    receipts.append(r);
    exchangeTotals();
    return true;
}

bool NewReceiptPager::修改票据数据(int p)
{
    const NewReceipt r = panelRecord();
    if (!storable(r, p)) return false;
    receipts.rewrite(p, r);
    exchangeTotals();
    return true;
}

// A receipt still being entered has nothing stored to rewrite, so changes to its lines are
// accepted as they are.
bool NewReceiptPager::rewriteShown()
{
    const int p = receipts.position;
    return p > receipts.count() || 修改票据数据(p);
}

// The position must already stand one past the stored receipts, as the caption is made from it.
void NewReceiptPager::startNewReceipt()
{
    m_lines.startNew();
    m_choices.startNew();
    m_positionLabel->setText(positionCaption(receipts.position, receipts.count()));
}

// --- paging -------------------------------------------------------------------------

void NewReceiptPager::下一张()
{
    if (m_lines.isEmpty()) return;
    m_lines.hideEditor();
    int& p = receipts.position;
    // A stored receipt is rewritten before it is left; when that is refused, the position has not
    // moved yet.
    if (p <= receipts.count() && !修改票据数据(p)) return;
    ++p;
    if (p <= receipts.count()) {
        显示数据(p);
        return;
    }
    // Leaving stored receipt 2 of 2 makes p 3, one past the set, and an empty receipt begins.
    // Leaving an unstored receipt at 3 makes p 4: it is appended as the third, and the next begins
    // at 4.
    if (p == receipts.count() + 1) {
        startNewReceipt();
        return;
    }
    if (!新增票据数据()) {
        // The refused receipt stays on the panel at its old position.
        --p;
        return;
    }
    startNewReceipt();
}

void NewReceiptPager::Command3_Click(int index)
{
    if (index == 0) {
        下一张();
        return;
    }
    m_lines.hideEditor();
    if (receipts.position > 1) {
        --receipts.position;
        显示数据(receipts.position);
    }
}

void NewReceiptPager::Command8_Click()
{
    if (m_lines.isEmpty()) {
        Messages::tell(S("没有票据可删除!"));
        return;
    }
    int& p = receipts.position;
    if (!Messages::askYesNo(S("确认要删除第 %1 张票据吗?").arg(p), Messages::appTitle(), MsgIcon::Warning)) return;
    // A receipt not yet stored lies past the set, so nothing is removed for it.
    if (p <= receipts.count()) {
        if (receipts.count() == 1) {
            receipts.clear();
            m_lines.clearTotals();
            clearTotals();
        } else {
            receipts.remove(p);
            exchangeTotals();
        }
    }
    const int n = receipts.count();
    // Deleting 2 of 3 leaves p on the former third, which moved up. Deleting 3 of 3 leaves p past
    // the end, so the second is shown.
    if (p <= n) {
        显示数据(p);
    } else if (n >= 1) {
        p = n;
        显示数据(n);
    } else {
        p = 1;
        m_lines.clear();
        m_setAmountBox->clear();
    }
    m_lines.hideEditor();
}

void NewReceiptPager::layPaging(QHBoxLayout* paging)
{
    paging->addWidget(m_positionLabel);
    paging->addStretch();
    m_lines.placeDeleteButton(paging);
    for (QPushButton* b : {m_deleteReceipt, m_pageButtons[1], m_pageButtons[0]}) paging->addWidget(b);
}

void NewReceiptPager::showPosition(const QString& caption)
{
    m_positionLabel->setText(caption);
}

QString NewReceiptPager::setAmountText() const
{
    return m_setAmountBox->text();
}
