/*
 * Builds the common parts of a list screen and fills its grid rows, each tied to a record by the
 * id in its row data. The make functions create the widgets as children of the screen and remember
 * the grid and the office choice, which the other methods then use. Until they have been called,
 * the lookups give empty results. Call them before makePanel, which locks only what exists at that
 * moment.
 */
#include "common/listscreen.h"

#include <QFontMetrics>

#include "common/db.h"
#include "common/fields.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/statusbar.h"

void declareColumns(Grid* grid, const QList<GridColumn>& columns)
{
    grid->setRedraw(false);
    grid->setCols(int(columns.size()));
    grid->setRows(1);
    grid->setFixedRows(1);
    const QFontMetrics fm(grid->font());
    for (int c = 0; c < columns.size(); ++c) {
        const GridColumn& col = columns.at(c);
        grid->setTextMatrix(0, c, col.title);
        grid->setFixedAlignment(c, Grid::AlignCenter);
        grid->setColAlignment(c, col.align);
        // A width of 0 is kept and hides the column. A negative one is measured: a heading 60
        // pixels wide gets 76 pixels, converted to twips.
        grid->setColWidth(c, col.width >= 0 ? col.width : (fm.horizontalAdvance(col.title) + 16) * Grid::kTwipsPerPixel);
    }
    grid->setRedraw(true);
}

void setGridRow(Grid* grid, int row, const QVariant& id, const QStringList& cells)
{
    // Cells beyond the last column are dropped. With fewer cells than columns the remaining ones
    // keep their old text, which matters when a row is rewritten.
    for (int c = 0; c < cells.size() && c < grid->Cols(); ++c) grid->setTextMatrix(row, c, cells.at(c));
    grid->setRowData(row, id);
}

int appendGridRow(Grid* grid, const QVariant& id, const QStringList& cells)
{
    const int row = grid->AddItem(cells);
    grid->setRowData(row, id);
    return row;
}

int findGridRow(const Grid* grid, const QVariant& id)
{
    // Two invalid variants compare equal, so without this test a missing id would match the first
    // row that has none.
    if (!id.isValid()) return -1;
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
        if (grid->RowData(r) == id) return r;
    return -1;
}

QString ListScreen::modeText(Mode m)
{
    switch (m) {
    case Mode::Adding: return QStringLiteral("新增");
    case Mode::Editing: return QStringLiteral("修改");
    case Mode::Browse: break;
    }
    return QStringLiteral("浏览");
}

ListScreen::ListScreen(const QString& formName, const QString& caption, QWidget* parent) : QWidget(parent)
{
    setObjectName(formName);
    setWindowTitle(caption);
}

void ListScreen::setMode(Mode m)
{
    // Setting the same mode again emits nothing. On a change the field is set first, so a slot
    // that calls mode() reads the new value.
    if (m == m_mode) return;
    m_mode = m;
    emit modeChanged(m);
}

QVariant ListScreen::rowId(int row) const
{
    // Heading rows and rows outside the grid have no record and give an invalid id.
    if (!m_grid || row < m_grid->FixedRows() || row >= m_grid->Rows()) return {};
    return m_grid->RowData(row);
}

QVariant ListScreen::currentId() const
{
    return m_grid ? rowId(m_grid->Row()) : QVariant();
}

QString ListScreen::officeCode() const
{
    return m_offices ? m_offices->code() : QString();
}

void ListScreen::setOffices(const QList<QPair<QString, QString>>& offices)
{
    if (!m_offices) return;
    // Refilling moves the combo's current index; the blocker keeps listeners from taking that for
    // a choice.
    const QSignalBlocker quiet(m_offices);
    m_offices->clear();
    for (const auto& [code, name] : offices) m_offices->addCoded(code, name);
    // A combo box selects the first item added to an empty list by itself, so the choice is
    // cleared last.
    m_offices->setCurrentIndex(-1);
}

Grid* ListScreen::makeGrid(const QString& objectName, const QList<GridColumn>& columns)
{
    m_grid = new Grid(this);
    m_grid->setObjectName(objectName);
    declareColumns(m_grid, columns);
    return m_grid;
}

CodedCombo* ListScreen::makeOfficeChoice(const QString& objectName)
{
    m_offices = new CodedCombo(this, objectName);
    // activated comes only from the user, not from setting the index in code, and also when the
    // same office is picked again.
    connect(m_offices, &QComboBox::activated, this, [this] { emit officeChosen(officeCode()); });
    return m_offices;
}

QStatusBar* ListScreen::makeStatusBar()
{
    return makeOperatorStatusBar(this);
}

OverlayPanel* ListScreen::makePanel(const QString& objectName, const QString& title, const QString& closeName,
                                    const QList<QWidget*>& alsoLocked)
{
    auto* p = new OverlayPanel(this, objectName, title, closeName);
    QList<QWidget*> locked = alsoLocked;
    // The list is put together once, here: a grid or office choice made later is not locked by
    // this panel.
    if (m_grid) locked.prepend(m_grid);
    if (m_offices) locked.prepend(m_offices);
    p->setLocked(locked);
    return p;
}
