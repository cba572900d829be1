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

namespace {

QPointer<frm提成模式详细设置>& bandScreenInstance()
{
    static QPointer<frm提成模式详细设置> p;
    return p;
}

namespace BC = commission::bandgrid;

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
    Label2 = new QLabel(S("模式说明："), this);
    Label2->setObjectName(QStringLiteral("Label2"));

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    declareColumns(MSFlexGrid1, {{S("序"), 500, Grid::AlignLeft},
                                 {S("模式编号"), 1100, Grid::AlignLeft},
                                 {S("提成额方式"), 1300, Grid::AlignLeft},
                                 {S("营业额下限(含)"), 1700, Grid::AlignRight},
                                 {S("营业额上限"), 1700, Grid::AlignRight},
                                 {S("提成比例%(固定额元)"), 2100, Grid::AlignRight},
                                 {S("提成说明"), 2600, Grid::AlignLeft},
                                 {QString(), 0, Grid::AlignLeft}});
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setMinimumSize(860, 200);
    editor = new BandCellEditor(MSFlexGrid1, {S("按比例"), S("固定额")});
    editor->methodColumn = BC::Method;
    editor->numberColumns = {BC::Lower, BC::Upper, BC::Value};
    editor->textColumns = {BC::Note};
    editor->opens = [this](int row, int col) {
        if (col != BC::Value) return true;
        const QString m = MSFlexGrid1->TextMatrix(row, BC::Method);
        return m == S("按比例") || m == S("固定额");
    };
    editor->changed = [this] { Command3->setEnabled(true); };

    Command1 = namedButton(this, S("新增"), QStringLiteral("Command1"));
    Command3 = namedButton(this, S("保存"), QStringLiteral("Command3"));
    Command4 = namedButton(this, S("删除"), QStringLiteral("Command4"));
    Command2 = namedButton(this, S("退出"), QStringLiteral("Command2"));

    auto* hints = new QVBoxLayout;
    auto* l3 = new QLabel(S("说明："), this);
    l3->setObjectName(QStringLiteral("Label3"));
    hints->addWidget(l3);
    const char* lines[] = {"提成比例最大为100,代表100%，1代表1%", "选提成额方式为按比例时，输入提成比例，为固定额时输入金额",
                           "新增记录时，点《新增》按钮，输入完成点《保存》按钮保存", "修改记录时，直接选中记录进行修改，点《保存》按钮进行保存",
                           "删除记录时，选中一条要删除的记录，然后按《删除》按钮进行删除"};
    for (int i = 0; i < 5; ++i) {
        auto* l = new QLabel(S(lines[i]), this);
        l->setObjectName(QStringLiteral("Label%1").arg(4 + i));
        l->setStyleSheet(QStringLiteral("color: rgb(0,0,192);"));
        hints->addWidget(l);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {Command1, Command3, Command4, Command2}) buttons->addWidget(b);

    auto* v = new QVBoxLayout(this);
    v->addWidget(title);
    v->addWidget(Label2);
    v->addWidget(MSFlexGrid1, 1);
    v->addLayout(hints);
    v->addLayout(buttons);
    v->addWidget(makeOperatorStatusBar(this));
    resize(900, 520);

    connect(MSFlexGrid1, &Grid::cellClickedAt, this, [this](int row, int col) { gridClicked(row, col); });
    connect(Command1, &QPushButton::clicked, this, [this] { addClicked(); });
    connect(Command3, &QPushButton::clicked, this, [this] { saveClicked(); });
    connect(Command4, &QPushButton::clicked, this, [this] { deleteClicked(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeScreen(this); });
    centreWhenFirstShown(this);
}

frm提成模式详细设置::~frm提成模式详细设置() = default;

frm提成模式详细设置* frm提成模式详细设置::openInstance()
{
    return bandScreenInstance().data();
}

frm提成模式详细设置* frm提成模式详细设置::openFor(const QString& code)
{
    frm提成模式详细设置* screen = openInstance();
    if (!screen) {
        if (!screenaccess::mayOpen(QStringLiteral("frm提成模式详细设置"))) return nullptr;
        screen = new frm提成模式详细设置;
    }
    // The description, the bands and the code new bands go under always belong to one mode.
    if (screen->ModeCode != code || screen->MSFlexGrid1->Rows() <= 1) {
        screen->ModeCode = code;
        screen->load();
    }
    showChildWindow(screen);
    return screen;
}

void frm提成模式详细设置::setAdding(bool on)
{
    m_adding = on;
    Command1->setText(on ? S("取消新增") : S("新增"));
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
    MSFlexGrid1->clearBody();
    if (!exists) {
        Label2->setText(S("模式说明："));
        Messages::tell(S("提成模式【") + ModeCode + S("】不存在！"));
        Command1->setEnabled(false);
        Command3->setEnabled(false);
        Command4->setEnabled(false);
        return;
    }
    Label2->setText(S("模式说明：") + note);
    模式明细列表(ModeCode);
}

bool frm提成模式详细设置::adding() const
{
    return m_adding;
}

void frm提成模式详细设置::模式明细列表(const QString& code)
{
    QList<commission::BandRow> bands;
    if (!runGuarded([&] { bands = commission::readBands(Db::shared(), code); },
                    [](const DbError& e) { Messages::tell(e.plainLead() + S("错误代码：") + e.nativeCode() + S(" 错误描述：") + e.description()); }))
        return;
    editor->hideAll();
    MSFlexGrid1->setRedraw(false);
    MSFlexGrid1->clearBody();
    for (const commission::BandRow& b : bands)
        appendGridRow(MSFlexGrid1, b.id, {b.seq, code, b.method, b.lower, b.upper, b.value, b.note, QString::number(b.id)});
    MSFlexGrid1->setRedraw(true);
    m_highlighted = -1;
    Command1->setEnabled(true);
    Command4->setEnabled(false);
    if (bands.isEmpty()) {
        setAdding(true);
        Command3->setEnabled(true);
        const int row = MSFlexGrid1->AddItem({QString(), code});
        MSFlexGrid1->setRow(row);
    } else {
        setAdding(false);
        Command3->setEnabled(false);
    }
}

void frm提成模式详细设置::gridClicked(int row, int col)
{
    editor->textBox()->hide();
    if (MSFlexGrid1->Rows() <= 1 || row < 1) return;
    if (!adding()) {
        Command4->setEnabled(true);
        m_highlighted = commission::moveHighlight(MSFlexGrid1, m_highlighted, row, BC::Id);
    } else if (row != MSFlexGrid1->Rows() - 1) {
        Messages::tell(S("新增状态，不能选择非新增行！"));
        return;
    }
    MSFlexGrid1->setRow(row);
    MSFlexGrid1->setCol(col);
    if (editor->open(row, col)) Command3->setEnabled(true);
}

void frm提成模式详细设置::addClicked()
{
    editor->hideAll();
    if (!adding()) {
        setAdding(true);
        Command3->setEnabled(true);
        Command4->setEnabled(false);
        m_highlighted = commission::moveHighlight(MSFlexGrid1, m_highlighted, -1, BC::Id);
        const int row = MSFlexGrid1->AddItem({QString(), ModeCode});
        MSFlexGrid1->setRow(row);
        MSFlexGrid1->setCol(BC::Code);
        return;
    }
    if (MSFlexGrid1->Rows() <= 2) return; // a mode without bands leaves add mode by saving
    MSFlexGrid1->RemoveItem(MSFlexGrid1->Rows() - 1);
    m_highlighted = -1;
    Command3->setEnabled(false);
    Command4->setEnabled(false);
    setAdding(false);
}

void frm提成模式详细设置::saveClicked()
{
    if (!Messages::askYesNo(S("您确定要保存当前的设置？"))) return;
    editor->hideAll();
    QList<commission::BandRow> rows;
    for (int r = 1; r < MSFlexGrid1->Rows(); ++r) {
        commission::BandRow b;
        b.id = MSFlexGrid1->RowData(r).toLongLong(); // the figures below are the cells as typed
        b.seq = MSFlexGrid1->TextMatrix(r, BC::Seq);
        b.method = MSFlexGrid1->TextMatrix(r, BC::Method);
        b.lower = MSFlexGrid1->TextMatrix(r, BC::Lower);
        b.upper = MSFlexGrid1->TextMatrix(r, BC::Upper);
        b.value = MSFlexGrid1->TextMatrix(r, BC::Value);
        b.note = MSFlexGrid1->TextMatrix(r, BC::Note);
        rows << b;
    }
    if (const commission::BandRefusal r = commission::checkBands(rows); r.refused()) {
        Messages::tell(r.message);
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
    setAdding(false);
    Command3->setEnabled(false);
    Command4->setEnabled(false);
    模式明细列表(ModeCode);
}

void frm提成模式详细设置::deleteClicked()
{
    editor->hideAll();
    const int row = MSFlexGrid1->Row();
    if (MSFlexGrid1->Rows() <= 1 || row < 1) return;
    if (!Messages::askYesNo(S("您确定要删除【") + MSFlexGrid1->TextMatrix(row, BC::Seq) + S("】行的提成模式详细信息吗？"))) return;
    const qint64 id = MSFlexGrid1->RowData(row).toLongLong();
    if (!runGuarded([&] { commission::deleteBand(Db::shared(), id); })) return;
    Messages::tell(S("模式详细信息删除成功！"));
    Command3->setEnabled(false);
    Command4->setEnabled(false);
    模式明细列表(ModeCode);
}
