/*
 * Edits one receipt's payer in a frame over the screen and passes the five values to a callback,
 * leaving the receipt itself to the callback's owner. open copies the receipt into the boxes and
 * notes its index, and savePayerEditor returns the boxes under that index. The payer kind list is
 * this editor's own and needs buildDropList first, while the ID type list belongs to the screen
 * and is reached only through dropIdTypes and hideIdTypes.
 */
#include "invoicing/batchpayereditor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

#include "common/controls.h"
#include "common/text.h"
#include "invoicing/printfilecontrols.h"

using namespace invoicing::printfilewindow;

BatchPayerEditor::BatchPayerEditor(QWidget* screen) : QFrame(screen), m_screen(screen)
{
    setObjectName(QStringLiteral("Picture8"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* g = new QGridLayout(this);
    g->setContentsMargins(4, 4, 4, 4);
    g->setSpacing(3);
    // The index order is fixed: open fills the boxes, and savePayerEditor reads them into
    // BatchPayer's fields, by these positions.
    for (int i = 0; i < 5; ++i) boxes[i] = namedLineEdit(this, QStringLiteral("Text15(%1)").arg(i));
    kindDrop = dropButton(this, QStringLiteral("Picture9(2)"));
    idTypeDrop = dropButton(this, QStringLiteral("Picture9(3)"));
    saveMark = iconButton(this, QStringLiteral("Picture9(0)"), S("保存"));
    cancelMark = iconButton(this, QStringLiteral("Picture9(1)"), S("取消"));
    // The payer kind and the ID type come from lists, so typing into these two boxes is blocked.
    boxes[0]->setReadOnly(true);
    boxes[3]->setReadOnly(true);
    g->addWidget(namedLabel(this, S("付款方式"), QStringLiteral("Label2(0)")), 0, 0);
    auto* kindRow = new QHBoxLayout;
    kindRow->setSpacing(0);
    kindRow->addWidget(boxes[0]);
    kindRow->addWidget(kindDrop);
    g->addLayout(kindRow, 0, 1);
    g->addWidget(namedLabel(this, S("手机"), QStringLiteral("Label2(1)")), 0, 2);
    g->addWidget(boxes[1], 0, 3);
    g->addWidget(namedLabel(this, S("付款方"), QStringLiteral("Label2(2)")), 1, 0);
    g->addWidget(boxes[2], 1, 1, 1, 3);
    g->addWidget(namedLabel(this, S("证件"), QStringLiteral("Label2(3)")), 2, 0);
    auto* idRow = new QHBoxLayout;
    idRow->setSpacing(0);
    idRow->addWidget(boxes[3]);
    idRow->addWidget(idTypeDrop);
    g->addLayout(idRow, 2, 1);
    g->addWidget(boxes[4], 2, 2, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveMark);
    buttons->addWidget(cancelMark);
    g->addLayout(buttons, 3, 0, 1, 4);
    setFixedWidth(330);
    // The size has to be settled before the first show, since open works out the position from
    // width() and height().
    adjustSize();
    hide();
    connect(saveMark, &QToolButton::clicked, this, [this] { savePayerEditor(); });
    connect(cancelMark, &QToolButton::clicked, this, &QWidget::hide);
    connect(kindDrop, &QToolButton::clicked, this, [this] {
        // The two drop lists exclude each other: each button first hides the other's list and then
        // drops its own.
        if (hideIdTypes) hideIdTypes();
        toggleListUnder(m_screen, kindList, boxes[0]);
    });
    connect(idTypeDrop, &QToolButton::clicked, this, [this] {
        kindList->hide();
        if (dropIdTypes) dropIdTypes(boxes[3]);
    });
}

void BatchPayerEditor::buildDropList()
{
    // The payer kind box is passed along as the list's target; the list of sheets in the number
    // editor has none and handles its clicks itself.
    kindList = dropList(m_screen, QStringLiteral("List5"), invoicing::printfile::payerKinds(), boxes[0]);
}

void BatchPayerEditor::open(int receipt, const invoicing::printfile::BatchReceipt& r, QPoint at)
{
    boxes[0]->setText(r.付款方式);
    boxes[1]->setText(r.手机);
    boxes[2]->setText(r.付款方);
    boxes[3]->setText(r.证件类型);
    boxes[4]->setText(r.证件号码);
    m_receipt = receipt;
    // The frame is pulled back where it would cross the right or bottom edge: with a screen 1000
    // wide and a block at x 800, it opens at 1000 - 330 = 670.
    move(qMin(at.x(), m_screen->width() - width()), qMin(at.y(), m_screen->height() - height()));
    show();
    raise();
}

void BatchPayerEditor::hideKindList()
{
    kindList->hide();
}

void BatchPayerEditor::dismiss()
{
    hide();
    kindList->hide();
}

void BatchPayerEditor::savePayerEditor()
{
    // No receipt has been opened while the index is -1, so there is nothing to save to.
    if (m_receipt < 0) return;
    // The values go over exactly as they stand in the boxes, neither trimmed nor checked.
    if (saved) saved(m_receipt, BatchPayer{boxes[0]->text(), boxes[1]->text(), boxes[2]->text(), boxes[3]->text(), boxes[4]->text()});
    hide();
}
