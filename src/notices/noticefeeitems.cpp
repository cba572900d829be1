/*
 * Shows the items of one notice type in a grid and edits them through a single combo box laid over
 * the clicked cell. Grid row r and m_rows[r - 1] describe the same item, row 0 being the heading,
 * so rows are added and removed in both together. A row without a positive id is not stored yet;
 * the entry row at the bottom is such a row. Clicks and choices change only the row in memory, and
 * the two buttons write to the database, working on the grid's current row. The chooser's entries
 * must be listed before showItemsOf, which takes the item texts from them.
 */
#include "notices/noticefeeitems.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "notices/noticetypesguard.h"

using namespace notices::noticetypes::itemgrid;

NoticeFeeItems::NoticeFeeItems(QWidget* screen) : QObject(screen)
{
    setObjectName(QStringLiteral("feeItems"));
    auto* label2 = new QLabel(QStringLiteral("对应项目"), screen);
    label2->setObjectName(QStringLiteral("Label2"));
    m_caption = label2;
    grid = new Grid(screen);
    grid->setObjectName(QStringLiteral("MSFlexGrid1"));
    grid->setFixedCols(1);
    declareColumns(grid, {{QStringLiteral("序"), 500, Grid::AlignCenter},
                          {QStringLiteral("项目"), 4800, Grid::AlignLeft},
                          {QStringLiteral("显示明细"), 1100, Grid::AlignCenter}});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The chooser is a child of the viewport because placeChooser sets its geometry from
    // visualRect, which is in viewport coordinates.
    chooser = namedComboBox(grid->viewport(), QStringLiteral("Combo1"));
    chooser->hide();
    saveButton = namedButton(screen, QStringLiteral("保存"), QStringLiteral("Command4"));
    deleteButton = namedButton(screen, QStringLiteral("删除"), QStringLiteral("Command5"));

    connect(saveButton, &QPushButton::clicked, this, [this] { saveClicked(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { deleteClicked(); });
    connect(grid, &Grid::cellClickedAt, this, [this](int r, int c) { cellClicked(r, c); });
    // activated comes only from a choice by the user. The setCurrentIndex calls elsewhere
    // therefore don't reach itemChosen and can't overwrite a row.
    connect(chooser, qOverload<int>(&QComboBox::activated), this, [this] { itemChosen(); });
}

void NoticeFeeItems::layOut(QWidget* side, QPushButton* after)
{
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_caption);
    layout->addWidget(grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {saveButton, deleteButton, after}) buttons->addWidget(b);
    layout->addLayout(buttons);
}

QString NoticeFeeItems::flagOn()
{
    return markText(Mark::On);
}

QString NoticeFeeItems::flagOff()
{
    return markText(Mark::Off);
}

void NoticeFeeItems::clearChoices()
{
    chooser->clear();
}

// Adds to the entries already there. Each value is kept as item data, which chooserIndexOf
// compares with the value of a row.
void NoticeFeeItems::listChoices(const QList<notices::noticetypes::Choice>& choices)
{
    for (const notices::noticetypes::Choice& c : choices) chooser->addItem(c.text, c.value);
}

// The marker goes back to 0 with the rows, as it is an index into them. The chooser is hidden but
// keeps its entries for the next type shown.
void NoticeFeeItems::clear()
{
    chooser->hide();
    saveButton->setEnabled(false);
    deleteButton->setEnabled(false);
    grid->clearBody();
    m_rows.clear();
    m_marker = 0;
}

int NoticeFeeItems::chooserIndexOf(const QString& value) const
{
    for (int i = 0; i < chooser->count(); ++i)
        if (chooser->itemData(i).toString() == value) return i;
    return -1;
}

int NoticeFeeItems::chooserIndexOf(const Row& r) const
{
    // A row whose item matches no entry shows nothing and selects nothing.
    return r.text.isEmpty() ? -1 : chooserIndexOf(r.value);
}

void NoticeFeeItems::appendRow(const Row& r)
{
    m_rows << r;
    // Rows() is read before the row is added and counts the heading, so it is the number of the
    // new row: with only the heading there it gives 1.
    appendGridRow(grid, r.id > 0 ? QVariant(r.id) : QVariant(), {QString::number(grid->Rows()), r.text, markText(r.mark)});
}

// Rewrites a grid row from its m_rows entry. The number column is left alone, so the ">" of a
// marked row survives.
void NoticeFeeItems::showRow(int row)
{
    const Row& r = m_rows.at(row - 1);
    grid->setRowData(row, r.id > 0 ? QVariant(r.id) : QVariant());
    grid->setTextMatrix(row, Item, r.text);
    grid->setTextMatrix(row, Flag, markText(r.mark));
}

void NoticeFeeItems::addEntryRow()
{
    appendRow(Row{});
}

void NoticeFeeItems::setMarker(int row)
{
    // The row that loses the marker gets its number back: moving from row 2 to row 4 writes "2" in
    // row 2 and ">" in row 4.
    if (m_marker > 0 && m_marker < grid->Rows()) grid->setTextMatrix(m_marker, No, QString::number(m_marker));
    m_marker = row;
    if (row > 0) grid->setTextMatrix(row, No, QStringLiteral(">"));
}

void NoticeFeeItems::placeChooser(int row)
{
    // itemChosen, saveClicked and deleteClicked read the grid's current row, so it must be the row
    // the chooser covers. Scrolling comes before visualRect, whose result depends on the scroll
    // position.
    grid->setRow(row);
    grid->setCol(Item);
    grid->scrollTo(grid->model()->index(row, Item));
    chooser->setGeometry(grid->visualRect(grid->model()->index(row, Item)));
    chooser->show();
    chooser->raise();
}

void NoticeFeeItems::showItemsOf(const QString& name)
{
    grid->clearBody();
    m_rows.clear();
    m_marker = 0;
    notices::noticetypes::run([&] {
        for (const notices::noticetypes::Item& i : notices::noticetypes::items(Db::shared(), name)) {
            const int c = chooserIndexOf(i.value);
            // A stored value with no matching entry keeps its value but gets an empty text, so its
            // cell is blank.
            appendRow(Row{i.id, i.value, c >= 0 ? chooser->itemText(c) : QString(), i.detail ? Mark::On : Mark::Off});
        }
    });
    addEntryRow();
    setMarker(grid->Rows() - 1);
    chooser->setCurrentIndex(-1);
    placeChooser(grid->Rows() - 1);
    grid->setEnabled(true);
    saveButton->setEnabled(true);
    deleteButton->setEnabled(false);
}

void NoticeFeeItems::cellClicked(int row, int col)
{
    // Both buttons go off first, so a click in the number column or outside the rows leaves
    // nothing to save or delete.
    saveButton->setEnabled(false);
    deleteButton->setEnabled(false);
    if (grid->Rows() <= 1 || row < 1 || row > m_rows.size()) return;
    Row& r = m_rows[row - 1];
    const bool stored = r.id > 0;
    if (col == Item) {
        setMarker(row);
        chooser->setCurrentIndex(-1);
        if (stored) {
            chooser->setCurrentIndex(chooserIndexOf(r));
            deleteButton->setEnabled(true);
        }
        saveButton->setEnabled(true);
        placeChooser(row);
        return;
    }
    if (col == Flag) {
        grid->setRow(row);
        // saveClicked takes the item from the chooser even when it is hidden, so the chooser must
        // hold this row's item before the flag alone is saved.
        chooser->setCurrentIndex(chooserIndexOf(r));
        chooser->hide();
        r.mark = toggled(r.mark);
        showRow(row);
        saveButton->setEnabled(true);
        deleteButton->setEnabled(stored);
    }
}

void NoticeFeeItems::itemChosen()
{
    const int row = grid->Row();
    if (chooser->currentIndex() < 0 || row < 1 || row > m_rows.size()) return;
    Row& r = m_rows[row - 1];
    r.value = chooser->currentData().toString();
    r.text = chooser->currentText();
    showRow(row);
}

void NoticeFeeItems::saveClicked()
{
    const int row = grid->Row();
    if (row < 1 || row > m_rows.size() || !chosenType()) return;
    const QString value = chooser->currentIndex() >= 0 ? chooser->currentData().toString() : QString();
    Row& r = m_rows[row - 1];
    const bool detail = detailOf(r.mark);
    qint64 stored = 0;
    // saveItem gets the row's present id and returns the one to keep. When run reports failure,
    // the row and the grid stay as they were.
    if (!notices::noticetypes::run([&] { stored = notices::noticetypes::saveItem(Db::shared(), typeName(), r.id, value, detail); })) return;
    r.id = stored;
    r.value = value;
    r.text = chooser->currentText();
    showRow(row);
    // A new entry row is needed only when the old one has just been stored. With items in rows 1
    // to 3, saving row 4 adds row 5, while saving row 2 adds nothing.
    if (m_rows.last().id > 0) addEntryRow();
    grid->setRow(grid->Rows() - 1);
    // Goes through the click handler to mark the entry row, empty the chooser and enable saving
    // for the next item.
    cellClicked(grid->Rows() - 1, Item);
}

void NoticeFeeItems::renumber()
{
    for (int r = 1; r < grid->Rows(); ++r)
        if (r != m_marker) grid->setTextMatrix(r, No, QString::number(r));
}

void NoticeFeeItems::deleteClicked()
{
    const int row = grid->Row();
    // Only stored rows can be deleted, so the entry row remains at the bottom.
    if (row < 1 || row > m_rows.size() || m_rows.at(row - 1).id <= 0) return;
    const Row r = m_rows.at(row - 1);
    if (!Messages::askYesNo(QStringLiteral("确认要删除") + r.text + QStringLiteral("项目？"), Messages::appTitle(), MsgIcon::None)) return;
    if (!notices::noticetypes::run([&] { notices::noticetypes::removeItem(Db::shared(), r.id); })) return;
    grid->RemoveItem(row);
    m_rows.removeAt(row - 1);
    // The old marker may point to the removed row or to one that has moved up. At 0 it makes
    // renumber write each row's number, and cellClicked then sets the marker anew.
    m_marker = 0;
    renumber();
    // Selects the row that moved up into the gap. With three items and the entry row in row 4,
    // deleting row 3 leaves Rows() at 4 and selects row 3, now the entry row.
    const int at = qMin(row, grid->Rows() - 1);
    grid->setRow(at);
    cellClicked(at, Item);
}

void NoticeFeeItems::setGridEnabled(bool on)
{
    grid->setEnabled(on);
}
