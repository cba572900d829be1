/*
 * Divides one picked unit into new ones in a floating panel. m_rows holds the data and lineGrid
 * shows it: grid row r stands for m_rows[r - 1], row 0 is the heading, and the two grow and reset
 * together. placeEditor lays one of two shared editors over a cell; typing then passes through
 * cellEdited and a chosen type through typeChosen, and both write to m_rows and the grid. openFor
 * has to come first, since it sets the unit that the totals and the save work on. confirmClicked
 * hands the finished lines to shops::split and leaves the panel open when that refuses.
 */
#include "property/unitsplitpanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/inputfilters.h"
#include "common/prompter.h"
#include "property/boardgrid.h"
#include "property/frm房源信息_columns.h"

namespace property {
namespace SG = unitsplitgrid;
} // namespace property

using namespace property;

namespace {

// The grid column of a refused line field; -1 for none.
int columnOf(shops::SplitField field)
{
    switch (field) {
    case shops::SplitField::Number: return SG::Number;
    case shops::SplitField::Area: return SG::Area;
    case shops::SplitField::Type: return SG::Type;
    case shops::SplitField::None: break;
    }
    return -1;
}

} // namespace

UnitSplitPanel::UnitSplitPanel(QWidget* screen, const QDate& date)
    : OverlayPanel(screen, QStringLiteral("Picture6"), QStringLiteral("商铺拆分"), QStringLiteral("Image1(0)"))
{
    bodyLayout()->setContentsMargins(0, 0, 0, 0);
    // Dragged wherever the user likes, even beyond the board's edge; opened inside it.
    setDragLimited(false);
    resize(450, 400);
    // The panel's close mark takes the same route as the close button, so the cell editors are
    // hidden either way.
    onClose = [this] { closeClicked(); };
    auto* g = new QGridLayout;
    bodyLayout()->addLayout(g);
    g->setContentsMargins(10, 4, 10, 4);
    placeBox = boardgrid::lockedBox(body());
    unitBox = boardgrid::lockedBox(body());
    areaBox = boardgrid::lockedBox(body());
    typeBox = boardgrid::lockedBox(body());
    floorBox = boardgrid::lockedBox(body());
    totalBox = boardgrid::lockedBox(body());
    remainderNote = new QLabel(body());
    placeBox->setObjectName(QStringLiteral("Text2(3)"));
    unitBox->setObjectName(QStringLiteral("Text2(0)"));
    areaBox->setObjectName(QStringLiteral("Text2(1)"));
    typeBox->setObjectName(QStringLiteral("Text2(2)"));
    floorBox->setObjectName(QStringLiteral("Text3(1)"));
    totalBox->setObjectName(QStringLiteral("Text3(0)"));
    remainderNote->setObjectName(QStringLiteral("Label1(17)"));
    dateBox = new DateBox(body(), QStringLiteral("DTPicker2"));
    dateBox->setDisplayFormat(QStringLiteral("yyyy-M-dd"));
    dateBox->setDate(date);
    dateBox->setAlwaysDated(true);
    g->addWidget(namedLabel(body(), QStringLiteral("商铺楼宇及楼层")), 0, 0);
    g->addWidget(placeBox, 0, 1, 1, 3);
    g->addWidget(namedLabel(body(), QStringLiteral("待拆分商铺编号")), 1, 0);
    g->addWidget(unitBox, 1, 1);
    g->addWidget(namedLabel(body(), QStringLiteral("面积")), 1, 2);
    g->addWidget(areaBox, 1, 3);
    g->addWidget(namedLabel(body(), QStringLiteral("待拆分商铺业态")), 2, 0);
    g->addWidget(typeBox, 2, 1);
    g->addWidget(namedLabel(body(), QStringLiteral("原商铺楼层")), 2, 2);
    g->addWidget(floorBox, 2, 3);
    g->addWidget(namedLabel(body(), QStringLiteral("拆分日期")), 3, 0);
    g->addWidget(dateBox, 3, 1);
    g->addWidget(namedLabel(body(), QStringLiteral("设置新拆分商铺信息")), 4, 0, 1, 4);
    lineGrid = new Grid(body());
    lineGrid->setObjectName(QStringLiteral("MSFlexGrid3"));
    lineGrid->setCols(SG::Count);
    lineGrid->setFixedRows(1);
    // The heading plus one open line, matched by the single SplitLine below. The grid must keep
    // exactly one row more than m_rows has lines, or placeEditor would index past the list.
    lineGrid->setRows(2);
    m_rows = {shops::SplitLine{}};
    const QStringList heads = {QStringLiteral("序"), QStringLiteral("商铺编号"), QStringLiteral("面积"), QStringLiteral("商铺业态"),
                               QString()};
    // Indexed by SG column like heads. The loop reads both up to SG::Count, so a new column needs
    // an entry in each.
    const int widths[] = {450, 1500, 1200, 2400, 0};
    for (int c = 0; c < SG::Count; ++c) {
        lineGrid->setTextMatrix(0, c, heads.at(c));
        lineGrid->setFixedAlignment(c, Grid::AlignCenter);
        lineGrid->setColWidth(c, widths[c]);
    }
    lineGrid->setColAlignment(SG::Area, Grid::AlignRight);
    g->addWidget(lineGrid, 5, 0, 1, 4);
    g->setRowStretch(5, 1);
    g->addWidget(namedLabel(body(), QStringLiteral("拆分面积合计")), 6, 0);
    g->addWidget(totalBox, 6, 1);
    g->addWidget(remainderNote, 6, 2, 1, 2);
    auto* ok = namedButton(body(), QStringLiteral("确定"), QStringLiteral("Command10"));
    auto* close = namedButton(body(), QStringLiteral("关闭"), QStringLiteral("Command11"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(close);
    g->addLayout(buttons, 7, 0, 1, 4);
    connect(ok, &QPushButton::clicked, this, [this] { confirmClicked(); });
    connect(close, &QPushButton::clicked, this, [this] { closeClicked(); });

    // The cell editors laid over the grid.
    cellEditor = namedLineEdit(lineGrid->viewport(), QStringLiteral("Text4"));
    cellEditor->hide();
    // An area cell takes the keys of a decimal number; a number cell takes any key.
    m_areaKeys = new NumberKeyFilter(cellEditor, NumberKeyFilter::Decimal);
    typeEditor = namedComboBox(lineGrid->viewport(), QStringLiteral("Combo2"));
    typeEditor->hide();
    connect(lineGrid, &Grid::cellClickedAt, this, [this](int r, int c) { placeEditor(r, c); });
    // textEdited reports the user's typing but not setText, so loading a cell's text in
    // placeEditor does not write it back.
    connect(cellEditor, &QLineEdit::textEdited, this, [this](const QString& t) { cellEdited(t); });
    connect(cellEditor, &QLineEdit::returnPressed, this, [this] { editorEnter(); });
    // Leaving the cell editor totals the numbered lines (see eventFilter).
    cellEditor->installEventFilter(this);
    // activated fires on the user's choice, even of the entry already shown, and not on
    // setCurrentIndex. That is why placeEditor calls typeChosen itself when it preselects a type.
    connect(typeEditor, &QComboBox::activated, this, [this](int i) { typeChosen(i); });
}

void UnitSplitPanel::setBusinessTypes(const QList<BusinessType>& types)
{
    typeEditor->clear();
    for (const BusinessType& t : types) typeEditor->addItem(t.entryText(), t.colour);
    // A combo box selects its first entry when filled from empty; this takes that selection back.
    typeEditor->setCurrentIndex(-1);
}

void UnitSplitPanel::openFor(const property::board::Pick& unit)
{
    m_unit = unit;
    placeBox->setText(m_unit.address + QStringLiteral(" 楼层：") + m_unit.floor);
    unitBox->setText(m_unit.unitNo);
    areaBox->setText(property::board::areaText(m_unit.area));
    typeBox->setText(m_unit.businessText);
    floorBox->setText(m_unit.floor);
    totalBox->setText(QStringLiteral("0.00"));
    remainderNote->setText(QStringLiteral("剩余面积：") + property::board::areaText(m_unit.area));
    lineGrid->setRows(2);
    // Shrinking to two rows keeps row 1 with whatever was typed the last time, so its cells are
    // blanked by hand.
    for (int c = 0; c < SG::Count; ++c) lineGrid->setTextMatrix(1, c, QString());
    m_rows = {shops::SplitLine{}};
    lineGrid->setTextMatrix(1, SG::Mark, QStringLiteral(">"));
    // Set before placeEditor, which renumbers the row named here; a value left from an earlier
    // unit could lie outside the shrunken grid.
    m_editRow = 1;
    openCentred();
    placeEditor(1, SG::Number);
}

// Moves editing to one cell: both editors are hidden, the row being left gets its number back in
// the Mark column, and the editor that suits the new column is loaded from m_rows. Columns other
// than number, area and type just become current, with no editor.
void UnitSplitPanel::placeEditor(int row, int col)
{
    Grid* g = lineGrid;
    // Refuses the heading and rows past the end, which also keeps the row - 1 lookup in m_rows
    // within range.
    if (row < 1 || row >= g->Rows()) return;
    // The editor moving on by itself is not the user leaving it.
    const QScopedValueRollback placing(m_placing, true);
    cellEditor->hide();
    typeEditor->hide();
    if (m_editRow >= 1 && m_editRow < g->Rows()) g->setTextMatrix(m_editRow, SG::Mark, QString::number(m_editRow));
    g->setCurrentCell(row, col);
    // visualRect answers in viewport coordinates, and both editors are children of the viewport,
    // so the rectangle serves as their geometry unchanged.
    const QRect rect = g->visualRect(g->model()->index(row, col));
    const shops::SplitLine& line = m_rows.at(row - 1);
    if (col == SG::Number || col == SG::Area) {
        cellEditor->removeEventFilter(m_areaKeys);
        if (col == SG::Area) cellEditor->installEventFilter(m_areaKeys);
        cellEditor->setGeometry(rect);
        cellEditor->setText(col == SG::Number ? line.unitNo : line.area);
        cellEditor->show();
        cellEditor->raise();
        cellEditor->setFocus();
        cellEditor->selectAll();
    } else if (col == SG::Type) {
        // The combo box keeps its natural height and is centred on the cell. For a cell at y 40
        // with height 20 and a hint of 26, the top is 40 + 10 - 13 = 37, so it overlaps the cell
        // by 3 pixels above and below.
        typeEditor->setGeometry(rect.x(), rect.y() + rect.height() / 2 - typeEditor->sizeHint().height() / 2, rect.width(),
                                typeEditor->sizeHint().height());
        if (!line.type.isEmpty()) {
            // A type that is not among the entries gives -1, which shows the combo box blank and
            // leaves the line's type as it was.
            typeEditor->setCurrentIndex(typeEditor->findText(line.type));
        } else if (typeEditor->count() > 0) {
            typeEditor->setCurrentIndex(0);
            // A line without a type takes the first one as soon as its type cell is reached. The
            // combo box is still hidden here, so typeChosen stores the type without moving to
            // another cell. It may also append to m_rows, which can move the elements, so the
            // reference `line` must not be used after this call.
            typeChosen(0);
        }
        typeEditor->show();
        typeEditor->raise();
        typeEditor->setFocus();
    }
    g->setTextMatrix(row, SG::Mark, QStringLiteral(">"));
    m_editRow = row;
}

bool UnitSplitPanel::eventFilter(QObject* watched, QEvent* e)
{
    // Leaving the editor counts the lines that have a number; Enter in an area has
    // counted every line, and its move to the next cell keeps that total.
    if (watched == cellEditor && e->type() == QEvent::FocusOut && !m_placing) recomputeTotals(true);
    return OverlayPanel::eventFilter(watched, e);
}

// Works on the grid's current cell. Enter on a number goes to the area without a new total; Enter
// on an area totals first and then goes to the type.
void UnitSplitPanel::editorEnter()
{
    const int r = lineGrid->Row();
    const int c = lineGrid->Col();
    if (c == SG::Number) {
        placeEditor(r, SG::Area);
    } else if (c == SG::Area) {
        recomputeTotals(false);
        placeEditor(r, SG::Type);
    }
}

// Stores the type in the current row, then acts on who called. With the combo box visible it was
// the user, and editing goes on to the number cell of the last row. With it hidden it was
// placeEditor, and the cell stays.
void UnitSplitPanel::typeChosen(int index)
{
    if (index < 0) return;
    Grid* g = lineGrid;
    const int r = g->Row();
    if (r < 1) return;
    m_rows[r - 1].type = typeEditor->itemText(index);
    g->setTextMatrix(r, SG::Type, m_rows.at(r - 1).type);
    if (g->Col() == SG::Type && typeEditor->isVisible()) {
        typeEditor->hide();
        // A line is added just when the edited row is the last. Enter in the area of row 1 in a
        // two-row grid has already added row 2 through placeEditor, so picking a type then finds 1
        // != 2, adds nothing and moves to row 2.
        if (m_editRow == g->Rows() - 1) addOpenLine();
        g->setTextMatrix(g->Rows() - 1, SG::Mark, QString::number(g->Rows() - 1));
        placeEditor(g->Rows() - 1, SG::Number);
    } else if (m_editRow == g->Rows() - 1) {
        addOpenLine();
        g->setTextMatrix(g->Rows() - 1, SG::Mark, QString::number(g->Rows() - 1));
    }
}

// Grows the grid and m_rows in one step to keep them matched. The new row's Mark cell is left for
// the caller to fill.
void UnitSplitPanel::addOpenLine()
{
    lineGrid->setRows(lineGrid->Rows() + 1);
    m_rows.append(shops::SplitLine{});
}

void UnitSplitPanel::cellEdited(const QString& typed)
{
    const int r = lineGrid->Row();
    const int c = lineGrid->Col();
    if (r < 1) return;
    shops::SplitLine& line = m_rows[r - 1];
    if (c == SG::Area) {
        // An area that reads as a number is kept as shown: at least two decimals, as many as typed.
        const auto d = Decimal::parse(typed);
        // The digits after the first point set the decimals: "12.5" has one, so it is kept as
        // "12.50", while "12.345" has three and stays. The editor goes on showing what was typed;
        // the kept form appears there when the cell is next opened.
        line.area = d ? d->toString(qMax(2, int(typed.section(QLatin1Char('.'), 1).size()))) : typed;
        lineGrid->setTextMatrix(r, c, line.area);
    } else if (c == SG::Number) {
        line.unitNo = typed;
        lineGrid->setTextMatrix(r, c, line.unitNo);
    }
}

// With a unit of 100, a numbered line of 30 and an unnumbered one of 20, true gives a total of 30
// with 70 left, and false gives 50 with 50 left. A total above the unit's area is not refused
// here.
void UnitSplitPanel::recomputeTotals(bool onlyNumbered)
{
    // The areas as kept, the open line's included; text that is no number counts 0.
    QList<shops::SplitLine> counted;
    for (const shops::SplitLine& l : std::as_const(m_rows))
        if (!onlyNumbered || !l.unitNo.isEmpty()) counted.append(l);
    const Decimal sum = shops::typedAreaSum(counted);
    totalBox->setText(property::board::areaText(sum));
    remainderNote->setText(QStringLiteral("剩余面积：") + property::board::areaText(m_unit.area - sum));
}

// m_rows has at least one line from the constructor on, so the length is never negative; with just
// the open line the result is empty.
QList<shops::SplitLine> UnitSplitPanel::lines() const
{
    // Every line but the last, the open one.
    return m_rows.mid(0, m_rows.size() - 1);
}

void UnitSplitPanel::confirmClicked()
{
    recomputeTotals(true);
    BoxPrompter boxes;
    const auto out = shops::split(Db::shared(), m_unit, dateBox->date(), lines(), boxes);
    if (!out.ok) {
        if (const int column = columnOf(out.field); out.line >= 0 && column > 0) placeEditor(out.line + 1, column);
        return;
    }
    close();
    // Runs after close(), so the callback finds the panel closed. The check matters because
    // calling an empty std::function throws.
    if (onSaved) onSaved();
}

// Nothing is saved, and the typed lines stay in m_rows until openFor replaces them.
void UnitSplitPanel::closeClicked()
{
    cellEditor->hide();
    typeEditor->hide();
    close();
}
