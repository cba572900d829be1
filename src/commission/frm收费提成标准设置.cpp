/*
 * Sets the commission bands of one contract for one fee item at a time, under a given commission
 * mode. setContract() and setMode() supply the keys; each activation then reads the contract line
 * and the methods the cell editor offers. Clicking a fee item lists its stored bands or, when it
 * has none, the mode's template, which counts as unsaved until it is stored. The rows live both in
 * m_rows and in the grid, with grid row r at m_rows[r - 1], and edits go to both. Saving checks
 * the whole list, writes it under the contract, mode and item keys and lists it again.
 */
#include "commission/frm收费提成标准设置.h"

#include <algorithm>
#include <utility>

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "commission/bandeditor.h"
#include "commission/commissionframe.h"
#include "commission/frm收费提成标准设置_columns.h"
#include "commission/standards.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "commission/periodstandard.h"
#include "contracts/contractheader.h"
#include "reference/reference_data.h"

using namespace commission;

namespace commission {
namespace SC = standardgrid;
namespace HC = contractheader;
} // namespace commission

namespace {

// A fee item of List1 ("code name"), its code and name as item data.
constexpr int kItemCodeRole = Qt::UserRole;
constexpr int kItemNameRole = Qt::UserRole + 1;

// A refusal carries a text meant for the user and is shown as it is; other database errors get a
// lead, the error code and the description. The reads and writes of this screen pass it to
// runGuarded as their error handler.
void reportStandardError(const DbError& e)
{
    Messages::tell(e.isRefusal() ? e.text() : e.plainLead() + S("错误代码：") + e.nativeCode() + S(" 错误描述：") + e.description());
}

} // namespace

frm收费提成标准设置::frm收费提成标准设置(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm收费提成标准设置"));
    setWindowTitle(S("合同收费提成标准设置"));

    auto* top = new QFrame(this);
    top->setObjectName(QStringLiteral("Picture1"));
    auto* title = new QLabel(S("合同收费提成标准设置"), top);
    title->setObjectName(QStringLiteral("Label1"));
    title->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    m_contract = new Grid(top);
    m_contract->setObjectName(QStringLiteral("MSFlexGrid2"));
    declareColumns(m_contract, {{S("商户编号"), -1}, {S("商户名称"), -1}, {S("合同编号"), -1}, {S("合同名称"), -1},
                                 {S("承租商铺"), -1}, {S("承租面积"), -1}, {S("承租期"), -1}, {QString(), 0}});
    m_contract->setFixedHeight(64);
    m_contract->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* tl = new QVBoxLayout(top);
    tl->addWidget(title);
    tl->addWidget(m_contract);

    auto* left = new QFrame(this);
    left->setObjectName(QStringLiteral("Picture2"));
    left->setFixedWidth(264);
    m_item = namedLineEdit(left, QStringLiteral("Text1"));
    m_item->setReadOnly(true);
    m_items = new QListWidget(left);
    m_items->setObjectName(QStringLiteral("List1"));
    auto* ll = new QVBoxLayout(left);
    ll->addWidget(new QLabel(S("收费提成模式"), left));
    ll->addWidget(m_item);
    ll->addWidget(new QLabel(S("收费项目列表"), left));
    ll->addWidget(m_items, 1);

    auto* main = new QFrame(this);
    main->setObjectName(QStringLiteral("Picture3"));
    auto* gridTitle = new QLabel(S("合同收费提成标准设置"), main);
    gridTitle->setObjectName(QStringLiteral("Label3"));
    gridTitle->setAlignment(Qt::AlignCenter);
    m_standards = new Grid(main);
    m_standards->setObjectName(QStringLiteral("MSFlexGrid1"));
    // The order has to match the column numbers of standardgrid, which the editor settings and
    // cell writes below use. The last column is hidden and holds the band's id.
    declareColumns(m_standards, {{S("序"), 500, Grid::AlignCenter},
                                 {S("收费项目"), 1400, Grid::AlignLeft},
                                 {S("提成模式"), 1800, Grid::AlignLeft},
                                 {S("提成额方式"), 1200, Grid::AlignLeft},
                                 {S("营业额下限"), 1500, Grid::AlignRight},
                                 {S("营业额上限"), 1500, Grid::AlignRight},
                                 {S("提成比例%"), 1100, Grid::AlignRight},
                                 {S("提成固定额"), 1200, Grid::AlignRight},
                                 {QString(), 0, Grid::AlignLeft}});
    m_standards->setFixedCols(1);
    m_standards->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The editor starts without methods, because they depend on the mode; 提成额方式列表 supplies them on
    // activation.
    editor = new BandCellEditor(m_standards, {});
    editor->methodColumn = SC::Method;
    editor->numberColumns = {SC::Lower, SC::Upper, SC::Rate, SC::Fee};
    editor->commitMethodOnFocusLoss = false;
    editor->commitTextOnFocusLoss = false;
    // Percentage and fixed amount have separate columns, and only the one that fits the band's
    // method opens. A new line without a method opens neither; the other columns are not
    // restricted here.
    editor->opens = [this](int row, int col) {
        const SC::ShownStandard* s = standardAt(row);
        const QString method = s ? s->band.method : QString();
        if (col == SC::Rate) return method == S("按比例");
        if (col == SC::Fee) return method == S("固定额");
        return true;
    };
    // The starting text comes from the kept band, and is empty where the row has no band or the
    // column no field.
    editor->valueOf = [this](int row, int col) {
        SC::ShownStandard* s = standardAt(row);
        const QString* field = s ? SC::fieldOf(s->band, col) : nullptr;
        return field ? *field : QString();
    };
    editor->store = [this](int row, int col, const QString& value) { storeValue(row, col, value); };
    // Choosing a method empties the figure of the other one, so that a band does not keep both. A
    // band with a fixed amount of 500 that is switched to 按比例 loses the 500 and waits for a
    // percentage; any other method empties the percentage.
    editor->methodWritten = [this](int row, const QString& method) { storeValue(row, method == S("按比例") ? SC::Fee : SC::Rate, QString()); };
    auto* ml = new QVBoxLayout(main);
    ml->addWidget(gridTitle);
    ml->addWidget(m_standards, 1);

    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("Picture4"));
    m_addButton = namedButton(bar, S("新增"), QStringLiteral("Command1"));
    m_saveButton = namedButton(bar, S("保存"), QStringLiteral("Command3"));
    m_deleteButton = namedButton(bar, S("删除"), QStringLiteral("Command4"));
    m_closeButton = namedButton(bar, S("退出"), QStringLiteral("Command2"));
    auto* bl = new QHBoxLayout(bar);
    for (QPushButton* b : {m_addButton, m_saveButton, m_deleteButton}) bl->addWidget(b);
    bl->addStretch(1);
    bl->addWidget(m_closeButton);

    auto* right = new QVBoxLayout;
    right->addWidget(main, 1);
    right->addWidget(bar);
    auto* body = new QHBoxLayout;
    body->addWidget(left);
    body->addLayout(right, 1);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(top);
    v->addLayout(body, 1);
    v->addWidget(makeOperatorStatusBar(this));

    connect(m_items, &QListWidget::itemClicked, this, [this] { itemClicked(); });
    connect(m_standards, &Grid::cellClickedAt, this, [this](int row, int col) { gridClicked(row, col); });
    connect(m_addButton, &QPushButton::clicked, this, [this] { addClicked(); });
    connect(m_saveButton, &QPushButton::clicked, this, [this] { saveClicked(); });
    connect(m_deleteButton, &QPushButton::clicked, this, [this] { deleteClicked(); });
    connect(m_closeButton, &QPushButton::clicked, this, [this] { closeScreen(this); });

    maximiseOnActivation(this);
    // These reads wait for activation because the constructor runs before setContract() and
    // setMode() can be called. They are repeated on each activation, so a changed contract or mode
    // is picked up then.
    whenActivated(this, [this] {
        合同信息读取();
        提成额方式列表();
    });
    // The fee items depend on neither contract nor mode, so they can be read at once, and this is
    // the only time they are.
    在用收费项目列表();
}

// Sets the flag and the caption only; the blank line and the other buttons are up to the caller.
void frm收费提成标准设置::setAdding(bool on)
{
    m_adding = on;
    m_addButton->setText(on ? S("取消新增") : S("新增"));
}

// Only keeps the number. The contract line at the top changes with the next 合同信息读取.
void frm收费提成标准设置::setContract(const QString& contractNo)
{
    m_contractNo = contractNo;
}

// The joined text is more than a display: 合同提成标准列表 takes it from the box as the mode text of each
// row it lists.
void frm收费提成标准设置::setMode(const QString& code, const QString& name)
{
    m_modeCode = code;
    m_item->setText(code + QLatin1Char(' ') + name);
}

QString frm收费提成标准设置::modeCode() const
{
    return m_modeCode;
}

QString frm收费提成标准设置::currentItemCode() const
{
    return m_items->currentItem() ? m_items->currentItem()->data(kItemCodeRole).toString() : QString();
}

// Gives an empty text for a column past the end, which covers a contract that was not found or not
// yet read. The column must not be negative.
QString frm收费提成标准设置::headerCell(int column) const
{
    return column < m_header.size() ? m_header.at(column) : QString();
}

// Grid row 1 is m_rows[0]; the header and rows past the list give nullptr. The pointer is valid
// only until m_rows is changed in length.
SC::ShownStandard* frm收费提成标准设置::standardAt(int row)
{
    return row >= 1 && row <= m_rows.size() ? &m_rows[row - 1] : nullptr;
}

// The one way to add a line, so that list and grid stay paired. It returns the grid row, which
// callers use to select the line or widen its columns.
int frm收费提成标准设置::appendStandard(const SC::ShownStandard& s)
{
    m_rows << s;
    return appendGridRow(m_standards, s.band.id, SC::cellsOf(s));
}

// Writes the kept band and the cell together, since saving reads the bands and not the grid. It
// does nothing when the row has no band or the column no field.
void frm收费提成标准设置::storeValue(int row, int col, const QString& value)
{
    SC::ShownStandard* s = standardAt(row);
    QString* field = s ? SC::fieldOf(s->band, col) : nullptr;
    if (!field) return;
    *field = value;
    m_standards->setTextMatrix(row, col, value);
}

bool frm收费提成标准设置::adding() const
{
    return m_adding;
}

void frm收费提成标准设置::在用收费项目列表()
{
    QList<reference::FeeItemChoice> items;
    if (!runGuarded([&] { items = reference::currentFeeItems(Db::shared()); }, reportStandardError)) return;
    // By code.
    std::stable_sort(items.begin(), items.end(),
                     [](const reference::FeeItemChoice& a, const reference::FeeItemChoice& b) { return a.code < b.code; });
    // Cleared only after a successful read, so an error keeps the old list. The sort compares
    // codes as text, which puts "10" before "2", and leaves equal codes in the order they were
    // read.
    m_items->clear();
    for (const reference::FeeItemChoice& i : items) {
        auto* item = new QListWidgetItem(i.text(), m_items);
        // The visible text joins code and name, so both are stored apart as well: the code is the
        // key for reading and saving, the name goes into the saved record.
        item->setData(kItemCodeRole, i.code);
        item->setData(kItemNameRole, i.name);
    }
}

// The cells serve the grid and, through headerCell(), the keys of a save. They are read into a
// local list first, so that a failed read keeps the previous header.
void frm收费提成标准设置::合同信息读取()
{
    QStringList cells;
    if (!runGuarded([&] { cells = contracts::contractHeaderCells(Db::shared(), m_contractNo); }, reportStandardError)) return;
    m_header = cells;
    m_contract->setRedraw(false);
    m_contract->clearBody();
    // A contract that is not found leaves the grid without a line and m_header empty; saving then
    // falls back to the number given by setContract().
    if (!cells.isEmpty()) {
        const int row = m_contract->AddItem(cells);
        commission::widenColumns(m_contract, row, HC::kLastWidened);
    }
    m_contract->setColWidth(HC::Hidden, 0);
    m_contract->setRedraw(true);
}

void frm收费提成标准设置::提成额方式列表()
{
    QStringList methods;
    // The methods the mode's bands use; a mode without bands offers none.
    if (!runGuarded(
            [&] {
                methods = commission::modeTemplate(Db::shared(), modeCode()).isEmpty() ? QStringList()
                                                                                      : commission::amountMethods(Db::shared(), modeCode());
            },
            reportStandardError))
        return;
    // Reached only when the reads succeeded; after an error the editor keeps the methods it had.
    editor->setMethods(methods);
}

// Stored bands come first, and the mode's template is read only when there are none. Nothing on
// the screen changes until the reads are done, so an error in either leaves the shown rows in
// place.
void frm收费提成标准设置::合同提成标准列表(const QString& contractNo, const QString& itemCode)
{
    QList<commission::StandardBand> bands;
    bool stored = true;
    if (!runGuarded([&] { bands = commission::readContractStandard(Db::shared(), contractNo, itemCode, modeCode()); }, reportStandardError))
        return;
    const QString itemText = m_items->currentItem() ? m_items->currentItem()->text() : QString();
    if (bands.isEmpty()) {
        const QString name = headerCell(HC::ContractName);
        Messages::show(S("合同【") + contractNo + QLatin1Char(' ') + name + S("】\r\n项目【") + itemText + S("】\r\n没有设置收费提成标准，\r\n"
                                                                                                  "需要从设置模板中调入并保存！"),
                       Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
        if (!runGuarded([&] { bands = commission::standardTemplate(Db::shared(), modeCode()); }, reportStandardError)) return;
        stored = false;
    }
    // These two fields let itemClicked() warn before template rows are dropped: the flag says the
    // rows are not stored for the item, the text says which line of the fee item list they belong
    // to.
    m_template = !stored;
    m_templateItem = stored ? QString() : itemText;
    editor->hideAll();
    m_standards->setRedraw(false);
    m_standards->clearBody();
    m_rows.clear();
    for (const commission::StandardBand& b : bands) {
        // Stored bands bring their own item name. Template bands are not tied to an item, so they
        // show the text of the selected one.
        const int row = appendStandard({b, stored ? b.itemName : itemText, m_item->text()});
        commission::widenColumns(m_standards, row, SC::kLastWidened);
    }
    m_standards->setColWidth(SC::Id, 0);
    m_standards->setRedraw(true);
    m_highlighted = -1;
}

void frm收费提成标准设置::itemClicked()
{
    if (m_items->count() == 0 || !m_items->currentItem()) return;
    // By now the clicked line is already the current one, so the question names the item from
    // m_templateItem. An empty template leaves only the header, Rows() is 1, and nothing is asked.
    if (m_template && m_standards->Rows() > 1) {
        const QString templateItem = m_templateItem;
        if (!Messages::ask(S("收费项目【") + templateItem + S("】\r\n提成标准模板没有保存，是否放弃保存？"))) {
            // Going back looks the line up by its whole text, the same text that was kept in
            // m_templateItem. Setting the current item in code does not emit itemClicked, so the
            // question is not asked again.
            const QList<QListWidgetItem*> back = m_items->findItems(templateItem, Qt::MatchExactly);
            if (!back.isEmpty()) m_items->setCurrentItem(back.first());
            return;
        }
    }
    const QString code = currentItemCode();
    m_template = false;
    合同提成标准列表(m_contractNo, code);
}

// In edit mode the clicked row is marked; in add mode only the last line may be entered. With two
// bands and a new one Rows() is 4, so row 3 is accepted and row 1 gets the message. A refused save
// also comes here to open the cell.
void frm收费提成标准设置::gridClicked(int row, int col)
{
    editor->hideAll();
    if (m_standards->Rows() <= 1 || row < 1) return;
    if (!adding()) {
        m_highlighted = commission::moveHighlight(m_standards, m_highlighted, row, SC::Id);
    } else if (row != m_standards->Rows() - 1) {
        Messages::tell(S("新增状态，不能选择非新增行！"));
        return;
    }
    m_standards->setRow(row);
    m_standards->setCol(col);
    editor->open(row, col);
}

void frm收费提成标准设置::addClicked()
{
    editor->hideAll();
    if (!adding()) {
        if (m_standards->Rows() <= 1 || m_rows.isEmpty()) return; // a new band takes its fee item and mode from the row above
        setAdding(true);
        m_saveButton->setEnabled(true);
        m_deleteButton->setEnabled(false);
        const SC::ShownStandard& above = m_rows.last();
        // The new entry is built as a copy of the two texts before the list grows. Appending may
        // move the list's storage, so the reference above must not be used after this call.
        const int row = appendStandard({{}, above.item, above.mode});
        m_highlighted = commission::moveHighlight(m_standards, m_highlighted, -1, SC::Id);
        m_standards->setRow(row);
        m_standards->setCol(SC::Item);
        return;
    }
    // Cancelling never removes the only line: the header and one band make Rows() 2, and the
    // screen then stays in add mode.
    if (m_standards->Rows() <= 2) return;
    m_standards->RemoveItem(m_standards->Rows() - 1);
    if (!m_rows.isEmpty()) m_rows.removeLast();
    // Save stays available because the remaining rows may be an unsaved template or hold edits of
    // their own.
    m_saveButton->setEnabled(true);
    m_deleteButton->setEnabled(true);
    setAdding(false);
}

void frm收费提成标准设置::saveClicked()
{
    if (!Messages::askYesNo(S("您确定要保存当前的设置？"))) return;
    // The item code and name of the record come from the selected line, so nothing can be saved
    // without one.
    if (!m_items->currentItem()) {
        Messages::tell(S("请先选择一个收费项目！"));
        return;
    }
    editor->hideAll();
    commission::StandardKeys keys;
    keys.tenantCode = headerCell(HC::TenantCode);
    // The number from the contract line is preferred, and the one passed to setContract() is used
    // only when no line was read.
    keys.contractNo = m_header.isEmpty() ? m_contractNo : headerCell(HC::ContractNo);
    keys.modeCode = modeCode();
    keys.itemCode = currentItemCode();
    keys.itemName = m_items->currentItem()->data(kItemNameRole).toString();
    QList<commission::StandardBand> rows;
    for (const SC::ShownStandard& s : std::as_const(m_rows)) {
        commission::StandardBand b = s.band;
        b.itemName.clear(); // the save names the item from the keys
        rows << b;
    }
    if (const commission::StandardRefusal r = commission::checkStandardBands(rows); r.refused()) {
        Messages::tell(r.message);
        // A negative column means the refusal belongs to no cell, and only the message appears.
        // Otherwise the band index, counted from 0, becomes a grid row: band 2 opens row 3.
        if (const int column = SC::columnOf(r.field); column >= 0) gridClicked(r.row + 1, column);
        return;
    }
    if (!runGuarded([&] { commission::saveContractStandard(Db::shared(), keys, rows, Session::current().CurrentUserNo); },
                    reportStandardError))
        return;
    if (adding()) {
        setAdding(false);
        m_deleteButton->setEnabled(true);
    }
    // Reading the list back shows the bands as stored; once bands are found, it also clears
    // m_template, so changing the item no longer asks about an unsaved template.
    合同提成标准列表(keys.contractNo, keys.itemCode);
    Messages::tell(S("收费项目提成标准保存成功！"));
}

void frm收费提成标准设置::deleteClicked()
{
    const int row = m_standards->Row();
    if (m_standards->Rows() <= 1 || row < 1) return;
    const SC::ShownStandard* shown = standardAt(row);
    if (!Messages::askYesNo(S("您确定要删除【") + (shown ? shown->item : QString()) + S("】的提成标准设置？"))) return;
    const qint64 id = shown ? shown->band.id : 0;
    // An id of 0 has no record to delete, so the database call is skipped and the list is simply
    // read again. A failed delete returns before the list is touched.
    if (id && !runGuarded([&] { commission::deleteStandardBand(Db::shared(), id); }, reportStandardError)) return;
    // When the last stored band of the item is gone, this listing finds none, tells the user so
    // and shows the mode's template instead.
    if (m_items->currentItem()) 合同提成标准列表(m_contractNo, currentItemCode());
    Messages::tell(S("收费项目提成标准删除成功！"));
}
