#include "exchange/newreceiptpanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/fields.h"
#include "common/messages.h"
#include "common/text.h"

using namespace exchange;

NewReceiptPanel::NewReceiptPanel(QWidget* screen) : QFrame(screen)
{
    setObjectName(S("Picture2"));
    setFrameShape(QFrame::StyledPanel);
    const auto box = [this](int index) { return namedLineEdit(this, QStringLiteral("Text3_%1").arg(index)); };
    setAmountBox = box(9);
    setTaxBox = box(20);
    auto* p2 = new QVBoxLayout(this);
    choices = new NewReceiptChoices(screen, this, p2);
    lines = new NewReceiptLines(*choices, this, p2);
    auto* strip = new QFrame(this);
    strip->setObjectName(S("Picture4"));
    auto* p4 = new QGridLayout(strip);
    p4->setContentsMargins(0, 0, 0, 0);
    choices->placeOnStrip(strip, p4);
    lines->placeOnStrip(strip, p4);
    const struct {
        const char* caption;
        int labelIndex;
        QLineEdit* box;
        int col;
    } sums[] = {{"换票金额合计", 12, setAmountBox, 4}, {"换票税额合计", 31, setTaxBox, 6}};
    for (const auto& s : sums) {
        s.box->setParent(strip);
        s.box->setReadOnly(true);
        s.box->setAlignment(Qt::AlignRight);
        p4->addWidget(namedLabel(strip, S(s.caption), QStringLiteral("Label1"), s.labelIndex), 1, s.col);
        p4->addWidget(s.box, 1, s.col + 1);
    }
    auto* paging = new QHBoxLayout;
    positionLabel = namedLabel(strip, S("第   份共   份"), QStringLiteral("Label1"), 13);
    deleteReceipt = namedButton(strip, S("删除一张"), S("Command8"));
    pager[1] = namedButton(strip, S("上一张"), S("Command3_1"));
    pager[0] = namedButton(strip, S("下一张"), S("Command3_0"));
    paging->addWidget(positionLabel);
    paging->addStretch();
    for (QPushButton* b : {lines->deleteLine, deleteReceipt, pager[1], pager[0]}) paging->addWidget(b);
    p4->addLayout(paging, 2, 0, 1, 8);
    for (int c : {1, 3, 5, 7}) p4->setColumnStretch(c, 1);
    p2->addWidget(strip);

    connect(pager[0], &QPushButton::clicked, this, [this] { Command3_Click(0); });
    connect(pager[1], &QPushButton::clicked, this, [this] { Command3_Click(1); });
    connect(deleteReceipt, &QPushButton::clicked, this, [this] { Command8_Click(); });
    lines->linesChanged = [this] { return receipts.position > receipts.count() || 修改票据数据(receipts.position); };
}

void NewReceiptPanel::clearBoxes()
{
    choices->clear();
    lines->clearTotals();
    for (QLineEdit* t : {setAmountBox, setTaxBox}) t->clear();
}

void NewReceiptPanel::clearSet()
{
    receipts.clear();
    receipts.position = 1;
}

// --- the new-receipt set --------------------------------------------------------

void NewReceiptPanel::exchangeTotals()
{
    setAmountBox->setText(receipts.totalAmount().toString(2));
    setTaxBox->setText(receipts.totalTax().toString(2));
}

NewReceipt NewReceiptPanel::panelRecord() const
{
    NewReceipt r;
    choices->fillRecord(r);
    if (completeRecord) completeRecord(r);
    lines->fillRecord(r);
    return r;
}

void NewReceiptPanel::显示数据(int p)
{
    const NewReceipt& r = receipts.at(p);
    choices->showRecord(r);
    positionLabel->setText(positionCaption(p, receipts.count()));
    if (showIssueDate) showIssueDate(r.issueDate);
    lines->showRecord(r);
}

bool NewReceiptPanel::新增票据数据()
{
    const PanelCheck c = panelRefusal(receipts, choices->chosenBook(), choices->numberBox->text(), lines->count(), noPrint && noPrint());
    if (!c.message.isEmpty()) {
        Messages::tell(c.message);
        if (c.openSheets) choices->openSheetList();
        return false;
    }
    receipts.append(panelRecord());
    exchangeTotals();
    return true;
}

bool NewReceiptPanel::修改票据数据(int p)
{
    const PanelCheck c = panelRefusal(receipts, choices->chosenBook(), choices->numberBox->text(), lines->count(), noPrint && noPrint(), p);
    if (!c.message.isEmpty()) {
        Messages::tell(c.message);
        if (c.openSheets) choices->openSheetList();
        return false;
    }
    receipts.rewrite(p, panelRecord());
    exchangeTotals();
    return true;
}

void NewReceiptPanel::startNewReceipt()
{
    lines->startNew();
    choices->startNew();
    positionLabel->setText(positionCaption(receipts.position, receipts.count()));
}

void NewReceiptPanel::下一张()
{
    if (lines->isEmpty()) return;
    lines->hideEditor();
    int& p = receipts.position;
    if (p <= receipts.count() && !修改票据数据(p)) return;
    ++p;
    if (p <= receipts.count()) {
        显示数据(p);
        return;
    }
    if (p == receipts.count() + 1) {
        startNewReceipt();
        return;
    }
    if (!新增票据数据()) {
        --p;
        return;
    }
    startNewReceipt();
}

void NewReceiptPanel::Command3_Click(int index)
{
    if (index == 0) {
        下一张();
        return;
    }
    lines->hideEditor();
    if (receipts.position > 1) {
        --receipts.position;
        显示数据(receipts.position);
    }
}

void NewReceiptPanel::Command8_Click()
{
    if (lines->isEmpty()) {
        Messages::tell(S("没有票据可删除!"));
        return;
    }
    int& p = receipts.position;
    if (!Messages::askYesNo(S("确认要删除第 %1 张票据吗?").arg(p), Messages::appTitle(), MsgIcon::Warning)) return;
    if (p <= receipts.count()) {
        if (receipts.count() == 1) {
            receipts.clear();
            lines->clearTotals();
            for (QLineEdit* t : {setAmountBox, setTaxBox}) t->clear();
        } else {
            receipts.remove(p);
            exchangeTotals();
        }
    }
    const int n = receipts.count();
    if (p <= n) {
        显示数据(p);
    } else if (n >= 1) {
        p = n;
        显示数据(n);
    } else {
        p = 1;
        lines->clear();
        setAmountBox->clear();
    }
    lines->hideEditor();
}
