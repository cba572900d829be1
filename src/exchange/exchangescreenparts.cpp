/*
 * Builds the small widgets and lists the exchange screen's panels have in common, and reads back
 * what the user chose in them. The lists carry their codes, books and sheet ids as item data, so
 * the readers here depend on how the entries were filled. Database failures go either to one of
 * the two message functions or to the reporter a caller passes in.
 */
#include "exchange/exchangescreenparts.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QToolButton>

#include "common/db.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/text.h"

namespace exchange::exchangescreen {

namespace {
// A listed sheet's number, beside its id.
constexpr int kSheetNumberRole = Qt::UserRole + 1;
} // namespace

QToolButton* pickButton(QWidget* parent, const QString& name)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(QStringLiteral("…"));
    return b;
}

QListWidget* popupList(QWidget* parent, const char* name)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(S(name));
    // Hidden by an explicit call, because Qt would otherwise show a child widget together with its
    // parent.
    l->hide();
    l->resize(180, 160);
    return l;
}

// Widths are in twips, and positions must match LineCol: the narrow column without heading is
// number 8, which LineCol leaves free. With `cols` 13, columns 11 and 12 are added at width 0 and
// carry the fee item and goods code unseen. A count below 11 still gives the eleven listed here.
QList<GridColumn> lineColumns(int cols)
{
    QList<GridColumn> c = {
        {S("项  目"), 1300, Grid::AlignLeft},   {S("摘  要"), 2000, Grid::AlignLeft},  {S("单位"), 600, Grid::AlignCenter},
        {S("数量"), 800, Grid::AlignRight},     {S("单价"), 900, Grid::AlignRight},    {S("金额"), 1100, Grid::AlignRight},
        {S("税率"), 600, Grid::AlignRight},     {S("税额"), 1000, Grid::AlignRight},   {QString(), 30, Grid::AlignLeft},
        {S("对应科目"), 1100, Grid::AlignLeft}, {S("应税科目"), 1100, Grid::AlignLeft}};
    while (c.size() < cols) c << GridColumn{QString(), 0, Grid::AlignLeft};
    return c;
}

QWidget* headingRow(QWidget* parent, std::initializer_list<QWidget*> parts)
{
    auto* row = new QWidget(parent);
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    // Each label moves from the parent it was made with to the row, which then owns it and deletes
    // it.
    for (QWidget* w : parts) {
        if (w) {
            w->setParent(row);
            l->addWidget(w);
        } else {
            l->addStretch();
        }
    }
    return row;
}

void shareWidth(Grid* g, int widthPx)
{
    int others = 0;
    for (int c = 2; c < g->Cols(); ++c) others += g->ColWidth(c);
    // The pixels are turned into twips here, since the column widths are in twips.
    const int free = (widthPx - 2 * g->frameWidth() - 20) * Grid::kTwipsPerPixel - others;
    if (free <= 3300) {
        g->setColWidth(0, 1300);
        g->setColWidth(1, 2000);
        return;
    }
    const int first = free * 1300 / 3300;
    g->setColWidth(0, first);
    // The second column takes the remainder, so integer division loses nothing: 5000 free twips
    // give 1969 and 3031.
    g->setColWidth(1, free - first);
}

// The test is needed because an empty item data converts to 0, which is KindInvoice.
int kindOf(const QComboBox* box)
{
    return box->currentIndex() < 0 ? -1 : box->currentData().toInt();
}

void tellHandlerError(const DbError& e)
{
    Messages::info(QStringLiteral("错误号: ") + e.nativeCode() + QStringLiteral(" , 错误描述: ") + e.text(), Messages::systemTitle(),
                   MsgIcon::Information);
}

void tellDescription(const DbError& e)
{
    Messages::info(e.text(), Messages::appTitle(), MsgIcon::None);
}

void fillBooks(QComboBox* box, const QString& code, collection::BookTypeCheck shared)
{
    box->clear();
    for (const collection::ReceiptBook& b :
         collection::receiptBooks(Db::shared(), Session::current().CurrentDeptNo, code, collection::BookTypeCheck::Plain, shared))
        box->addItem(b.book, b.book);
    // QComboBox makes the first entry added to an empty box current, so the choice is taken away
    // after filling.
    box->setCurrentIndex(-1);
}

QString bookOf(const QComboBox* box)
{
    return box->currentIndex() < 0 ? QString() : box->currentData().toString();
}

bool fillSheets(QListWidget* list, const QString& book, void (*report)(const DbError&))
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    list->clear();
    const bool ok = runGuarded(
        [&] {
            for (const collection::BlankSheet& s : collection::blankSheets(Db::shared(), book)) {
                auto* item = new QListWidgetItem(s.number, list);
                item->setData(Qt::UserRole, s.id);
                item->setData(kSheetNumberRole, s.number);
            }
        },
        [&](const DbError& e) {
            // The busy pointer is lifted while the failure is reported, then set again so that the
            // restore after runGuarded has one to take off. Override cursors stack in Qt, and each
            // set needs its own restore.
            QApplication::restoreOverrideCursor();
            report(e);
            QApplication::setOverrideCursor(Qt::WaitCursor);
        });
    QApplication::restoreOverrideCursor();
    // A book without blank sheets also gives false, but without a call to `report`.
    return ok && list->count() > 0;
}

// The item must be one that fillSheets made and must not be null; the number is read from the role
// set there.
QString sheetNumberOf(const QListWidgetItem* item)
{
    return item->data(kSheetNumberRole).toString();
}

} // namespace exchange::exchangescreen
