#include "energy/frm使用数量输入.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/gridfit.h"
#include "common/controls.h"
#include "common/dateparse.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/frmtoexcel.h"
#include "common/grid.h"
#include "common/gridformat.h"
#include "common/gridprint.h"
#include "common/inputfilters.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "energy/frm使用数量输入_columns.h"
#include "energy/meterrules.h"
#include "energy/readings.h"
#include "energy/screenkit.h"
#include "reference/reference_data.h"

namespace energy {

int usagegrid::columnOf(UsageField field)
{
    switch (field) {
    case UsageField::Quantity: return Quantity;
    case UsageField::EntryDate: return EntryDate;
    case UsageField::Price: return Price;
    case UsageField::Amount: return Amount;
    case UsageField::Rate: return Rate;
    case UsageField::Surcharge: return Surcharge;
    }
    return -1;
}

QStringList usagegrid::cellsOf(const UsageLine& l, int no)
{
    QStringList c(Count);
    c[No] = QString::number(no);
    c[Place] = l.place;
    c[Customer] = l.customer + (l.ended ? S(" *已中止*") : QString());
    c[Quantity] = l.quantity;
    c[EntryDate] = l.entryDate;
    c[Price] = l.price;
    c[Amount] = l.amount;
    c[SurchargeItemName] = l.surchargeItemName;
    c[Rate] = l.rate;
    c[Surcharge] = l.surcharge;
    if (l.billed) c[Billed] = S("√");
    c[Contract] = l.contract;
    if (l.rowId > 0) c[RowId] = QString::number(l.rowId);
    return c;
}

} // namespace energy

namespace {

using namespace energy;

// The headings as the screen has always shown them (the blank before 客户名称 and
// the two after 输入日期 widen their columns).
const char* const kQuantityHeadings[] = {"序", "座落", " 客户名称", "使用数", "输入日期  ", "单价", "应收金额", "附加费项目", "附加费费率", "附加费",
                                      "单据生成", "", ""};
const int kQuantityAlign[] = {Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignCenter, Grid::AlignLeft, Grid::AlignRight, Grid::AlignRight,
                           Grid::AlignCenter, Grid::AlignCenter, Grid::AlignCenter, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft};

QString usageErrorText(const DbError& e)
{
    return e.plainLead() + S("出现一个错误：(") + e.nativeCode() + S(")") + e.description();
}

} // namespace

frm使用数量输入::frm使用数量输入(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frm使用数量输入"));
    setWindowTitle(S("使用数量输入"));
    maximiseOnActivation(this);
    QFont f(S("微软雅黑"));
    f.setPointSizeF(9);
    setFont(f);
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Combo1 = addOfficeChoice(this, top, S("区域"), S("Combo1"), 150);
    CbLou = addNamedChoice(this, top, S("楼域"), S("CbLou"), 180);
    Combo2 = addOfficeChoice(this, top, S("数量项目"), S("Combo2"), 150);
    top->addWidget(new QLabel(S("年月"), this));
    Text1 = addMonthStepper(this, top, Command7);
    top->addStretch(1);
    outer->addLayout(top);

    auto* options = new QHBoxLayout;
    Check1 = new QCheckBox(S("显示合同终止客户"), this);
    Check1->setObjectName(S("Check1"));
    options->addWidget(Check1);
    QGroupBox* precisionBox = makePrecisionBox(this, S("金额精度"), Option1);
    options->addWidget(precisionBox);
    options->addStretch(1);
    outer->addLayout(options);

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(S("MSFlexGrid1"));
    QList<GridColumn> columns;
    for (int c = 0; c < usagegrid::Count; ++c) columns << GridColumn{S(kQuantityHeadings[c]), -1, kQuantityAlign[c]};
    columns[usagegrid::Contract].width = 0;
    columns[usagegrid::RowId].width = 0;
    declareColumns(MSFlexGrid1, columns);
    MSFlexGrid1->setFixedCols(0);
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A date column holds a whole date, also while the editor offers one in an empty cell.
    const int dateWidth = QFontMetrics(MSFlexGrid1->font()).horizontalAdvance(S("0000-00-00")) * Grid::kTwipsPerPixel + 180;
    MSFlexGrid1->setColWidth(usagegrid::EntryDate, std::max(MSFlexGrid1->ColWidth(usagegrid::EntryDate), dateWidth));
    outer->addWidget(MSFlexGrid1, 1);
    Text2 = new QLineEdit(MSFlexGrid1->viewport());
    Text2->setObjectName(S("Text2"));
    Text2->hide();
    Text2->installEventFilter(this);
    Text1->installEventFilter(this);

    auto* commands = new QHBoxLayout;
    Command1 = namedButton(this, S("存盘"), S("Command1"));
    Command4 = namedButton(this, S("生成应收帐"), S("Command4"));
    Command5 = namedButton(this, S("删除"), S("Command5"));
    Command2 = namedButton(this, S("打印"), S("Command2"));
    Command3 = namedButton(this, S("输出至Excel"), S("Command3"));
    Command6 = namedButton(this, S("退出"), S("Command6"));
    commands->addStretch(1);
    for (QPushButton* b : {Command1, Command4, Command5, Command2, Command3, Command6}) commands->addWidget(b);
    outer->addLayout(commands);

    StatusBar1 = newStatusBar(this);
    QStringList panels = operatorPanelTexts(Session::current());
    panels << QString();
    progressPanel = addStatusPanels(StatusBar1, panels, panels.size() - 1).constLast();
    progressPanel->setObjectName(S("StatusBar1_7"));
    outer->addWidget(StatusBar1);
    resize(1000, 600);

    connect(Combo1, &QComboBox::activated, this, [this](int) { Combo1_Click(); });
    connect(CbLou, &QComboBox::activated, this, [this](int) { fillQuantities(); });
    connect(Combo2, &QComboBox::activated, this, [this](int) { fillQuantities(); });
    connect(Command7[0], &QPushButton::clicked, this, [this] { Command7_Click(0); });
    connect(Command7[1], &QPushButton::clicked, this, [this] { Command7_Click(1); });
    connect(MSFlexGrid1, &Grid::cellClickedAt, this, [this](int, int) { MSFlexGrid1_Click(); });
    connect(MSFlexGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { Text2->hide(); });
    connect(MSFlexGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { Text2->hide(); });
    connect(Text2, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_editColumn == usagegrid::EntryDate && parseUserDate(text).isValid()) m_defaultDate = text;
    });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { closeScreen(this); });

    QList<reference::FeeItemChoice> items;
    runGuarded(
        [&] {
            Db& db = Db::shared();
            addUserOffices(Combo1, db);
            items = reference::currentFeeItems(db);
        },
        reportFailure);
    if (items.isEmpty())
        Messages::info(S("请在[基本信息设置]中设置收费项目!"), S("使用数量输入"), MsgIcon::Warning);
    for (const reference::FeeItemChoice& i : items) Combo2->addCoded(i.code, i.name.trimmed(), i.id);
    Combo1->setCurrentIndex(-1);
    Combo2->setCurrentIndex(-1);
    CbLou->setCurrentIndex(-1);
    Text1->setText(monthKeyOf(QDate::currentDate()));
    m_defaultDate = userDateText(QDate::currentDate());
}

energy::Precision frm使用数量输入::precision() const
{
    if (Option1[0]->isChecked()) return Precision::Yuan;
    if (Option1[2]->isChecked()) return Precision::Fen;
    return Precision::Jiao;
}

void frm使用数量输入::setProgress(const QString& text)
{
    progressPanel->setText(text);
}

QString frm使用数量输入::subtitle() const
{
    return S("区域：") + Combo1->currentText() + S(" 项目：") + Combo2->currentText() + S(" 楼域：") + CbLou->currentText() + S(" 月份：") +
           Text1->text();
}

void frm使用数量输入::Combo1_Click()
{
    fillReadingBuildings(CbLou, Combo1->code());
}

void frm使用数量输入::fillQuantities()
{
    Text2->hide();
    if (Combo1->code().isEmpty() || Combo2->code().isEmpty()) return;
    QElapsedTimer clock;
    clock.start();
    const UsageScope scope{Combo1->code(), Combo2->code(), Text1->text()};
    if (!isMonthText(scope.month)) {
        Messages::info(monthFormatRefusal(), Messages::appTitle(), MsgIcon::None);
        return;
    }
    QList<UsageLine> lines;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = runGuarded([&] { lines = usageLines(Db::shared(), scope, Check1->isChecked()); }, reportFailure);
    QApplication::restoreOverrideCursor();
    if (!ok) return;
    QList<QStringList> rows;
    rows.reserve(lines.size());
    for (int i = 0; i < lines.size(); ++i) rows << usagegrid::cellsOf(lines.at(i), i + 1);
    fillWideningGrid(MSFlexGrid1, usagegrid::Contract, rows);
    StripeGrid(*MSFlexGrid1, int(lines.size()) + 1);
    MSFlexGrid1->setRow(lines.isEmpty() ? 0 : 1);
    MSFlexGrid1->setCol(0);
    m_loaded = scope;
    m_lines = std::move(lines);
    Command5->setEnabled(true);
    setProgress(S("%1记录数 耗时").arg(m_lines.size()) + QString::number(clock.elapsed() / 1000.0, 'f', 3) + S("秒"));
}

void frm使用数量输入::Command7_Click(int index)
{
    const std::optional<QString> month = stepMonth(Text1->text(), index == 0 ? -1 : 1);
    if (!month) {
        Messages::info(monthFormatRefusal(), Messages::appTitle(), MsgIcon::None);
        return;
    }
    Text1->setText(*month);
    Text2->hide();
    fillQuantities();
}

bool frm使用数量输入::rowBilled(int row) const
{
    return row >= 1 && row <= m_lines.size() && m_lines.at(row - 1).billed;
}

void frm使用数量输入::MSFlexGrid1_Click()
{
    Text2->hide();
    const int row = MSFlexGrid1->Row();
    const int col = MSFlexGrid1->Col();
    if (MSFlexGrid1->Rows() <= 1 || row < 1) return;
    const bool billed = rowBilled(row);
    Text2->setReadOnly(billed);
    Command5->setEnabled(!billed);
    m_editColumn = col;
    if (col != usagegrid::Quantity && col != usagegrid::EntryDate) return;
    QString text = MSFlexGrid1->TextMatrix(row, col);
    if (col == usagegrid::EntryDate && text.isEmpty()) text = m_defaultDate;
    Text2->setText(text);
    placeCellEditor(Text2, MSFlexGrid1, row, col);
}

bool frm使用数量输入::confirmEditor()
{
    using namespace usagegrid;
    const int row = MSFlexGrid1->Row();
    const int col = m_editColumn;
    if (row < 1 || row >= MSFlexGrid1->Rows() || (col != Quantity && col != EntryDate)) return false;
    // A billed row's cells are shown, never changed.
    if (!rowBilled(row)) {
        if (col == EntryDate && !parseUserDate(Text2->text()).isValid()) {
            Messages::info(S("输入非法的抄表日期"), Messages::appTitle(), MsgIcon::None);
            Text2->setFocus();
            return false;
        }
        MSFlexGrid1->setTextMatrix(row, col, Text2->text());
        const QString amount = usageAmount(MSFlexGrid1->TextMatrix(row, Price), MSFlexGrid1->TextMatrix(row, Quantity), precision());
        MSFlexGrid1->setTextMatrix(row, Amount, amount);
        if (row <= m_lines.size() && !m_lines.at(row - 1).surchargeItemName.isEmpty())
            MSFlexGrid1->setTextMatrix(row, Surcharge, usageSurcharge(amount, MSFlexGrid1->TextMatrix(row, Rate), precision()));
        widenToRow(MSFlexGrid1, row, 0, Billed, 90);
    }
    if (col == Quantity) {
        MSFlexGrid1->setCol(EntryDate);
    } else {
        if (row >= MSFlexGrid1->Rows() - 1) {
            Text2->hide();
            Command1->setFocus();
            return true;
        }
        MSFlexGrid1->setRow(row + 1);
        MSFlexGrid1->setCol(Quantity);
    }
    MSFlexGrid1_Click();
    return true;
}

bool frm使用数量输入::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress || (watched != Text1 && watched != Text2)) return QWidget::eventFilter(watched, e);
    auto* key = static_cast<QKeyEvent*>(e);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == Text1) {
        if (!enter) return false;
        fillQuantities();
        return true;
    }
    if (enter) {
        confirmEditor();
        return true;
    }
    const int code = NumberKeyFilter::characterCode(key->key(), key->modifiers(), key->text());
    if (code == 0) return false; // cursor and editing keys
    if (m_editColumn == usagegrid::EntryDate && code == '/') return false;
    return FilterDecimalKey(code, Text2) == 0;
}

QList<energy::UsageLine> frm使用数量输入::gridLines() const
{
    using namespace usagegrid;
    QList<UsageLine> lines;
    lines.reserve(m_lines.size());
    for (int r = 1; r < MSFlexGrid1->Rows() && r <= m_lines.size(); ++r) {
        UsageLine line = m_lines.at(r - 1);
        line.quantity = MSFlexGrid1->TextMatrix(r, Quantity);
        line.entryDate = MSFlexGrid1->TextMatrix(r, EntryDate);
        line.amount = MSFlexGrid1->TextMatrix(r, Amount);
        line.surcharge = MSFlexGrid1->TextMatrix(r, Surcharge);
        lines << std::move(line);
    }
    return lines;
}

bool frm使用数量输入::scopeRefused()
{
    if (!m_loaded.office.isEmpty() && MSFlexGrid1->Rows() > 1) return false;
    Messages::info(S("请选择区域和数量项目!"), Messages::appTitle(), MsgIcon::None);
    return true;
}

void frm使用数量输入::Command1_Click()
{
    if (scopeRefused()) return;
    const QList<UsageLine> lines = gridLines();
    const ReadingRefusal refusal = checkUsageLines(m_loaded, lines);
    if (!refusal.ok()) {
        Messages::info(refusal.message, Messages::appTitle(), MsgIcon::None);
        if (refusal.line > 0) {
            MSFlexGrid1->setRow(refusal.line);
            MSFlexGrid1->setCol(usagegrid::columnOf(UsageField(refusal.field)));
            MSFlexGrid1_Click();
        }
        return;
    }
    SaveResult saved;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = runGuarded([&] { saved = saveUsage(Db::shared(), m_loaded, lines); }, [this](const DbError& e) {
        QApplication::restoreOverrideCursor();
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        Messages::info(e.isRefusal() ? e.text() : usageErrorText(e), Messages::appTitle(), MsgIcon::None);
        setProgress(S("存在错误！"));
    });
    QApplication::restoreOverrideCursor();
    if (!ok) return;
    for (auto it = saved.rowIds.cbegin(); it != saved.rowIds.cend(); ++it) {
        MSFlexGrid1->setTextMatrix(it.key() + 1, usagegrid::RowId, QString::number(it.value()));
        m_lines[it.key()].rowId = it.value();
    }
    Text2->hide();
    Messages::info(S("存盘成功！"), Messages::appTitle(), MsgIcon::None);
}

void frm使用数量输入::Command4_Click()
{
    if (scopeRefused()) return;
    Command4->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The grid's saved rows alone are billed.
    QList<qint64> shown;
    for (const UsageLine& l : std::as_const(m_lines))
        if (l.rowId > 0 && !l.billed) shown << l.rowId;
    UsageBilling billed;
    const bool ok = runGuarded([&] { billed = billUsage(Db::shared(), m_loaded, shown); }, [this](const DbError& e) {
        Messages::info(usageErrorText(e), Messages::appTitle(), MsgIcon::None);
        setProgress(S("存在错误！"));
    });
    QApplication::restoreOverrideCursor();
    Command4->setEnabled(true);
    if (!ok) return;
    if (!billed.ok) {
        Messages::info(billed.message, S("警告"), MsgIcon::Warning);
        return;
    }
    // The billed marks as stored; quantities typed since the last save stay in the grid.
    QHash<QString, int> rowOfContract;
    for (int r = std::min(MSFlexGrid1->Rows() - 1, int(m_lines.size())); r >= 1; --r) rowOfContract.insert(m_lines.at(r - 1).contract, r);
    QList<UsageLine> stored;
    runGuarded([&] { stored = usageLines(Db::shared(), m_loaded, false); }, reportFailure);
    for (const UsageLine& l : stored) {
        const int r = rowOfContract.value(l.contract, -1);
        if (r > 0 && l.billed) {
            MSFlexGrid1->setTextMatrix(r, usagegrid::Billed, S("√"));
            m_lines[r - 1].billed = true;
        }
    }
    setProgress(S("生成单据完成"));
    if (!billed.standing.isEmpty())
        Messages::info(S("以下合同本月已有该项目的应收帐，未生成：\r\n") + billed.standing.join(S("\r\n")), S("提醒"));
}

void frm使用数量输入::Command5_Click()
{
    using namespace usagegrid;
    const int r = MSFlexGrid1->Row();
    if (m_loaded.office.isEmpty() || r < 1 || r >= MSFlexGrid1->Rows()) return;
    QString closed;
    if (!runGuarded([&] { closed = usageClosedRefusal(Db::shared(), m_loaded); }, reportFailure)) return;
    if (!closed.isEmpty()) {
        Messages::info(closed, S("警告"), MsgIcon::Warning);
        return;
    }
    if (!Messages::askYesNo(S("确定要删除 ") + MSFlexGrid1->TextMatrix(r, Customer) + S(" 的数据吗？"), S("警告"), MsgIcon::Warning)) return;
    if (r > m_lines.size()) return;
    const qint64 id = m_lines.at(r - 1).rowId;
    if (id > 0) {
        QString refusal;
        if (!runGuarded([&] { refusal = deleteUsage(Db::shared(), m_loaded, id); }, reportFailure)) return;
        if (!refusal.isEmpty()) {
            Messages::info(refusal, refusal == closed ? S("警告") : S("提醒"));
            return;
        }
    }
    for (int c : {Quantity, EntryDate, Amount, Surcharge, Billed, RowId}) MSFlexGrid1->setTextMatrix(r, c, QString());
    m_lines[r - 1].rowId = 0;
    m_lines[r - 1].billed = false;
    Text2->hide();
}

void frm使用数量输入::Command2_Click()
{
    if (MSFlexGrid1->Rows() <= 1) {
        Messages::info(S("没有打印信息,不能设置打印!"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    const double sample = QFontMetrics(font()).horizontalAdvance(S("测试123")) * Grid::kTwipsPerPixel;
    int rowsPerPage = 22;
    runGuarded([&] { PrintGrid(*MSFlexGrid1, S("使用数一览表"), subtitle(), S("微软雅黑"), 9, sample, rowsPerPage, true, sample / 9, true); }, {},
               printFailureNote(MsgIcon::None));
}

void frm使用数量输入::Command3_Click()
{
    frmToExcel* w = frmToExcel::shared();
    w->Tag = subtitle();
    w->Config(MSFlexGrid1, S("使用数一览表"), AppContext::current().CompanyName);
    showChildWindow(w);
}
