/*
 * Edits the turnover bands of one commission mode, holding them twice: as BandRow values in m_rows
 * and as text in the grid, where grid row r belongs to m_rows[r - 1]. Loading fills both from the
 * database, the cell editor writes each entry to both through its callbacks, and saving checks and
 * writes the whole list, then reads it back. The screen is either in add mode, with one unsaved
 * band as the last line, or in edit mode, and the buttons follow that state. ModeCode has to be
 * set before load(), since reads and saves go by it.
 */
#include "commission/frm提成模式详细设置.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "commission/bandeditor.h"
#include "commission/commissionframe.h"
#include "commission/frm提成模式详细设置_columns.h"
#include "commission/modes.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/screenaccess.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"

using namespace commission;

namespace commission {
namespace BC = bandgrid;
} // namespace commission

namespace {

// The QPointer turns null by itself when the screen is destroyed, so openInstance() then returns
// nullptr and openFor() builds a new screen without any clean-up in the destructor.
QPointer<frm提成模式详细设置>& bandScreenInstance()
{
    static QPointer<frm提成模式详细设置> p;
    return p;
}

} // namespace

frm提成模式详细设置::frm提成模式详细设置(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm提成模式详细设置"));
    setWindowTitle(S("提成模式详细设置"));
    bandScreenInstance() = this;

    auto* title = new QLabel(S("提成模式详细设置"), this);
    title->setObjectName(QStringLiteral("Label1"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    m_note = new QLabel(S("模式说明："), this);
    m_note->setObjectName(QStringLiteral("Label2"));

    m_bands = new Grid(this);
    m_bands->setObjectName(QStringLiteral("MSFlexGrid1"));
    // The order has to match bandgrid::Column and the texts of cellsOf(), because cells are
    // addressed by those numbers. The last column has no caption and no width: it carries the
    // band's id.
    declareColumns(m_bands, {{S("序"), 500, Grid::AlignLeft},
                                 {S("模式编号"), 1100, Grid::AlignLeft},
                                 {S("提成额方式"), 1300, Grid::AlignLeft},
                                 {S("营业额下限(含)"), 1700, Grid::AlignRight},
                                 {S("营业额上限"), 1700, Grid::AlignRight},
                                 {S("提成比例%(固定额元)"), 2100, Grid::AlignRight},
                                 {S("提成说明"), 2600, Grid::AlignLeft},
                                 {QString(), 0, Grid::AlignLeft}});
    m_bands->setFixedCols(1);
    m_bands->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_bands->setMinimumSize(860, 200);
    editor = new BandCellEditor(m_bands, {S("按比例"), S("固定额")});
    editor->methodColumn = BC::Method;
    editor->numberColumns = {BC::Lower, BC::Upper, BC::Value};
    editor->textColumns = {BC::Note};
    // The figure is a percentage or an amount depending on the method, so its cell opens only once
    // the band has one of the two methods. A new line with an empty method refuses it until a
    // method is chosen.
    editor->opens = [this](int row, int col) {
        if (col != BC::Value) return true;
        const commission::BandRow* b = bandAt(row);
        const QString m = b ? b->method : QString();
        return m == S("按比例") || m == S("固定额");
    };
    // The editor starts from the kept band, not from the cell text. Columns without a field, such
    // as the mode code and the id, give an empty string.
    editor->valueOf = [this](int row, int col) {
        commission::BandRow* b = bandAt(row);
        const QString* field = b ? BC::fieldOf(*b, col) : nullptr;
        return field ? *field : QString();
    };
    // Band and cell are written together, since the save reads only m_rows and the user sees only
    // the grid. A row without a band or a column without a field changes nothing.
    editor->store = [this](int row, int col, const QString& value) {
        commission::BandRow* b = bandAt(row);
        QString* field = b ? BC::fieldOf(*b, col) : nullptr;
        if (!field) return;
        *field = value;
        m_bands->setTextMatrix(row, col, value);
    };
    editor->changed = [this] { m_saveButton->setEnabled(true); };

    m_addButton = namedButton(this, S("新增"), QStringLiteral("Command1"));
    m_saveButton = namedButton(this, S("保存"), QStringLiteral("Command3"));
    m_deleteButton = namedButton(this, S("删除"), QStringLiteral("Command4"));
    m_closeButton = namedButton(this, S("退出"), QStringLiteral("Command2"));

    auto* hints = new QVBoxLayout;
    auto* l3 = new QLabel(S("说明："), this);
    l3->setObjectName(QStringLiteral("Label3"));
    hints->addWidget(l3);
    const char* lines[] = {"提成比例最大为100,代表100%，1代表1%", "选提成额方式为按比例时，输入提成比例，为固定额时输入金额",
                           "新增记录时，点《新增》按钮，输入完成点《保存》按钮保存", "修改记录时，直接选中记录进行修改，点《保存》按钮进行保存",
                           "删除记录时，选中一条要删除的记录，然后按《删除》按钮进行删除"};
    // The bound has to equal the number of texts in the array. The names continue after Label3: i
    // = 0 gives Label4 and i = 4 gives Label8.
    for (int i = 0; i < 5; ++i) {
        auto* l = new QLabel(S(lines[i]), this);
        l->setObjectName(QStringLiteral("Label%1").arg(4 + i));
        l->setStyleSheet(QStringLiteral("color: rgb(0,0,192);"));
        hints->addWidget(l);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {m_addButton, m_saveButton, m_deleteButton, m_closeButton}) buttons->addWidget(b);

    auto* v = new QVBoxLayout(this);
    v->addWidget(title);
    v->addWidget(m_note);
    v->addWidget(m_bands, 1);
    v->addLayout(hints);
    v->addLayout(buttons);
    v->addWidget(makeOperatorStatusBar(this));
    resize(900, 520);

    connect(m_bands, &Grid::cellClickedAt, this, [this](int row, int col) { gridClicked(row, col); });
    connect(m_addButton, &QPushButton::clicked, this, [this] { addClicked(); });
    connect(m_saveButton, &QPushButton::clicked, this, [this] { saveClicked(); });
    connect(m_deleteButton, &QPushButton::clicked, this, [this] { deleteClicked(); });
    connect(m_closeButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    centreWhenFirstShown(this);
}

frm提成模式详细设置::~frm提成模式详细设置() = default;

frm提成模式详细设置* frm提成模式详细设置::openInstance()
{
    return bandScreenInstance().data();
}

// Row 0 is the header, so one row means an empty list. The blank line of add mode counts as a band
// here.
bool frm提成模式详细设置::showsBands() const
{
    return m_bands->Rows() > 1;
}

// The access check runs only when a screen has to be created; a refusal returns nullptr, which
// callers must expect.
frm提成模式详细设置* frm提成模式详细设置::openFor(const QString& code)
{
    frm提成模式详细设置* screen = openInstance();
    if (!screen) {
        if (!screenaccess::mayOpen(QStringLiteral("frm提成模式详细设置"))) return nullptr;
        screen = new frm提成模式详细设置;
    }
    // The description, the bands and the code new bands go under always belong to one mode.
    if (screen->ModeCode != code || !screen->showsBands()) {
        screen->ModeCode = code;
        screen->load();
    }
    // With the same mode and a filled grid no load takes place, so entries not yet saved are still
    // there when the screen comes to the front.
    showChildWindow(screen);
    return screen;
}

// Changes only the flag and the caption. The caller adds or removes the blank line and sets the
// other buttons.
void frm提成模式详细设置::setAdding(bool on)
{
    m_adding = on;
    m_addButton->setText(on ? S("取消新增") : S("新增"));
}

void frm提成模式详细设置::load()
{
    editor->hideAll();
    QString note;
    bool exists = false;
    if (!runGuarded([&] {
            exists = commission::modeExists(Db::shared(), ModeCode);
            note = commission::modeNote(Db::shared(), ModeCode);
        }))
        return;
    m_bands->clearBody();
    m_rows.clear();
    if (!exists) {
        m_note->setText(S("模式说明："));
        Messages::tell(S("提成模式【") + ModeCode + S("】不存在！"));
        // Without a mode there is nothing to add to, save or delete. A later load of an existing
        // mode sets these buttons again in 模式明细列表.
        m_addButton->setEnabled(false);
        m_saveButton->setEnabled(false);
        m_deleteButton->setEnabled(false);
        return;
    }
    m_note->setText(S("模式说明：") + note);
    模式明细列表(ModeCode);
}

// Grid rows count from 1 and the list from 0, so row 1 is m_rows[0]. The pointer points into
// m_rows and must not be used after the list grows, shrinks or is cleared.
commission::BandRow* frm提成模式详细设置::bandAt(int row)
{
    return row >= 1 && row <= m_rows.size() ? &m_rows[row - 1] : nullptr;
}

// List and grid grow in one step to keep their rows paired. The result is the grid row of the new
// line.
int frm提成模式详细设置::appendBand(const commission::BandRow& b)
{
    m_rows << b;
    return appendGridRow(m_bands, b.id, BC::cellsOf(b, ModeCode));
}

bool frm提成模式详细设置::adding() const
{
    return m_adding;
}

// The bands are read into a local list first, so a failed read leaves the shown rows and buttons
// as they were.
void frm提成模式详细设置::模式明细列表(const QString& code)
{
    QList<commission::BandRow> bands;
    if (!runGuarded([&] { bands = commission::readBands(Db::shared(), code); },
                    [](const DbError& e) { Messages::tell(e.plainLead() + S("错误代码：") + e.nativeCode() + S(" 错误描述：") + e.description()); }))
        return;
    editor->hideAll();
    m_bands->setRedraw(false);
    m_bands->clearBody();
    m_rows.clear();
    for (const commission::BandRow& b : bands) appendBand(b);
    m_bands->setRedraw(true);
    // The row marked before is gone, and its old number must not be used for the new rows.
    m_highlighted = -1;
    m_addButton->setEnabled(true);
    m_deleteButton->setEnabled(false);
    // A mode without bands opens directly in add mode with one blank line. Rows() is then 2, the
    // header and row 1, and bandAt(1) is the blank band.
    if (bands.isEmpty()) {
        setAdding(true);
        m_saveButton->setEnabled(true);
        const int row = appendBand({});
        m_bands->setRow(row);
    } else {
        setAdding(false);
        m_saveButton->setEnabled(false);
    }
}

// In edit mode a click marks the row and allows deleting it; in add mode only the new last line is
// accepted. With three bands and a new one Rows() is 5, so only row 4 passes. saveClicked() also
// comes here to open a refused cell.
void frm提成模式详细设置::gridClicked(int row, int col)
{
    editor->hideTextBox();
    if (m_bands->Rows() <= 1 || row < 1) return;
    if (!adding()) {
        m_deleteButton->setEnabled(true);
        m_highlighted = commission::moveHighlight(m_bands, m_highlighted, row, BC::Id);
    } else if (row != m_bands->Rows() - 1) {
        Messages::tell(S("新增状态，不能选择非新增行！"));
        return;
    }
    m_bands->setRow(row);
    m_bands->setCol(col);
    if (editor->open(row, col)) m_saveButton->setEnabled(true);
}

void frm提成模式详细设置::addClicked()
{
    editor->hideAll();
    if (!adding()) {
        setAdding(true);
        m_saveButton->setEnabled(true);
        m_deleteButton->setEnabled(false);
        // The target -1 stands for no row: the mark is taken off, as the new line is now the one
        // being worked on.
        m_highlighted = commission::moveHighlight(m_bands, m_highlighted, -1, BC::Id);
        const int row = appendBand({});
        m_bands->setRow(row);
        m_bands->setCol(BC::Code);
        return;
    }
    if (m_bands->Rows() <= 2) return; // a mode without bands leaves add mode by saving
    // In add mode the new band is last in both places, so both lose their last entry. With two
    // bands and a new one, row 3 goes and m_rows shrinks from 3 to 2.
    m_bands->RemoveItem(m_bands->Rows() - 1);
    if (!m_rows.isEmpty()) m_rows.removeLast();
    m_highlighted = -1;
    m_saveButton->setEnabled(false);
    m_deleteButton->setEnabled(false);
    setAdding(false);
}

void frm提成模式详细设置::saveClicked()
{
    if (!Messages::askYesNo(S("您确定要保存当前的设置？"))) return;
    editor->hideAll();
    // The copy is taken after the editors are hidden, so it holds everything stored up to then;
    // the check and the save work on the same rows.
    const QList<commission::BandRow> rows = m_rows;
    if (const commission::BandRefusal r = commission::checkBands(rows); r.refused()) {
        Messages::tell(r.message);
        // The refusal counts bands from 0 and the grid from 1, so a refusal for band 0 opens grid
        // row 1. Without a cell only the message is shown.
        if (r.cell != commission::BandRefusal::None) {
            gridClicked(r.row + 1, BC::columnOf(r.cell));
        }
        return;
    }
    if (!runGuarded([&] { commission::saveBands(Db::shared(), ModeCode, rows, Session::current().CurrentUserNo); },
                    [](const DbError& e) {
                        Messages::tell(e.isRefusal() ? e.text() : e.plainLead() + S("错误代码：") + e.nativeCode() + S(" 错误描述：") + e.description());
                    }))
        return;
    Messages::tell(S("模式详细信息保存成功！"));
    // The state is set here as well as in the listing below, because that listing returns early
    // when its read fails and would leave add mode on after a successful save.
    setAdding(false);
    m_saveButton->setEnabled(false);
    m_deleteButton->setEnabled(false);
    模式明细列表(ModeCode);
}

void frm提成模式详细设置::deleteClicked()
{
    editor->hideAll();
    const int row = m_bands->Row();
    if (m_bands->Rows() <= 1 || row < 1) return;
    const commission::BandRow* band = bandAt(row);
    if (!Messages::askYesNo(S("您确定要删除【") + (band ? band->seq : QString()) + S("】行的提成模式详细信息吗？"))) return;
    const qint64 id = band ? band->id : 0;
    if (!runGuarded([&] { commission::deleteBand(Db::shared(), id); })) return;
    Messages::tell(S("模式详细信息删除成功！"));
    m_saveButton->setEnabled(false);
    m_deleteButton->setEnabled(false);
    // Deleting the last stored band leaves the mode empty, and this listing then puts the screen
    // into add mode with a blank line.
    模式明细列表(ModeCode);
}
