/*
 * Edits one receipt's sheet in a small frame over the screen and passes the result to a callback,
 * so the receipt itself is not changed here. open loads the receipt's values, List6_Click may
 * replace the sheet number and ID together, and saveNumberEditor hands them to saved. The drop
 * list is a separate widget made by buildDropList, which has to run before any method that lists,
 * shows or hides sheets.
 */
#include "invoicing/batchnumbereditor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

#include "common/controls.h"
#include "common/messages.h"
#include "common/text.h"
#include "invoicing/printfilecontrols.h"

using namespace invoicing::printfilewindow;

BatchNumberEditor::BatchNumberEditor(QWidget* screen, QWidget* batchArea) : QFrame(screen), m_screen(screen), m_batchArea(batchArea)
{
    setObjectName(QStringLiteral("Picture11"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* n = new QGridLayout(this);
    n->setContentsMargins(4, 4, 4, 4);
    n->setSpacing(3);
    boxes[0] = namedLineEdit(this, QStringLiteral("Text17(0)"));
    boxes[0]->setReadOnly(true); // the sheet ID comes only with a choice from the list
    boxes[1] = namedLineEdit(this, QStringLiteral("Text17(1)"));
    sheetDrop = dropButton(this, QStringLiteral("Picture9(4)"));
    saveMark = iconButton(this, QStringLiteral("Picture9(5)"), S("保存"));
    cancelMark = iconButton(this, QStringLiteral("Picture9(6)"), S("取消"));
    n->addWidget(namedLabel(this, S("票据编号："), QStringLiteral("Label3(1)")), 0, 0, 1, 2);
    n->addWidget(boxes[0], 1, 0);
    n->addWidget(sheetDrop, 1, 1);
    n->addWidget(namedLabel(this, S("实际票据编号："), QStringLiteral("Label3(0)")), 2, 0, 1, 2);
    n->addWidget(boxes[1], 3, 0, 1, 2);
    auto* nb = new QHBoxLayout;
    nb->addStretch();
    nb->addWidget(saveMark);
    nb->addWidget(cancelMark);
    n->addLayout(nb, 4, 0, 1, 2);
    setFixedWidth(170);
    // The frame is sized while still hidden because open uses its width and height to place it
    // before the first show.
    adjustSize();
    hide();
    connect(sheetDrop, &QToolButton::clicked, this, [this] { toggleSheetList(); });
    connect(saveMark, &QToolButton::clicked, this, [this] { saveNumberEditor(); });
    connect(cancelMark, &QToolButton::clicked, this, [this] { dismiss(); });
}

void BatchNumberEditor::buildDropList()
{
    sheetList = dropList(m_screen, QStringLiteral("List6"), {}, nullptr);
    connect(sheetList, &QListWidget::itemClicked, this, [this] { List6_Click(); });
}

void BatchNumberEditor::listSheets(const QString& book)
{
    // Rows and m_sheets are replaced together, since List6_Click uses the row number as an index
    // into m_sheets.
    m_sheets = listFreeSheets(sheetList, book);
}

void BatchNumberEditor::toggleSheetList()
{
    // Under the box, or above it when the list would leave the batch area.
    const QPoint box = boxes[0]->mapTo(m_screen, QPoint(0, 0));
    // Both the box and this edge are mapped to the screen's coordinates, as the two widgets have
    // different parents and could not be compared otherwise.
    const int bottom = m_batchArea->mapTo(m_screen, QPoint(0, m_batchArea->height())).y();
    sheetList->setFixedWidth(boxes[0]->width() + sheetDrop->width());
    int top = box.y() + boxes[0]->height();
    // With a box at y 500 that is 20 high, a list 100 high and the edge at 600, the list would end
    // at 620, so its top goes to 400 instead.
    if (top + sheetList->height() > bottom) top = box.y() - sheetList->height();
    sheetList->move(box.x(), top);
    sheetList->setVisible(!sheetList->isVisible());
    sheetList->raise();
}

void BatchNumberEditor::open(int receipt, const invoicing::printfile::BatchReceipt& r, QPoint at)
{
    boxes[0]->setText(r.票据编号);
    boxes[1]->setText(r.实际票据编号);
    // The present ID is kept along with the texts, so a save without a new choice hands back the
    // same ID.
    m_sheetId = r.票据ID;
    m_receipt = receipt;
    // The right and bottom edges limit the position: on a screen 800 wide, a block at x 700 puts
    // this frame, 170 wide, at 630.
    move(qMin(at.x(), m_screen->width() - width()), qMin(at.y(), m_screen->height() - height()));
    show();
    raise();
}

void BatchNumberEditor::hideSheetList()
{
    sheetList->hide();
}

void BatchNumberEditor::dismiss()
{
    hide();
    sheetList->hide();
}

void BatchNumberEditor::List6_Click()
{
    const int row = sheetList->currentRow();
    if (row < 0 || row >= m_sheets.size()) return;
    const collection::BlankSheet& s = m_sheets.at(row);
    const QString id = QString::number(s.id);
    // A refused sheet leaves the box, the ID and the open list as they were, so the user can pick
    // another at once.
    if (sheetTaken && sheetTaken(m_receipt, id)) {
        Messages::tell(s.number + S("号票据已经被选择，请选择其他编号票据"));
        return;
    }
    // The number and the ID have to change together, because the receipt takes both from the save.
    boxes[0]->setText(s.number);
    m_sheetId = id;
    sheetList->hide();
}

void BatchNumberEditor::saveNumberEditor()
{
    // The index is -1 until the first open, so a save before that does nothing.
    if (m_receipt < 0) return;
    // Only the hand-typed number is trimmed; the sheet number goes over as shown.
    if (saved) saved(m_receipt, BatchSheet{boxes[0]->text(), boxes[1]->text().trimmed(), m_sheetId});
    dismiss();
}
