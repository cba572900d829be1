#include "energy/frm能耗APP抄见数导入.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "energy/frm抄表数据差异率设置.h"
#include "energy/frm能耗APP抄见数导入_columns.h"
#include "energy/meterkinds.h"
#include "energy/readingsheet.h"
#include "energy/screenkit.h"

namespace energy {

int appColumn(bool tenant, tenantgrid::Column c)
{
    if (tenant || c <= tenantgrid::Attribute) return c;
    return c - 2; // the other grid has no address and tenant columns
}

QString appMeterLabel(const AppLine& l)
{
    const QString& number = l.record.meter;
    if (!l.meterName) return number;
    return number + S("【") + *l.meterName + (l.meterStopped ? S("(表具已停用)") : QString()) + S("】");
}

QStringList appCellsOf(const AppLine& l, bool tenant, int no)
{
    using namespace tenantgrid;
    QStringList c(tenant ? int(tenantgrid::Count) : int(othergrid::Count));
    auto at = [&](tenantgrid::Column col) -> QString& { return c[appColumn(tenant, col)]; };
    auto mark = [](bool ok) { return ok ? S("√") : S("×"); };
    at(No) = QString::number(no);
    at(Meter) = appMeterLabel(l);
    at(Attribute) = l.attribute;
    if (tenant) {
        at(Address) = l.address;
        at(Tenant) = l.tenant;
    }
    at(Date) = l.date;
    at(Reading) = l.reading;
    at(Last) = l.last;
    // A reading that cannot be imported says why where its consumption would stand.
    at(Consumption) = l.record.unreadable.isEmpty() ? l.consumption : l.record.unreadable;
    at(LastYear) = l.lastYear;
    at(Average) = l.average;
    at(Rate) = l.rate;
    at(SameCheck) = mark(l.sameOk);
    at(AverageCheck) = mark(l.averageOk);
    if (l.duplicate) at(Duplicate) = S("√");
    at(Normal) = mark(l.normal);
    at(Multiplier) = l.multiplier;
    return c;
}

} // namespace energy

namespace {

using namespace energy;

// The headings, each as wide as its text with the blanks behind it.
const char* const kAppTenantFormat =
    "^序      |<表具编号                            |<表具属性       |<租户地址       |<租户名称                           |^抄表日期          "
    "|>本月抄见数|>上月抄见数|>本期耗量 |>上年同期耗量|>12个月平均耗量|>差异率% |^同期值比较 |^平均值比较 |^重复抄表 |^耗量正常 |^检查确认 |>倍率";
const char* const kAppOtherFormat =
    "^序      |<表具编号                            |<表具属性       |^抄表日期          |>本月抄见数|>上月抄见数|>本期耗量 |>上年同期耗量"
    "|>12个月平均耗量|>差异率% |^同期值比较 |^平均值比较 |^重复抄表 |^耗量正常 |^检查确认 |>倍率";

void declareAppGrid(Grid* grid, const char* format)
{
    const QFontMetrics fm(grid->font());
    QList<GridColumn> columns;
    for (const QString& part : S(format).split(QLatin1Char('|'))) {
        const QChar a = part.at(0);
        const int align = a == QLatin1Char('^') ? Grid::AlignCenter : a == QLatin1Char('>') ? Grid::AlignRight : Grid::AlignLeft;
        const QString heading = part.mid(1);
        columns << GridColumn{heading.trimmed(), fm.horizontalAdvance(heading) * Grid::kTwipsPerPixel + 120, align};
    }
    declareColumns(grid, columns);
    for (int c = 0; c < grid->Cols(); ++c) grid->setFixedAlignment(c, Grid::AlignCenter);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void reportAppFailure(const DbError& e)
{
    Messages::tell(e.plainLead() + S("错误号: ") + e.nativeCode() + S(" 错误描述: ") + e.description(), MsgIcon::Information);
}

} // namespace

frm能耗APP抄见数导入::frm能耗APP抄见数导入(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frm能耗APP抄见数导入"));
    setWindowTitle(S("移动APP抄表数据导入"));
    maximiseOnActivation(this);
    QFont f(S("微软雅黑"));
    f.setPointSizeF(9);
    setFont(f);
    auto* outer = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);

    m_conditionColumn = new QWidget(this);
    m_conditionColumn->setObjectName(S("Picture1"));
    auto* choices = new QVBoxLayout(m_conditionColumn);
    choices->setContentsMargins(0, 0, 0, 0);
    const char* const captions[] = {"设置APP抄表数据条件", "能耗APP抄见数分析及导入", "表具种类", "管理处", "抄表年度", "抄表月份", "楼栋列表"};
    for (int i = 0; i < 7; ++i) {
        m_captions[i] = new QLabel(S(captions[i]), this);
        m_captions[i]->setObjectName(S("Label1_%1").arg(i));
    }
    QFont heading = f;
    heading.setBold(true);
    m_captions[0]->setFont(heading);
    m_captions[1]->setFont(heading);
    choices->addWidget(m_captions[0]);
    auto* form = new QGridLayout;
    m_kindBox = namedComboBox(m_conditionColumn, S("Combo1"));
    m_officeBox = new CodedCombo(m_conditionColumn, S("Combo2"));
    m_yearBox = namedComboBox(m_conditionColumn, S("Combo4"));
    m_monthBox = namedComboBox(m_conditionColumn, S("Combo5"));
    QWidget* boxes[] = {m_kindBox, m_officeBox, m_yearBox, m_monthBox};
    for (int i = 0; i < 4; ++i) {
        form->addWidget(m_captions[i + 2], i, 0);
        form->addWidget(boxes[i], i, 1);
    }
    m_officeBox->setMinimumWidth(150);
    choices->addLayout(form);
    choices->addWidget(m_captions[6]);
    m_buildingList = new QListWidget(m_conditionColumn);
    m_buildingList->setObjectName(S("List1"));
    choices->addWidget(m_buildingList, 1);
    m_metersRead[0] = new QRadioButton(S("租户表抄见数"), m_conditionColumn);
    m_metersRead[1] = new QRadioButton(S("上级表及非租户表抄见数"), m_conditionColumn);
    for (int i = 0; i < 2; ++i) {
        m_metersRead[i]->setObjectName(S("Option1_%1").arg(i));
        choices->addWidget(m_metersRead[i]);
    }
    m_readButton = namedButton(m_conditionColumn, S("读入抄见数"), S("Command3"));
    choices->addWidget(m_readButton);
    m_conditionColumn->setFixedWidth(240);
    body->addWidget(m_conditionColumn);

    m_gridColumn = new QWidget(this);
    m_gridColumn->setObjectName(S("Picture2"));
    auto* gridsColumn = new QVBoxLayout(m_gridColumn);
    gridsColumn->setContentsMargins(0, 0, 0, 0);
    m_captions[1]->setAlignment(Qt::AlignCenter);
    gridsColumn->addWidget(m_captions[1]);
    auto* gridHolder = new QWidget(m_gridColumn);
    auto* stack = new QStackedLayout(gridHolder);
    m_tenantGrid = new Grid(gridHolder);
    m_tenantGrid->setObjectName(S("MSFlexGrid1"));
    m_otherGrid = new Grid(gridHolder);
    m_otherGrid->setObjectName(S("MSFlexGrid2"));
    declareAppGrid(m_tenantGrid, kAppTenantFormat);
    declareAppGrid(m_otherGrid, kAppOtherFormat);
    stack->addWidget(m_tenantGrid);
    stack->addWidget(m_otherGrid);
    gridsColumn->addWidget(gridHolder, 1);
    body->addWidget(m_gridColumn, 1);

    m_bottomStrip = new QWidget(this);
    m_bottomStrip->setObjectName(S("Picture4"));
    auto* bottom = new QHBoxLayout(m_bottomStrip);
    bottom->setContentsMargins(0, 0, 0, 0);
    auto* hints = new QVBoxLayout;
    const char* const hintTexts[] = {"提示:鼠标点击[检查确认]列网格,确定抄见数的正确性!",
                                     "同期比较:本期耗量在[上年同期+（本期-上年同期）* 差异率]范围内",
                                     "平均值比较:本期耗量在[12个月平均耗量+ABS（本期-12个月平均耗量）* 差异率]范围内"};
    for (int i = 0; i < 3; ++i) {
        m_hints[i] = new QLabel(S(hintTexts[i]), m_bottomStrip);
        m_hints[i]->setObjectName(S("Label2_%1").arg(i));
        hints->addWidget(m_hints[i]);
    }
    m_ratesButton = namedButton(m_bottomStrip, S("差异率设置"), S("Command4"));
    m_importButton = namedButton(m_bottomStrip, S("导入APP数据"), S("Command2"));
    m_exitButton = namedButton(m_bottomStrip, S("退出"), S("Command1"));
    bottom->addWidget(m_ratesButton);
    bottom->addWidget(m_importButton);
    bottom->addLayout(hints, 1);
    bottom->addWidget(m_exitButton);
    outer->addWidget(m_bottomStrip);

    m_operatorStatus = newStatusBar(this);
    QStringList panels = operatorPanelTexts(Session::current());
    addStatusPanels(m_operatorStatus, panels, panels.size() - 1);
    outer->addWidget(m_operatorStatus);
    resize(1000, 640);

    connect(m_officeBox, &QComboBox::activated, this, [this](int) { officeChosen(); });
    connect(m_readButton, &QPushButton::clicked, this, [this] { readClicked(); });
    connect(m_ratesButton, &QPushButton::clicked, this, [this] { ratesClicked(); });
    connect(m_importButton, &QPushButton::clicked, this, [this] { importClicked(); });
    connect(m_exitButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    for (QRadioButton* o : m_metersRead) connect(o, &QRadioButton::clicked, this, [this] { metersReadClicked(); });
    connect(m_tenantGrid, &Grid::cellClickedAt, this, [this](int, int) { gridClick(true); });
    connect(m_otherGrid, &Grid::cellClickedAt, this, [this](int, int) { gridClick(false); });

    m_metersRead[0]->setChecked(true);
    metersReadClicked();
    const QDate today = QDate::currentDate();
    for (int y = 1996; y <= 2079; ++y) m_yearBox->addItem(QString::number(y));
    m_yearBox->setCurrentText(QString::number(today.year()));
    for (int m = 1; m <= 12; ++m) m_monthBox->addItem(QString::number(m).rightJustified(2, QLatin1Char('0')));
    m_monthBox->setCurrentIndex(today.month() - 1);
    runGuarded(
        [&] {
            addMeterKinds(m_kindBox, Db::shared());
        },
        reportAppFailure);
    m_kindBox->setCurrentIndex(m_kindBox->count() > 0 ? 0 : -1);
    runGuarded(
        [&] {
            addUserOffices(m_officeBox, Db::shared());
        },
        reportAppFailure);
    m_officeBox->setCurrentIndex(-1);
}

bool frm能耗APP抄见数导入::tenantMode() const
{
    return m_metersRead[0]->isChecked();
}

QString frm能耗APP抄见数导入::month() const
{
    return m_yearBox->currentText().rightJustified(4, QLatin1Char('0')) + m_monthBox->currentText().rightJustified(2, QLatin1Char('0'));
}

void frm能耗APP抄见数导入::officeChosen()
{
    if (m_officeBox->currentIndex() < 0) return;
    m_buildingList->clear();
    QList<AppBuilding> buildings;
    runGuarded([&] { buildings = appBuildings(Db::shared(), m_officeBox->code()); }, reportAppFailure);
    for (const AppBuilding& b : buildings) {
        auto* item = new QListWidgetItem(b.text, m_buildingList);
        item->setData(Qt::UserRole, b.id);
    }
    if (buildings.isEmpty()) Messages::tell(S("选择的管理处无楼栋列表,请重新选择!"), MsgIcon::Information);
}

void frm能耗APP抄见数导入::metersReadClicked()
{
    m_tenantGrid->setVisible(tenantMode());
    m_otherGrid->setVisible(!tenantMode());
    if (auto* stack = qobject_cast<QStackedLayout*>(m_tenantGrid->parentWidget()->layout()))
        stack->setCurrentWidget(tenantMode() ? m_tenantGrid : m_otherGrid);
}

void frm能耗APP抄见数导入::readClicked()
{
    if (m_officeBox->code().isEmpty()) {
        Messages::tell(S("请选择管理处!"), MsgIcon::Information);
        return;
    }
    if (m_buildingList->count() == 0) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    listInto(tenantMode());
    QApplication::restoreOverrideCursor();
    if (gridOf(tenantMode())->Rows() <= 1) {
        // Readings of meters the register does not know are listed nowhere: they are named here.
        QList<AppImportRow> unknown;
        runGuarded([&] { unknown = unknownMeterAppReadings(Db::shared(), AppQuery{m_officeBox->code(), m_kindBox->currentText(), month()}); },
                   reportAppFailure);
        const QStringList named = appImportLines(unknown);
        Messages::tell(S("没有") + m_yearBox->currentText() + m_monthBox->currentText() + S("的能耗APP抄表数据") + S("\r\n") + S("或者") +
                           m_yearBox->currentText() + m_monthBox->currentText() + S("的能耗APP抄见数已导入！") +
                           (named.isEmpty() ? QString() : S("\r\n另有%1条APP抄见数未列出：\r\n").arg(named.size()) + named.mid(0, 20).join(S("\r\n"))),
                       MsgIcon::Information);
    }
}

void frm能耗APP抄见数导入::listInto(bool tenant)
{
    Grid* grid = gridOf(tenant);
    QList<AppReadingRow>& records = m_records[tenant ? 0 : 1];
    const AppQuery query{m_officeBox->code(), m_kindBox->currentText(), month()};
    QList<AppLine> lines;
    grid->setRedraw(false);
    grid->clearBody();
    grid->setRows(1);
    records.clear();
    m_lines[tenant ? 0 : 1].clear();
    m_confirmed[tenant ? 0 : 1].clear();
    const bool ok = runGuarded([&] { lines = tenant ? tenantAppLines(Db::shared(), query) : otherAppLines(Db::shared(), query); }, reportAppFailure);
    if (ok) {
        grid->setRows(int(lines.size()) + 1);
        records.reserve(lines.size());
        const int duplicate = appColumn(tenant, tenantgrid::Duplicate);
        const int firstMark = appColumn(tenant, tenantgrid::SameCheck);
        const int lastMark = appColumn(tenant, tenantgrid::Normal);
        for (int i = 0; i < lines.size(); ++i) {
            const AppLine& l = lines.at(i);
            const int row = i + 1;
            const QStringList cells = appCellsOf(l, tenant, row);
            for (int c = 0; c < cells.size(); ++c) grid->setTextMatrix(row, c, cells.at(c));
            for (int c = firstMark; c <= lastMark; ++c) {
                const QString& mark = cells.at(c);
                if (mark.isEmpty()) continue;
                const bool red = mark == S("×") || c == duplicate;
                grid->setCellForeColor(row, c, red ? QColor(255, 0, 0) : QColor(0, 0, 255));
            }
            if (!l.record.unreadable.isEmpty()) grid->setCellForeColor(row, appColumn(tenant, tenantgrid::Consumption), QColor(255, 0, 0));
            records << l.record;
        }
        m_lines[tenant ? 0 : 1] = lines;
        m_confirmed[tenant ? 0 : 1] = QList<bool>(lines.size(), false);
    }
    grid->setRedraw(true);
}

void frm能耗APP抄见数导入::gridClick(bool tenant)
{
    Grid* grid = gridOf(tenant);
    const int row = grid->Row();
    const int confirmed = appColumn(tenant, tenantgrid::Confirmed);
    QList<bool>& marks = m_confirmed[tenant ? 0 : 1];
    if (grid->Rows() <= 1 || row < 1 || row > marks.size() || grid->Col() != confirmed) return;
    marks[row - 1] = !marks.at(row - 1);
    grid->setTextMatrix(row, confirmed, marks.at(row - 1) ? S("√") : QString());
    grid->setCellForeColor(row, confirmed, QColor(0, 0, 255));
}

void frm能耗APP抄见数导入::ratesClicked()
{
    showChildWindow(frm抄表数据差异率设置::shared());
}

void frm能耗APP抄见数导入::importClicked()
{
    const bool tenant = tenantMode();
    Grid* grid = gridOf(tenant);
    const QList<AppReadingRow>& rows = records(tenant);
    const QList<AppLine>& listed = m_lines[tenant ? 0 : 1];
    const QList<bool>& confirmed = m_confirmed[tenant ? 0 : 1];
    if (grid->Rows() <= 1 || rows.size() != grid->Rows() - 1 || listed.size() != rows.size()) return;
    QList<AppImportLine> lines;
    lines.reserve(rows.size());
    for (int r = 0; r < listed.size(); ++r)
        lines << AppImportLine{rows.at(r), listed.at(r).consumption, listed.at(r).normal, confirmed.value(r)};
    AppImportResult result;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = runGuarded([&] { result = importAppReadings(Db::shared(), tenant, lines, Session::current().CurrentUserName); }, reportAppFailure);
    QApplication::restoreOverrideCursor();
    if (!ok) return;
    if (!result.ok) {
        Messages::info(result.message + S("\r\n没有导入任何APP抄表数据。"), S("系统提示!"), MsgIcon::Information);
        return;
    }
    // What was taken and what was passed over, row by row; the whole list is kept.
    QString text = result.imported > 0 ? S("APP抄表数据已导入完成!") + S("\r\n导入%1行").arg(result.imported) : S("没有导入任何APP抄表数据！");
    const QStringList skipped = appImportLines(result.skipped);
    if (!skipped.isEmpty()) {
        constexpr int kShown = 20;
        text += (result.imported > 0 ? S("，") : S("\r\n")) + S("未导入%1行：\r\n").arg(skipped.size()) + skipped.mid(0, kShown).join(S("\r\n"));
        if (skipped.size() > kShown) text += S("\r\n……（共%1行）").arg(skipped.size());
    } else if (result.imported > 0) {
        text += S("。");
    }
    QString error;
    const QString kept = keepImportRecord(S("APP抄表数据导入"), QStringList{text.section(S("\r\n"), 0, 0)} + appImportLines(result.taken) + skipped, &error);
    text += kept.isEmpty() ? S("\r\n") + error : S("\r\n全部清单已保存在：") + QDir::toNativeSeparators(kept);
    m_importReport = appImportLines(result.taken) + skipped;
    Messages::info(text, S("系统提示!"), MsgIcon::Information);
}
