#include "commission/frm收费提成标准设置.h"

#include <algorithm>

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
#include "contracts/feeperiods.h"
#include "reference/reference_data.h"

namespace {

namespace SC = commission::standardgrid;
namespace HC = commission::contractheader;

// A fee item of List1 ("code name"), its code and name as item data.
constexpr int kItemCodeRole = Qt::UserRole;
constexpr int kItemNameRole = Qt::UserRole + 1;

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
    MSFlexGrid2 = new Grid(top);
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    declareColumns(MSFlexGrid2, {{S("商户编号"), -1}, {S("商户名称"), -1}, {S("合同编号"), -1}, {S("合同名称"), -1},
                                 {S("承租商铺"), -1}, {S("承租面积"), -1}, {S("承租期"), -1}, {QString(), 0}});
    MSFlexGrid2->setFixedHeight(64);
    MSFlexGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* tl = new QVBoxLayout(top);
    tl->addWidget(title);
    tl->addWidget(MSFlexGrid2);

    auto* left = new QFrame(this);
    left->setObjectName(QStringLiteral("Picture2"));
    left->setFixedWidth(264);
    Text1 = namedLineEdit(left, QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    List1 = new QListWidget(left);
    List1->setObjectName(QStringLiteral("List1"));
    auto* ll = new QVBoxLayout(left);
    ll->addWidget(new QLabel(S("收费提成模式"), left));
    ll->addWidget(Text1);
    ll->addWidget(new QLabel(S("收费项目列表"), left));
    ll->addWidget(List1, 1);

    auto* main = new QFrame(this);
    main->setObjectName(QStringLiteral("Picture3"));
    auto* gridTitle = new QLabel(S("合同收费提成标准设置"), main);
    gridTitle->setObjectName(QStringLiteral("Label3"));
    gridTitle->setAlignment(Qt::AlignCenter);
    MSFlexGrid1 = new Grid(main);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    declareColumns(MSFlexGrid1, {{S("序"), 500, Grid::AlignCenter},
                                 {S("收费项目"), 1400, Grid::AlignLeft},
                                 {S("提成模式"), 1800, Grid::AlignLeft},
                                 {S("提成额方式"), 1200, Grid::AlignLeft},
                                 {S("营业额下限"), 1500, Grid::AlignRight},
                                 {S("营业额上限"), 1500, Grid::AlignRight},
                                 {S("提成比例%"), 1100, Grid::AlignRight},
                                 {S("提成固定额"), 1200, Grid::AlignRight},
                                 {QString(), 0, Grid::AlignLeft}});
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    editor = new BandCellEditor(MSFlexGrid1, {});
    editor->methodColumn = SC::Method;
    editor->numberColumns = {SC::Lower, SC::Upper, SC::Rate, SC::Fee};
    editor->commitMethodOnFocusLoss = false;
    editor->commitTextOnFocusLoss = false;
    editor->opens = [this](int row, int col) {
        if (col == SC::Rate) return MSFlexGrid1->TextMatrix(row, SC::Method) == S("按比例");
        if (col == SC::Fee) return MSFlexGrid1->TextMatrix(row, SC::Method) == S("固定额");
        return true;
    };
    editor->methodWritten = [this](int row, const QString& method) {
        MSFlexGrid1->setTextMatrix(row, method == S("按比例") ? SC::Fee : SC::Rate, QString());
    };
    auto* ml = new QVBoxLayout(main);
    ml->addWidget(gridTitle);
    ml->addWidget(MSFlexGrid1, 1);

    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("Picture4"));
    Command1 = namedButton(bar, S("新增"), QStringLiteral("Command1"));
    Command3 = namedButton(bar, S("保存"), QStringLiteral("Command3"));
    Command4 = namedButton(bar, S("删除"), QStringLiteral("Command4"));
    Command2 = namedButton(bar, S("退出"), QStringLiteral("Command2"));
    auto* bl = new QHBoxLayout(bar);
    for (QPushButton* b : {Command1, Command3, Command4}) bl->addWidget(b);
    bl->addStretch(1);
    bl->addWidget(Command2);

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

    connect(List1, &QListWidget::itemClicked, this, [this] { itemClicked(); });
    connect(MSFlexGrid1, &Grid::cellClickedAt, this, [this](int row, int col) { gridClicked(row, col); });
    connect(Command1, &QPushButton::clicked, this, [this] { addClicked(); });
    connect(Command3, &QPushButton::clicked, this, [this] { saveClicked(); });
    connect(Command4, &QPushButton::clicked, this, [this] { deleteClicked(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeScreen(this); });

    maximiseOnActivation(this);
    whenActivated(this, [this] {
        合同信息读取();
        提成额方式列表();
    });
    在用收费项目列表();
}

void frm收费提成标准设置::setAdding(bool on)
{
    m_adding = on;
    Command1->setText(on ? S("取消新增") : S("新增"));
}

void frm收费提成标准设置::setContract(const QString& contractNo)
{
    m_contractNo = contractNo;
}

void frm收费提成标准设置::setMode(const QString& code, const QString& name)
{
    m_modeCode = code;
    Text1->setText(code + QLatin1Char(' ') + name);
}

QString frm收费提成标准设置::modeCode() const
{
    return m_modeCode;
}

QString frm收费提成标准设置::currentItemCode() const
{
    return List1->currentItem() ? List1->currentItem()->data(kItemCodeRole).toString() : QString();
}

QString frm收费提成标准设置::headerCell(int column) const
{
    return column < m_header.size() ? m_header.at(column) : QString();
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
    List1->clear();
    for (const reference::FeeItemChoice& i : items) {
        auto* item = new QListWidgetItem(i.text(), List1);
        item->setData(kItemCodeRole, i.code);
        item->setData(kItemNameRole, i.name);
    }
}

void frm收费提成标准设置::合同信息读取()
{
    QStringList cells;
    if (!runGuarded([&] { cells = contracts::contractHeaderCells(Db::shared(), m_contractNo); }, reportStandardError)) return;
    m_header = cells;
    MSFlexGrid2->setRedraw(false);
    MSFlexGrid2->clearBody();
    if (!cells.isEmpty()) {
        const int row = MSFlexGrid2->AddItem(cells);
        commission::widenColumns(MSFlexGrid2, row, HC::kLastWidened);
    }
    MSFlexGrid2->setColWidth(HC::Hidden, 0);
    MSFlexGrid2->setRedraw(true);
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
    editor->setMethods(methods);
}

void frm收费提成标准设置::合同提成标准列表(const QString& contractNo, const QString& itemCode)
{
    QList<commission::StandardBand> bands;
    bool stored = true;
    if (!runGuarded([&] { bands = commission::readContractStandard(Db::shared(), contractNo, itemCode, modeCode()); }, reportStandardError))
        return;
    const QString itemText = List1->currentItem() ? List1->currentItem()->text() : QString();
    if (bands.isEmpty()) {
        const QString name = headerCell(HC::ContractName);
        Messages::show(S("合同【") + contractNo + QLatin1Char(' ') + name + S("】\r\n项目【") + itemText + S("】\r\n没有设置收费提成标准，\r\n"
                                                                                                  "需要从设置模板中调入并保存！"),
                       Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
        if (!runGuarded([&] { bands = commission::standardTemplate(Db::shared(), modeCode()); }, reportStandardError)) return;
        stored = false;
    }
    m_template = !stored;
    m_templateItem = stored ? QString() : itemText;
    editor->hideAll();
    MSFlexGrid1->setRedraw(false);
    MSFlexGrid1->clearBody();
    for (const commission::StandardBand& b : bands) {
        const int row = appendGridRow(MSFlexGrid1, b.id, {b.seq, stored ? b.itemName : itemText, Text1->text(), b.method, b.lower, b.upper,
                                                          b.rate, b.fixedFee, b.id ? QString::number(b.id) : QString()});
        commission::widenColumns(MSFlexGrid1, row, SC::kLastWidened);
    }
    MSFlexGrid1->setColWidth(SC::Id, 0);
    MSFlexGrid1->setRedraw(true);
    m_highlighted = -1;
}

void frm收费提成标准设置::itemClicked()
{
    if (List1->count() == 0 || !List1->currentItem()) return;
    if (m_template && MSFlexGrid1->Rows() > 1) {
        const QString templateItem = m_templateItem;
        if (!Messages::ask(S("收费项目【") + templateItem + S("】\r\n提成标准模板没有保存，是否放弃保存？"))) {
            const QList<QListWidgetItem*> back = List1->findItems(templateItem, Qt::MatchExactly);
            if (!back.isEmpty()) List1->setCurrentItem(back.first());
            return;
        }
    }
    const QString code = currentItemCode();
    m_template = false;
    合同提成标准列表(m_contractNo, code);
}

void frm收费提成标准设置::gridClicked(int row, int col)
{
    editor->hideAll();
    if (MSFlexGrid1->Rows() <= 1 || row < 1) return;
    if (!adding()) {
        m_highlighted = commission::moveHighlight(MSFlexGrid1, m_highlighted, row, SC::Id);
    } else if (row != MSFlexGrid1->Rows() - 1) {
        Messages::tell(S("新增状态，不能选择非新增行！"));
        return;
    }
    MSFlexGrid1->setRow(row);
    MSFlexGrid1->setCol(col);
    editor->open(row, col);
}

void frm收费提成标准设置::addClicked()
{
    editor->hideAll();
    if (!adding()) {
        if (MSFlexGrid1->Rows() <= 1) return; // a new band takes its fee item and mode from the row above
        setAdding(true);
        Command3->setEnabled(true);
        Command4->setEnabled(false);
        const int above = MSFlexGrid1->Rows() - 1;
        const int row = MSFlexGrid1->AddItem({QString(), MSFlexGrid1->TextMatrix(above, SC::Item), MSFlexGrid1->TextMatrix(above, SC::Mode)});
        m_highlighted = commission::moveHighlight(MSFlexGrid1, m_highlighted, -1, SC::Id);
        MSFlexGrid1->setRow(row);
        MSFlexGrid1->setCol(SC::Item);
        return;
    }
    if (MSFlexGrid1->Rows() <= 2) return;
    MSFlexGrid1->RemoveItem(MSFlexGrid1->Rows() - 1);
    Command3->setEnabled(true);
    Command4->setEnabled(true);
    setAdding(false);
}

void frm收费提成标准设置::saveClicked()
{
    if (!Messages::askYesNo(S("您确定要保存当前的设置？"))) return;
    if (!List1->currentItem()) {
        Messages::tell(S("请先选择一个收费项目！"));
        return;
    }
    editor->hideAll();
    commission::StandardKeys keys;
    keys.tenantCode = headerCell(HC::TenantCode);
    keys.contractNo = m_header.isEmpty() ? m_contractNo : headerCell(HC::ContractNo);
    keys.modeCode = modeCode();
    keys.itemCode = currentItemCode();
    keys.itemName = List1->currentItem()->data(kItemNameRole).toString();
    QList<commission::StandardBand> rows;
    for (int r = 1; r < MSFlexGrid1->Rows(); ++r) {
        commission::StandardBand b;
        b.id = MSFlexGrid1->RowData(r).toLongLong(); // the figures below are the cells as typed
        b.seq = MSFlexGrid1->TextMatrix(r, SC::Seq);
        b.method = MSFlexGrid1->TextMatrix(r, SC::Method);
        b.lower = MSFlexGrid1->TextMatrix(r, SC::Lower);
        b.upper = MSFlexGrid1->TextMatrix(r, SC::Upper);
        b.rate = MSFlexGrid1->TextMatrix(r, SC::Rate);
        b.fixedFee = MSFlexGrid1->TextMatrix(r, SC::Fee);
        rows << b;
    }
    if (const commission::StandardRefusal r = commission::checkStandardBands(rows); r.refused()) {
        Messages::tell(r.message);
        if (const int column = SC::columnOf(r.field); column >= 0) gridClicked(r.row + 1, column);
        return;
    }
    if (!runGuarded([&] { commission::saveContractStandard(Db::shared(), keys, rows, Session::current().CurrentUserNo); },
                    reportStandardError))
        return;
    if (adding()) {
        setAdding(false);
        Command4->setEnabled(true);
    }
    合同提成标准列表(keys.contractNo, keys.itemCode);
    Messages::tell(S("收费项目提成标准保存成功！"));
}

void frm收费提成标准设置::deleteClicked()
{
    const int row = MSFlexGrid1->Row();
    if (MSFlexGrid1->Rows() <= 1 || row < 1) return;
    if (!Messages::askYesNo(S("您确定要删除【") + MSFlexGrid1->TextMatrix(row, SC::Item) + S("】的提成标准设置？"))) return;
    const qint64 id = MSFlexGrid1->RowData(row).toLongLong();
    if (id && !runGuarded([&] { commission::deleteStandardBand(Db::shared(), id); }, reportStandardError)) return;
    if (List1->currentItem()) 合同提成标准列表(m_contractNo, currentItemCode());
    Messages::tell(S("收费项目提成标准删除成功！"));
}
