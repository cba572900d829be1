/*
 * Builds the widgets of the voucher page once, in the constructor, and afterwards rewrites only
 * their texts and the paging buttons' enabled state. showPages takes over a whole voucher and ends
 * in ShowVoucherPage, which fills the rows from m_pages; the paging buttons reach it through
 * turnPageClicked. The head texts are kept in m_head and copied to the labels by showHead, while
 * the number field is written separately because it depends on the page. setHead replaces m_head
 * whole, totals included, so when it is called after showPages, the totals in its argument are the
 * ones that stay.
 */
#include "vouchers/voucherpageview.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/text.h"
#include "vouchers/voucherattachmentlist.h"
#include "vouchers/vouchercolours.h"

using namespace vouchers;

namespace {

// The cell belongs to parent. The caller chooses the horizontal side only, as vertical centring is
// added here. The minimum width keeps a cell from collapsing when the columns are squeezed.
QLineEdit* voucherPageCell(QWidget* parent, const QString& name, Qt::Alignment align = Qt::AlignLeft)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setAlignment(align | Qt::AlignVCenter);
    e->setMinimumWidth(40);
    return e;
}

} // namespace

// Widgets get this view as parent, so Qt deletes them with it. The constructor ends in the look of
// a voucher without lines: zero amounts, page label 0 of 0 and paging off.
VoucherPageView::VoucherPageView(QWidget* screen) : QFrame(screen)
{
    setObjectName(S("Picture1"));
    setFrameShape(QFrame::Box);
    auto* body = new QHBoxLayout(this);
    body->setContentsMargins(4, 4, 4, 4);
    auto* left = new QVBoxLayout;
    body->addLayout(left, 5);

    auto* head = new QGridLayout;
    head->setHorizontalSpacing(6);
    head->setVerticalSpacing(2);
    const char* heads[] = {"凭证编号", "生成日期", "收款部门", "收款方式", "交审日期", "附件数量"};
    // Three caption and field pairs to a row: i / 3 is the row, (i % 3) * 2 the caption's column
    // and the next one the field's. Field 4 lands in row 1 with its caption in column 2 and its
    // box in column 3. Only the boxes stretch.
    for (int i = 0; i < 6; ++i) {
        m_headFields[i] = namedLabel(this, QString(), QStringLiteral("Label5_%1").arg(i));
        m_headFields[i]->setFrameShape(QFrame::StyledPanel);
        m_headFields[i]->setMinimumWidth(60);
        head->addWidget(namedLabel(this, S(heads[i])), i / 3, (i % 3) * 2);
        head->addWidget(m_headFields[i], i / 3, (i % 3) * 2 + 1);
        head->setColumnStretch((i % 3) * 2 + 1, 1);
    }
    // The voucher number with its page ("C202612000001-01") is the longest head text:
    // its box keeps room for all of it when the three columns share a narrow window.
    m_headFields[0]->setMinimumWidth(m_headFields[0]->fontMetrics().horizontalAdvance(S("C000000000000-00x")) + 2 * m_headFields[0]->frameWidth() + 4);
    left->addLayout(head);

    auto* lines = new QGridLayout;
    lines->setHorizontalSpacing(0);
    lines->setVerticalSpacing(0);
    const char* columns[] = {"序", "摘      要", "科目代码", "科目名称", "借方金额", "贷方金额"};
    for (int c = 0; c < 6; ++c) {
        auto* h = namedLabel(this, S(columns[c]));
        h->setAlignment(Qt::AlignCenter);
        h->setFrameShape(QFrame::Box);
        lines->addWidget(h, 0, c);
    }
    // Grid row 0 holds the headings, so line i sits in row i + 1. The seven here, the array sizes
    // and the total row 8 all have to agree with VoucherPages::kLinesPerPage.
    for (int i = 0; i < 7; ++i) {
        auto* n = namedLabel(this, QString::number(i + 1));
        n->setAlignment(Qt::AlignCenter);
        n->setFrameShape(QFrame::Box);
        n->setFixedWidth(24);
        lines->addWidget(n, i + 1, 0);
        m_summaries[i] = voucherPageCell(this, QStringLiteral("Text1_%1").arg(i));
        m_accountCodes[i] = voucherPageCell(this, QStringLiteral("Text2_%1").arg(i));
        m_accountNames[i] = voucherPageCell(this, QStringLiteral("Text3_%1").arg(i));
        m_debits[i] = voucherPageCell(this, QStringLiteral("Text4_%1").arg(i), Qt::AlignRight);
        m_credits[i] = voucherPageCell(this, QStringLiteral("Text5_%1").arg(i), Qt::AlignRight);
        lines->addWidget(m_summaries[i], i + 1, 1);
        lines->addWidget(m_accountCodes[i], i + 1, 2);
        lines->addWidget(m_accountNames[i], i + 1, 3);
        lines->addWidget(m_debits[i], i + 1, 4);
        lines->addWidget(m_credits[i], i + 1, 5);
    }
    // Index 7 is the total row. Account code and name have no cell there, so the caption spans
    // columns 0 to 3 in their place.
    m_summaries[7] = voucherPageCell(this, S("Text1_7"));
    m_debits[7] = voucherPageCell(this, S("Text4_7"), Qt::AlignRight);
    m_credits[7] = voucherPageCell(this, S("Text5_7"), Qt::AlignRight);
    m_summaries[7]->setText(S("合计："));
    for (QLineEdit* e : {m_summaries[7], m_debits[7], m_credits[7]}) {
        QFont f = e->font();
        f.setBold(true);
        e->setFont(f);
        // Base is the background a line edit paints. Changing a copy and setting it back colours
        // this cell alone.
        QPalette pal = e->palette();
        pal.setColor(QPalette::Base, voucherscreen::totalColour());
        e->setPalette(pal);
    }
    lines->addWidget(m_summaries[7], 8, 0, 1, 4);
    lines->addWidget(m_debits[7], 8, 4);
    lines->addWidget(m_credits[7], 8, 5);
    // Column 0 has no stretch because its numbers have a fixed width. The others share the width
    // in the ratio 24:18:19:13:13, so the summary gets roughly 24 parts of 87.
    lines->setColumnStretch(1, 24);
    lines->setColumnStretch(2, 18);
    lines->setColumnStretch(3, 19);
    lines->setColumnStretch(4, 13);
    lines->setColumnStretch(5, 13);
    left->addLayout(lines);

    auto* foot = new QHBoxLayout;
    auto* totals = new QVBoxLayout;
    totals->setSpacing(0);
    m_totalsCaptions[1] = namedLabel(this, S("总计：0.00"), S("Label6_1"));
    m_totalsCaptions[0] = namedLabel(this, S("总计：0.00"), S("Label6_0"));
    // Measured on a long total, so that the rest of the foot does not shift when the amounts
    // change.
    for (QLabel* l : m_totalsCaptions) l->setMinimumWidth(l->fontMetrics().horizontalAdvance(S("借方总计：000000000.00")));
    totals->addWidget(m_totalsCaptions[1]);
    totals->addWidget(m_totalsCaptions[0]);
    foot->addLayout(totals);
    foot->addStretch(1);
    m_maker = namedLabel(this, S("制单人"), S("Label4"));
    // m_head must start with the same texts as the labels: showHead rewrites every one of them,
    // and a showPages before any setHead would otherwise blank the maker caption.
    m_head.makerText = S("制单人");
    m_head.creditTotalText = m_head.debitTotalText = S("总计：0.00");
    foot->addWidget(m_maker);
    foot->addStretch(1);
    const char* marks[] = {"<<", "<", ">", ">>"};
    for (int i = 0; i < 4; ++i) {
        m_pageTurners[i] = namedButton(this, QString::fromLatin1(marks[i]), QStringLiteral("Command1_%1").arg(i));
        m_pageTurners[i]->setFixedSize(28, 24);
        foot->addWidget(m_pageTurners[i]);
        // i is captured by value, since the loop variable is gone by the time of a click.
        connect(m_pageTurners[i], &QPushButton::clicked, this, [this, i] { turnPageClicked(i); });
    }
    m_pageShown = namedLabel(this, pageLabel(0, 0), S("Label3"));
    foot->addWidget(m_pageShown);
    left->addLayout(foot);

    auto* right = new QVBoxLayout;
    body->addLayout(right, 3);
    right->addWidget(namedLabel(this, S("附件清单")));
    m_attachments = new VoucherAttachmentList(this);
    right->addWidget(m_attachments, 1);

    for (int i = 0; i < 7; ++i) {
        m_debits[i]->setText(QStringLiteral("0.00"));
        m_credits[i]->setText(QStringLiteral("0.00"));
    }
    m_debits[7]->setText(QStringLiteral("0.00"));
    m_credits[7]->setText(QStringLiteral("0.00"));
    setPagingEnabled(false);
}

// The four buttons switch together, whatever the page. "<" on page 1 needs no disabling, because
// ShowVoucherPage keeps the number in range.
void VoucherPageView::setPagingEnabled(bool on)
{
    for (QPushButton* b : m_pageTurners) b->setEnabled(on);
}

// Only the two totals in m_head are replaced here. Date, department, method and the rest stay as
// the last setHead left them.
void VoucherPageView::showPages(const VoucherPages& pages, const QString& number)
{
    m_pages = pages;
    m_number = number;
    m_head.creditTotalText = S("贷方总计：") + pages.credit().toString(2);
    m_head.debitTotalText = S("借方总计：") + pages.debit().toString(2);
    showHead();
    // ShowVoucherPage returns at once when there are no pages, so the rows of the voucher shown
    // before have to be emptied here and m_page set to 0 by hand.
    if (pages.isEmpty()) {
        m_page = 0;
        for (int i = 0; i < 7; ++i) {
            m_summaries[i]->clear();
            m_accountCodes[i]->clear();
            m_accountNames[i]->clear();
            m_debits[i]->setText(QStringLiteral("0.00"));
            m_credits[i]->setText(QStringLiteral("0.00"));
        }
        m_debits[7]->setText(QStringLiteral("0.00"));
        m_credits[7]->setText(QStringLiteral("0.00"));
        m_pageShown->setText(pageLabel(0, 0));
        setPagingEnabled(false);
        return;
    }
    setPagingEnabled(true);
    ShowVoucherPage(1);
}

// n is brought into range: of 3 pages, 0 shows page 1 and 9 shows page 3. Without pages nothing
// changes.
void VoucherPageView::ShowVoucherPage(int n)
{
    const int pages = m_pages.pageCount();
    if (pages == 0) return;
    m_page = qBound(1, n, pages);
    const QList<VoucherLine> lines = m_pages.page(m_page);
    for (int i = 0; i < 7; ++i) {
        // Rows past the last line get an empty VoucherLine, which wipes what the previous page
        // left there. With 10 lines, page 2 fills three rows and blanks the other four, amounts
        // included.
        const VoucherLine l = i < lines.size() ? lines.at(i) : VoucherLine{};
        m_summaries[i]->setText(l.summary);
        m_accountCodes[i]->setText(l.accountCode);
        m_accountNames[i]->setText(l.accountName);
        m_debits[i]->setText(amountCell(l.debit));
        m_credits[i]->setText(amountCell(l.credit));
        // setText leaves the cursor at the end, which would scroll a long summary to its tail;
        // position 0 shows its beginning.
        m_summaries[i]->setCursorPosition(0);
    }
    m_debits[7]->setText(m_pages.pageDebit(m_page).toString(2));
    m_credits[7]->setText(m_pages.pageCredit(m_page).toString(2));
    m_pageShown->setText(pageLabel(m_page, pages));
    // The page suffix changes with each turn: page 2 of C202612000001 reads C202612000001-02.
    m_headFields[0]->setText(pageNumberText(m_number, m_page));
}

// An index outside 0 to 3 counts as the nearest button.
void VoucherPageView::turnPageClicked(int index)
{
    // Left to right: first, previous, next, last.
    static constexpr PageStep steps[] = {PageStep::First, PageStep::Previous, PageStep::Next, PageStep::Last};
    ShowVoucherPage(steppedPage(steps[qBound(0, index, 3)], m_page, m_pages.pageCount()));
}

void VoucherPageView::setHead(const StoredVoucherHeader& head)
{
    m_head = head;
    showHead();
}

// m_page is 0 for a voucher without lines; qMax makes its suffix -01 instead of -00.
void VoucherPageView::showSavedNumber(const QString& number)
{
    m_number = number;
    m_headFields[0]->setText(pageNumberText(m_number, qMax(1, m_page)));
}

// m_number is not changed, so the next page shown or number saved overwrites this text.
void VoucherPageView::setNumberField(const QString& text)
{
    m_headFields[0]->setText(text);
}

// Field 0 is left out: it is written wherever the page or the number changes.
void VoucherPageView::showHead()
{
    m_headFields[1]->setText(m_head.date);
    m_headFields[2]->setText(m_head.department);
    m_headFields[3]->setText(m_head.method);
    m_headFields[4]->setText(m_head.submitted);
    m_headFields[5]->setText(m_head.attachments);
    m_maker->setText(m_head.makerText);
    m_totalsCaptions[0]->setText(m_head.creditTotalText);
    m_totalsCaptions[1]->setText(m_head.debitTotalText);
}

void VoucherPageView::clearAttachments()
{
    m_attachments->clearBody();
}

void VoucherPageView::showDraftAttachments(const QList<vouchers::DraftAttachment>& rows)
{
    m_attachments->showDraft(rows);
}

// Rows are added to those listed, so clearAttachments has to come first when another voucher is
// shown.
void VoucherPageView::appendStoredAttachments(const QList<vouchers::AttachmentRow>& rows)
{
    m_attachments->appendStored(rows);
}

void VoucherPageView::printAttachments(const QString& title)
{
    m_attachments->print(title);
}

void VoucherPageView::exportAttachments()
{
    m_attachments->exportList();
}
