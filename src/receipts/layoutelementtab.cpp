/*
 * Turns clicks and key presses on one grid into edits of a ReceiptLayout held by reference, and
 * rewrites the grid from that layout. A click runs choose(), which lays the editor or the "…"
 * button over the current cell; Enter reaches commitEditor() through the key filter, and after an
 * accepted value the next column is opened by choose() again. Grid row r stands for element r - 1
 * throughout, row 0 being the headings. The callbacks marked, changed, deleted and chooseFont are
 * called without a check, so they must be set before the user can act on the tab.
 */
#include "receipts/layoutelementtab.h"

#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/inputfilters.h"
#include "common/messages.h"
#include "common/text.h"

namespace design = receipts::design;
using design::CellUse;
using design::Kind;

namespace {

constexpr int kNumberCol = 0;

// Keys of a grid's cell editor: Enter commits the cell; on a number cell every
// other key goes through the number-cell rule.
class CellEditorKeys : public QObject {
public:
    // The box is also the QObject parent, so the filter is deleted together with the box it
    // watches. `numeric` is a function rather than a flag because one editor serves number and
    // text cells in turn; it is asked again at each key.
    CellEditorKeys(QLineEdit* box, std::function<void()> enter, std::function<bool()> numeric)
        : QObject(box), m_box(box), m_enter(std::move(enter)), m_numeric(std::move(numeric))
    {
        box->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != m_box) return false;
        if (e->type() == QEvent::InputMethod && m_numeric()) {
            // Each character an input method commits is one key.
            QString text = m_box->text();
            // `text` grows with each accepted character, so later ones are judged against earlier
            // ones of the same commit. With "1" in the box and "2.5." committed, the second "." is
            // checked against "12.5" and refused; the whole commit is then dropped, not just that
            // character.
            for (const QChar ch : static_cast<QInputMethodEvent*>(e)->commitString()) {
                const KeyVerdict v = design::numberCellKey(ch.unicode(), text);
                if (!v.accepted()) {
                    Messages::show(v.message, Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
                    return true;
                }
                text += ch;
            }
            return false;
        }
        if (e->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            m_enter();
            return true;
        }
        if (!m_numeric()) return false;
        const int code = NumberKeyFilter::characterCode(key->key(), key->modifiers(), key->text());
        // Code 0 means there is no character to judge, so the key goes on to the line edit
        // unchecked.
        if (code == 0) return false;
        const KeyVerdict v = design::numberCellKey(code, m_box->text());
        if (v.accepted()) return false;
        Messages::show(v.message, Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
        return true;
    }

private:
    QLineEdit* m_box;
    std::function<void()> m_enter;
    std::function<bool()> m_numeric;
};

// Twips of the grids' columns: "序", the values, the hidden ID.
QList<int> columnTwips(Kind kind)
{
    // Each list needs one entry per heading of its kind, because the constructor indexes it by
    // heading number: 7 for lines, 8 for texts, 10 for fields. The closing 0 is the width of the
    // ID column.
    switch (kind) {
    case Kind::Line: return {420, 760, 760, 760, 760, 600, 0};
    case Kind::Text: return {420, 1500, 700, 700, 900, 600, 560, 0};
    case Kind::Field: return {380, 1100, 560, 560, 560, 380, 760, 500, 480, 0};
    }
    return {};
}

} // namespace

LayoutElementTab::LayoutElementTab(Kind kind, ReceiptLayout& layout) : m_kind(kind), m_layout(layout)
{
    static const char* const frameNames[] = {"Frame1", "Frame2", "Frame3"};
    static const char* const gridNames[] = {"MSFlexGrid1", "MSFlexGrid2", "MSFlexGrid3"};
    static const char* const editorNames[] = {"Text1", "Text2", "Text8"};
    static const char* const addNames[][2] = {{"画线", "Command1"}, {"添加", "Command3"}, {"添加", "Command5"}};
    static const char* const deleteNames[][2] = {{"删除线", "Command2"}, {"删除", "Command4"}, {"删除", "Command6"}};
    // The enum value is the index into the name tables above, so their entries must stay in the
    // order Line, Text, Field.
    const int k = int(kind);
    setObjectName(S(frameNames[k]));
    auto* v = new QVBoxLayout(this);
    m_grid = new Grid(this);
    m_grid->setObjectName(S(gridNames[k]));
    const QStringList heads = design::headers(kind);
    const QList<int> widths = columnTwips(kind);
    m_grid->setCols(int(heads.size()));
    m_grid->setRows(1);
    m_grid->setFixedRows(1);
    m_grid->setFixedCols(1);
    for (int c = 0; c < heads.size(); ++c) {
        m_grid->setTextMatrix(0, c, heads[c]);
        m_grid->setColWidth(c, widths[c]);
    }
    v->addWidget(m_grid);
    m_add = namedButton(this, S(addNames[k][0]), S(addNames[k][1]));
    m_delete = namedButton(this, S(deleteNames[k][0]), S(deleteNames[k][1]));
    m_delete->setEnabled(false);
    auto* row = new QHBoxLayout;
    row->addWidget(m_add);
    row->addWidget(m_delete);
    row->addStretch(1);
    v->addLayout(row);

    m_editor = namedLineEdit(this, S(editorNames[k]));
    m_editor->hide();
    // No pointer is kept, since the editor owns the filter. The cell's use is looked up from the
    // grid's current column when a key arrives, so moving the column changes the key rule without
    // further calls.
    new CellEditorKeys(
        m_editor, [this] { commitEditor(); }, [this] { return design::cellUse(m_kind, m_grid->Col()) == CellUse::Number; });

    connect(m_grid, &Grid::cellClickedAt, this, [this](int, int) { choose(); });
    connect(m_add, &QPushButton::clicked, this, [this] { addRow(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { deleteRow(); });
}

// m_dots stays null on the line tab and m_names on the line and text tabs, which is why other
// methods test them before hiding.
void LayoutElementTab::addCellButtons()
{
    if (m_kind == Kind::Line) return;
    m_dots = namedButton(this, S("…"), S(m_kind == Kind::Text ? "Command15" : "Command16"));
    m_dots->setFixedWidth(22);
    m_dots->hide();
    connect(m_dots, &QPushButton::clicked, this, [this] { dotsClicked(); });
    if (m_kind != Kind::Field) return;
    m_names = new QListWidget(this);
    m_names->setObjectName(S("List1"));
    m_names->addItems(receipts::fieldNames());
    m_names->setFixedHeight(180);
    m_names->hide();
    connect(m_names, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        const int r = m_grid->Row();
        // The row is checked again at the moment of the pick, as it indexes the fields directly.
        // With no valid row the list just closes and nothing is written.
        if (r >= 1 && r <= m_layout.fields.size()) {
            m_layout.fields[r - 1].name = it->text();
            setShownCell(r, kFirstCellCol, it->text());
            changed();
        }
        m_names->hide();
    });
}

// Kept cells are replaced by the layout's own texts, so wording preserved by commitEditor() lasts
// only until the next fill() or writeRow() of that row. The current column is read before the row
// count changes and put back afterwards.
void LayoutElementTab::fill()
{
    const int col = m_grid->Col();
    m_grid->setRedraw(false);
    const int n = design::elementCount(m_layout, m_kind);
    m_grid->setRows(n + 1);
    m_shownCells.resize(n);
    for (int i = 0; i < n; ++i) writeRow(i);
    m_grid->setRedraw(true);
    if (col >= 1) m_grid->setCol(col);
    m_delete->setEnabled(false);
}

void LayoutElementTab::writeRow(int i)
{
    const QStringList cells = design::rowCells(m_layout, m_kind, i);
    if (m_shownCells.size() <= i) m_shownCells.resize(i + 1);
    m_shownCells[i] = cells;
    m_grid->setTextMatrix(i + 1, kNumberCol, QString::number(i + 1));
    for (int c = 0; c < cells.size(); ++c) m_grid->setTextMatrix(i + 1, kFirstCellCol + c, cells[c]);
    // An id of 0 marks an element that has no stored row yet; its ID cell is left empty, and
    // deleteRow() skips the database for it.
    qint64 id = 0;
    if (m_kind == Kind::Line) id = m_layout.lines[i].id;
    if (m_kind == Kind::Text) id = m_layout.texts[i].id;
    if (m_kind == Kind::Field) id = m_layout.fields[i].id;
    m_grid->setTextMatrix(i + 1, design::idColumn(m_kind), id ? QString::number(id) : QString());
}

// Both value() calls return an empty default when out of range, so a bad row or column gives an
// empty string. Row 2, column 3 reads m_shownCells[1][2].
QString LayoutElementTab::shownCell(int row, int col) const
{
    return m_shownCells.value(row - 1).value(col - kFirstCellCol);
}

// A row shorter than the column asked for is padded with empty cells first. Outside the kept
// range, such as the heading row, the grid alone is written.
void LayoutElementTab::setShownCell(int row, int col, const QString& text)
{
    if (row >= 1 && row <= m_shownCells.size() && col >= kFirstCellCol) {
        QStringList& cells = m_shownCells[row - 1];
        while (cells.size() <= col - kFirstCellCol) cells << QString();
        cells[col - kFirstCellCol] = text;
    }
    m_grid->setTextMatrix(row, col, text);
}

// visualRect() answers in the coordinates of the grid's viewport, while the editor, button and
// list are children of the tab; without the mapping they would sit off the cell by the grid's own
// offset.
QRect LayoutElementTab::cellRect(int row, int col) const
{
    const QRect cell = m_grid->visualRect(m_grid->model()->index(row, col));
    return QRect(m_grid->viewport()->mapTo(this, cell.topLeft()), cell.size());
}

// Works from the grid's current row and column, so callers set both first. Everything open is
// hidden before the row check, so a click on no element also closes what the previous cell had
// opened.
void LayoutElementTab::choose()
{
    m_editor->hide();
    if (m_dots) m_dots->hide();
    if (m_names) m_names->hide();
    const int r = m_grid->Row();
    if (r < 1 || r > design::elementCount(m_layout, m_kind)) return;
    const int c = m_grid->Col();
    marked(m_kind, r - 1);
    const CellUse use = design::cellUse(m_kind, c);
    // Scrolling has to come before cellRect(), whose result depends on the scroll position.
    m_grid->scrollTo(m_grid->model()->index(r, c));
    const QRect cell = cellRect(r, c);
    if (use == CellUse::Number || use == CellUse::Text) {
        m_editor->setGeometry(cell);
        m_editor->setText(shownCell(r, c));
        m_editor->show();
        m_editor->raise();
        m_editor->setFocus();
    } else if (use == CellUse::Button && m_dots) {
        // QRect::right() is the last column inside the cell, hence the + 1. A cell starting at 100
        // and 80 wide has right() 179, so the 22 wide button starts at 158 and ends flush at 179.
        m_dots->setGeometry(cell.right() + 1 - m_dots->width(), cell.top(), m_dots->width(), cell.height());
        m_dots->show();
        m_dots->raise();
    }
    m_delete->setEnabled(true);
}

// Does not check the row itself: it relies on choose() having opened the editor over an existing
// element, and on the current row not moving while the editor is open. A refusal leaves the editor
// open on the last shown text, selected for retyping.
void LayoutElementTab::commitEditor()
{
    const int r = m_grid->Row(), c = m_grid->Col();
    const QString refusal = design::commitCell(m_layout, m_kind, r - 1, c, m_editor->text());
    if (!refusal.isEmpty()) {
        Messages::info(refusal);
        m_editor->setText(shownCell(r, c));
        m_editor->selectAll();
        return;
    }
    setShownCell(r, c, m_editor->text()); // the cell keeps what was typed
    changed();
    const int next = design::nextColumn(m_kind, c);
    // On the last column the editor simply stays open; otherwise choose() reads the new column and
    // places the editor or button there.
    if (next == c) return;
    m_grid->setCol(next);
    choose();
}

void LayoutElementTab::dotsClicked()
{
    const int r = m_grid->Row(), c = m_grid->Col();
    if (r < 1 || r > design::elementCount(m_layout, m_kind)) return;
    if (m_kind == Kind::Field && c == 1) {
        m_names->adjustSize();
        const QRect place = design::pickerPlace(cellRect(r, c), m_names->height(), height(), 2);
        m_names->setGeometry(place);
        // Toggles the list, so a second click on the button closes it again.
        m_names->setVisible(m_names->isHidden());
        m_names->raise();
        return;
    }
    const bool text = m_kind == Kind::Text;
    QFont preset(text ? m_layout.texts[r - 1].font : m_layout.fields[r - 1].font);
    // QFont takes only point sizes above zero, so a stored size of 0 opens the dialog at 1.
    preset.setPointSizeF(qMax(1.0, text ? m_layout.texts[r - 1].size : m_layout.fields[r - 1].size));
    preset.setBold(text ? m_layout.texts[r - 1].bold : m_layout.fields[r - 1].bold);
    const std::optional<QFont> chosen = chooseFont(preset);
    if (!chosen) return; // cancelled: name, size and bold stay
    if (text) {
        m_layout.texts[r - 1].font = chosen->family();
        m_layout.texts[r - 1].size = chosen->pointSizeF();
        m_layout.texts[r - 1].bold = chosen->bold();
    } else {
        m_layout.fields[r - 1].font = chosen->family();
        m_layout.fields[r - 1].size = chosen->pointSizeF();
        m_layout.fields[r - 1].bold = chosen->bold();
    }
    // Family, size and bold can all change in one choice, so the whole row is rewritten from the
    // layout instead of a single cell.
    writeRow(r - 1);
    changed();
}

// The new element must be in the layout and the grid before its row can be made current, and
// choose() comes last because it reads that row. It also enables the delete button that fill() has
// just disabled.
void LayoutElementTab::addRow()
{
    const int col = m_grid->Col() >= 1 ? m_grid->Col() : 1;
    const int i = design::addElement(m_layout, m_kind);
    fill();
    m_grid->setRow(i + 1);
    // A new field starts on its name cell; lines and texts keep the column the user was in, with
    // column 1 in place of the number column.
    m_grid->setCol(m_kind == Kind::Field ? 1 : col);
    changed();
    choose();
}

void LayoutElementTab::deleteRow()
{
    const int r = m_grid->Row();
    if (r < 1 || r > design::elementCount(m_layout, m_kind)) return;
    if (!Messages::askYesNo(design::deleteQuestion(m_layout, m_kind, r - 1))) return;
    // A stored element is deleted at once, whether the layout is saved or not; when
    // the delete fails it stays on the page and in the grid.
    const qint64 id = m_kind == Kind::Line   ? m_layout.lines[r - 1].id
                      : m_kind == Kind::Text ? m_layout.texts[r - 1].id
                                             : m_layout.fields[r - 1].id;
    if (id != 0) {
        const receipts::ElementTable table = m_kind == Kind::Line   ? receipts::ElementTable::Line
                                             : m_kind == Kind::Text ? receipts::ElementTable::Text
                                                                    : receipts::ElementTable::Field;
        // The stored row goes first and the element in memory after it, so a failed delete returns
        // with the layout and grid still matching the database.
        if (!runGuarded([&] { receipts::deleteElement(Db::shared(), table, id); }, [&](const DbError& e) { Messages::info(e.text()); }))
            return;
    }
    design::removeElement(m_layout, m_kind, r - 1);
    // Later elements move down by one index, so the grid is refilled as a whole. An open editor is
    // not closed by fill(); that is left to the handler of deleted().
    fill();
    deleted();
}

void LayoutElementTab::hideCellButtons()
{
    if (m_dots) m_dots->hide();
    if (m_names) m_names->hide();
}

void LayoutElementTab::closeEditor()
{
    m_editor->hide();
    m_delete->setEnabled(false);
}

// The row is rewritten before the editor is refreshed, because the editor takes its text from the
// kept cells. Text typed but not yet committed there is replaced.
void LayoutElementTab::afterDrag(int i)
{
    writeRow(i);
    // An open cell editor shows the moved value.
    if (!m_editor->isHidden() && m_grid->Row() == i + 1) m_editor->setText(shownCell(m_grid->Row(), m_grid->Col()));
}

void LayoutElementTab::pressedOnPage(int index)
{
    if (m_grid->Row() != index + 1) m_editor->hide();
    m_grid->setRow(index + 1);
}

// Leaves an open editor, the delete button and the marks on the page as they are; pressedOnPage()
// and choose() deal with those.
void LayoutElementTab::chooseElement(int index)
{
    m_grid->setRow(index + 1);
}
