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
    choices = new NewReceiptChoices(screen, this, p2);
    lines = new NewReceiptLines(*choices, this, p2);
    // The strip under the lines: remark and drawer, the totals, the position and the buttons.
    auto* strip = new QFrame(this);
    strip->setObjectName(S("Picture4"));
    auto* p4 = new QGridLayout(strip);
    p4->setContentsMargins(0, 0, 0, 0);
    choices->placeOnStrip(strip, p4);
    lines->placeOnStrip(strip, p4);
    pager = new NewReceiptPager(*choices, *lines, strip, p4);
    auto* paging = new QHBoxLayout;
    paging->addWidget(pager->positionLabel);
    paging->addStretch();
    for (QPushButton* b : {lines->deleteLine, pager->deleteReceipt, pager->pageButtons[1], pager->pageButtons[0]}) paging->addWidget(b);
    p4->addLayout(paging, 2, 0, 1, 8);
    for (int c : {1, 3, 5, 7}) p4->setColumnStretch(c, 1);
    p2->addWidget(strip);

    lines->linesChanged = [this] { return pager->rewriteShown(); };
}

void NewReceiptPanel::clearBoxes()
{
    choices->clear();
    lines->clearTotals();
    pager->clearTotals();
}
