/*
 * Builds the read-only contract view of the approval screen as one vertical layout and fills it
 * from the data it is given. Contract data comes in through showContract, the attachment panel is
 * asked separately by contract id, and the typed opinion is read back with opinionText. The lease
 * length is not set with the other boxes; it follows from text changes in the two date boxes.
 * Clicks on the two panel buttons are passed out through callbacks that the owner sets.
 */
#include "contracts/approvalcontractpage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/dateparse.h"
#include "common/grid.h"
#include "contracts/contractattachments.h"
#include "contracts/route.h"

using namespace contracts;

namespace {

QLineEdit* approvalReadOnlyBox(QWidget* parent, int index)
{
    QLineEdit* e = namedLineEdit(parent, QStringLiteral("Text1_%1").arg(index));
    e->setReadOnly(true);
    return e;
}

} // namespace

ApprovalContractPage::ApprovalContractPage(QWidget* area, int width) : QFrame(area)
{
    setObjectName(QStringLiteral("Picture3"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    resize(width, 400);

    // The page, from the title down to the two frames at its foot.
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(12, 8, 12, 3);
    page->setSpacing(6);
    // Slots 7 and 10 stay null, because those two numbers belong to the plain-text boxes made
    // further down; a loop over fields has to test each pointer, as clear() does.
    for (int i = 0; i < 11; ++i)
        if (i != 7 && i != 10) fields[i] = approvalReadOnlyBox(this, i);
    fields[0]->setAlignment(Qt::AlignCenter);
    QFont titleFont = font();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    fields[0]->setFont(titleFont);
    fields[0]->setFrame(false);
    page->addWidget(fields[0]);

    auto* head = new QGridLayout;
    head->setHorizontalSpacing(6);
    head->addWidget(rightCaption(this, QStringLiteral("合同编号")), 0, 0);
    head->addWidget(fields[1], 0, 1);
    head->addWidget(rightCaption(this, QStringLiteral("合同类型")), 0, 2);
    head->addWidget(fields[3], 0, 3);
    head->addWidget(rightCaption(this, QStringLiteral("对方单位")), 1, 0);
    head->addWidget(fields[2], 1, 1, 1, 3);
    qualifiedSupplier = new QLabel(QStringLiteral("对方单位是合格供方"), this);
    qualifiedSupplier->setObjectName(QStringLiteral("Label1_16"));
    qualifiedSupplier->setStyleSheet(QStringLiteral("color: #c00000;"));
    head->addWidget(qualifiedSupplier, 1, 4);
    head->addWidget(rightCaption(this, QStringLiteral("合同金额")), 2, 0);
    head->addWidget(fields[4], 2, 1);
    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("合同期   从"), this));
    period->addWidget(fields[5]);
    period->addWidget(new QLabel(QStringLiteral("至"), this));
    period->addWidget(fields[6]);
    head->addLayout(period, 3, 0, 1, 4);
    leaseLength = new QLabel(this);
    leaseLength->setObjectName(QStringLiteral("Label1_17"));
    head->addWidget(leaseLength, 3, 4);
    // Only the two box columns take up spare width; the captions and the notes in column 4 keep
    // their natural size.
    head->setColumnStretch(1, 1);
    head->setColumnStretch(3, 1);
    page->addLayout(head);

    auto* termsRow = new QHBoxLayout;
    termsRow->addWidget(new QLabel(QStringLiteral("主要条款"), this));
    termsRow->addStretch(1);
    unitsButton = namedButton(this, QStringLiteral("租赁单元信息"), QStringLiteral("Command7"));
    feesButton = namedButton(this, QStringLiteral("租赁费用信息"), QStringLiteral("Command16"));
    termsRow->addWidget(unitsButton);
    termsRow->addWidget(feesButton);
    page->addLayout(termsRow);
    terms = new QPlainTextEdit(this);
    terms->setObjectName(QStringLiteral("Text1_7"));
    terms->setReadOnly(true);
    terms->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The one row of the page with a stretch factor, so extra height goes to the terms.
    page->addWidget(terms, 1);

    auto* signers = new QHBoxLayout;
    signers->addWidget(new QLabel(QStringLiteral("对方签字人"), this));
    signers->addWidget(fields[8], 1);
    signers->addSpacing(24);
    signers->addWidget(new QLabel(QStringLiteral("本方经办人"), this));
    signers->addWidget(fields[9], 1);
    page->addLayout(signers);

    // The contract screen's attachment panel, without its add and delete buttons.
    attachments = new ContractAttachments(this, ContractAttachments::kApprovalPanelTwips);
    attachments->setTitle(QStringLiteral("合同资料或附件"));
    // The height is given in twips and divided down to whole pixels; the opinion frame uses the
    // same figure, so the two boxes match.
    attachments->setFixedHeight(1515 / Grid::kTwipsPerPixel);
    attachments->removeEditButtons();
    page->addWidget(attachments);

    opinionFrame = new QGroupBox(QStringLiteral("您的审批意见"), this);
    opinionFrame->setObjectName(QStringLiteral("Frame1"));
    opinionFrame->setFixedHeight(1515 / Grid::kTwipsPerPixel);
    auto* op = new QVBoxLayout(opinionFrame);
    op->setContentsMargins(6, 2, 6, 4);
    opinion = new QPlainTextEdit(opinionFrame);
    opinion->setObjectName(QStringLiteral("Text1_10"));
    op->addWidget(opinion);
    page->addWidget(opinionFrame);
    // textChanged also fires when code calls setText, so showContract() brings the length up to
    // date without asking for it.
    for (int i : {5, 6}) connect(fields[i], &QLineEdit::textChanged, this, [this] { leaseDaysChanged(); });
    connect(unitsButton, &QPushButton::clicked, this, [this] {
        // Looked up at the click, so the owner may set or replace the callback after construction;
        // an unset one makes the click do nothing.
        if (unitsAsked) unitsAsked();
    });
    connect(feesButton, &QPushButton::clicked, this, [this] {
        if (feesAsked) feesAsked();
    });
}

void ApprovalContractPage::setTitleText(const QString& text)
{
    fields[0]->setText(text);
}

void ApprovalContractPage::listAttachments(qint64 contractId)
{
    attachments->list(contractId);
}

void ApprovalContractPage::clearAttachments()
{
    attachments->clear();
}

QString ApprovalContractPage::opinionText() const
{
    return opinion->toPlainText();
}

void ApprovalContractPage::setOpinion(const QString& text)
{
    opinion->setPlainText(text);
}

void ApprovalContractPage::focusOpinion()
{
    opinion->setFocus();
}

QPoint ApprovalContractPage::unitsCorner() const
{
    // The button's size taken as a point in its own coordinates is its bottom-right corner; mapTo
    // turns it into page coordinates. The result holds only once the layout has placed the button.
    return unitsButton->mapTo(this, QPoint(unitsButton->width(), unitsButton->height()));
}

QPoint ApprovalContractPage::feesCorner() const
{
    return feesButton->mapTo(this, QPoint(feesButton->width(), feesButton->height()));
}

// Replaces the contract's boxes but neither the opinion text nor the attachments, which the owner
// sets through their own calls.
void ApprovalContractPage::showContract(const ApprovalView& v)
{
    fields[0]->setText(v.name);
    fields[1]->setText(v.number);
    fields[2]->setText(v.tenant);
    fields[3]->setText(v.typeName);
    // An absent amount is shown as zero with two decimals, not as an empty box.
    fields[4]->setText(v.amount ? v.amount->toString(2) : QStringLiteral("0.00"));
    fields[5]->setText(userDateText(v.start));
    fields[6]->setText(userDateText(v.end));
    terms->setPlainText(v.terms);
    fields[8]->setText(v.tenantSigner);
    fields[9]->setText(v.ownSigner);
    qualifiedSupplier->setVisible(v.qualifiedSupplier);
    // A disabled box cannot take the focus, so the frame is enabled first.
    opinionFrame->setEnabled(true);
    opinion->setFocus();
}

void ApprovalContractPage::clear()
{
    for (QLineEdit* e : fields)
        if (e) e->clear();
    terms->clear();
    opinion->clear();
    // Emptied by hand: clearing the dates runs leaseDaysChanged(), which sets the label only when
    // both dates parse.
    leaseLength->clear();
    qualifiedSupplier->hide();
}

void ApprovalContractPage::leaseDaysChanged()
{
    const QDate a = parseUserDate(fields[5]->text()), b = parseUserDate(fields[6]->text());
    if (a.isValid() && b.isValid()) leaseLength->setText(approvalLeaseDays(a, b));
}
