#include "commission/frm商户营业额输入.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "commission/frm商户营业额输入_columns.h"
#include "commission/processors.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "common/text.h"

namespace {

QString typedNumber(const QString& text)
{
    const std::optional<Decimal> d = text.trimmed().isEmpty() ? std::nullopt : Decimal::parse(text);
    return d ? d->toString(2) : QString();
}

QString dbFailure(const DbError& e)
{
    return e.isRefusal() ? e.text() : e.plainLead() + S("错误码: ") + e.nativeCode() + S(" 错误描述: ") + e.description();
}

QLineEdit* readOnlyBox(QWidget* parent, const QString& name)
{
    QLineEdit* e = namedLineEdit(parent, name);
    e->setReadOnly(true);
    return e;
}

} // namespace

frm商户营业额输入::frm商户营业额输入(QWidget* parent)
    : CommissionFrame(QStringLiteral("frm商户营业额输入"), S("商户营业额提成处理"), S("商户营业额提成应收账处理"), S("商户营业额数据采集"),
                      S("商场合同列表(双击合同弹出收费时段)"),
                      {{S("序"), 400, Grid::AlignLeft},
                       {S("商户编号"), 1100, Grid::AlignLeft},
                       {S("商户名称"), 1500, Grid::AlignLeft},
                       {S("合同编号"), 1300, Grid::AlignLeft},
                       {S("合同名称"), 1600, Grid::AlignLeft},
                       {S("应收年月"), 900, Grid::AlignCenter},
                       {S("营业额"), 1400, Grid::AlignRight},
                       {S("采集日期"), 1100, Grid::AlignLeft},
                       {S("应收金额"), 1100, Grid::AlignRight},
                       {S("备注"), 2600, Grid::AlignLeft},
                       {S("应收生成"), 850, Grid::AlignCenter},
                       {S("提成算法"), 850, Grid::AlignCenter},
                       {S("提成标准"), 850, Grid::AlignCenter},
                       {QString(), 0, Grid::AlignLeft},
                       {QString(), 0, Grid::AlignLeft},
                       {QString(), 0, Grid::AlignLeft},
                       {QString(), 0, Grid::AlignLeft},
                       {QString(), 0, Grid::AlignLeft},
                       {QString(), 0, Grid::AlignLeft},
                       {QString(), 0, Grid::AlignLeft},
                       {QString(), 0, Grid::AlignLeft},
                       {QString(), 0, Grid::AlignLeft}},
                      parent)
{
    buildTitleBand();
    m_saveButton = namedButton(m_buttonBarFrame, S("保存"), QStringLiteral("Command1"));
    m_deleteButton = namedButton(m_buttonBarFrame, S("删除"), QStringLiteral("Command4"));
    m_generateButton = namedButton(m_buttonBarFrame, S("生成应收账"), QStringLiteral("Command5"));
    m_generationRun = namedButton(m_buttonBarFrame, S("应收账处理"), QStringLiteral("Command3"));
    m_generationRun->hide();
    buttonBar()->insertWidget(0, m_saveButton);
    buttonBar()->insertWidget(1, m_deleteButton);
    buttonBar()->insertWidget(2, m_generateButton);

    m_periodLabel = new QLabel(S("收费时段："), m_gridPanel);
    m_periodLabel->setObjectName(QStringLiteral("Label8"));
    static_cast<QVBoxLayout*>(m_gridPanel->layout())->insertWidget(1, m_periodLabel);

    m_cellEditor = new QLineEdit(m_rowGrid->viewport());
    m_cellEditor->setObjectName(QStringLiteral("Text2"));
    m_cellEditor->hide();
    m_cellEditor->installEventFilter(this);

    buildPeriodPanels();
    buildStandardsPanel();
    buildAuthorisationPanel();
    m_progressPanel = makePanel(QStringLiteral("Picture7"), QString());
    auto* progress = new QLabel(S("正在生成应收账，请稍等......"), m_progressPanel);
    progress->setObjectName(QStringLiteral("Label5"));
    m_progressPanel->bodyLayout()->addWidget(progress);
    m_progressPanel->closeMark()->hide();
    m_progressPanel->setLocked({});

    connect(m_sideList, &QListWidget::itemClicked, this, [this] { contractClicked(); });
    connect(m_sideList, &QListWidget::itemDoubleClicked, this, [this] { contractDoubleClicked(); });
    connect(m_rowGrid, &Grid::cellClickedAt, this, [this](int row, int col) { gridClicked(row, col); });
    connect(m_saveButton, &QPushButton::clicked, this, [this] { saveClicked(); });
    connect(m_deleteButton, &QPushButton::clicked, this, [this] { deleteClicked(); });
    connect(m_generateButton, &QPushButton::clicked, this, [this] { generateClicked(); });
    connect(m_generationRun, &QPushButton::clicked, this, [this] { runGeneration(); });

    应收年月列表();
    const QString month = turnover::previousMonth(QDate::currentDate());
    m_year->setCurrentText(month.left(4));
    m_month->setCurrentText(month.mid(4));
    connect(m_year, &QComboBox::activated, this, [this] { monthChanged(); });
    connect(m_month, &QComboBox::activated, this, [this] { monthChanged(); });
    openFrame();
}

void frm商户营业额输入::buildTitleBand()
{
    auto* band = static_cast<QHBoxLayout*>(m_titleBand->layout());
    const char* labels[] = {"提成处理", "收费时段", "至"};
    for (int i = 0; i < 3; ++i) {
        QLineEdit* e = readOnlyBox(m_titleBand, QStringLiteral("Text5(%1)").arg(i));
        e->setMaximumWidth(i == 0 ? 110 : 100);
        m_periodBoxes << e;
        band->addWidget(new QLabel(S(labels[i]), m_titleBand));
        band->addWidget(e);
    }
    m_year = new QComboBox(m_selectionPanel);
    m_year->setObjectName(QStringLiteral("Combo1"));
    m_month = new QComboBox(m_selectionPanel);
    m_month->setObjectName(QStringLiteral("Combo2"));
    auto* month = new QHBoxLayout;
    month->addWidget(new QLabel(S("应收年月"), m_selectionPanel));
    month->addWidget(m_year, 1);
    month->addWidget(new QLabel(S("年"), m_selectionPanel));
    month->addWidget(m_month);
    month->addWidget(new QLabel(S("月"), m_selectionPanel));
    static_cast<QVBoxLayout*>(m_selectionPanel->layout())->insertLayout(0, month);
}

void frm商户营业额输入::buildPeriodPanels()
{
    m_periodsPanel = makePanel(QStringLiteral("Picture9"), S("选择收费时段"), QStringLiteral("Image3"));
    m_periodsPanel->onClose = [this] { closePeriodPanels(); };
    auto* g = new QGridLayout;
    const char* labels[] = {"收费项目", "合同名称"};
    for (int i = 0; i < 2; ++i) {
        QLineEdit* e = readOnlyBox(m_periodsPanel->body(), QStringLiteral("Text4(%1)").arg(i));
        m_periodHeader << e;
        g->addWidget(new QLabel(S(labels[i]), m_periodsPanel->body()), i, 0);
        g->addWidget(e, i, 1);
    }
    m_periods = new QListWidget(m_periodsPanel->body());
    m_periods->setObjectName(QStringLiteral("List2"));
    m_periods->setMinimumSize(210, 180);
    m_periodsPanel->bodyLayout()->addLayout(g);
    m_periodsPanel->bodyLayout()->addWidget(m_periods, 1);
    connect(m_periods, &QListWidget::itemClicked, this, [this] { periodClicked(); });

    m_modesPanel = makePanel(QStringLiteral("Picture10"), S("收费时段对应提成模式"));
    m_modesPanel->closeMark()->hide();
    m_periodModes = new QListWidget(m_modesPanel->body());
    m_periodModes->setObjectName(QStringLiteral("List3"));
    m_periodModes->setMinimumSize(220, 90);
    m_commissionMonth = new QComboBox(m_modesPanel->body());
    m_commissionMonth->setObjectName(QStringLiteral("Combo4"));
    m_confirmButton = namedButton(m_modesPanel->body(), S("确定"), QStringLiteral("Command8"));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(S("年度提成应收年月"), m_modesPanel->body()));
    row->addWidget(m_commissionMonth, 1);
    m_modesPanel->bodyLayout()->addWidget(m_periodModes, 1);
    m_modesPanel->bodyLayout()->addLayout(row);
    m_modesPanel->bodyLayout()->addWidget(m_confirmButton, 0, Qt::AlignRight);
    connect(m_confirmButton, &QPushButton::clicked, this, [this] { confirmClicked(); });
}

void frm商户营业额输入::buildStandardsPanel()
{
    m_standardsPanel = makePanel(QStringLiteral("Picture6"), S("收费时段对应提成标准"), QStringLiteral("Image1"));
    m_standardsPanel->onClose = [this] { closeStandards(); };
    QWidget* body = m_standardsPanel->body();
    auto* heads = new QGridLayout;
    const char* labels[] = {"合同编号", "合同名称", "收费项目", "提成算法", "收费时段"};
    for (int i = 0; i < 5; ++i) {
        QLineEdit* e = readOnlyBox(body, QStringLiteral("Text1(%1)").arg(i));
        m_standardBoxes << e;
        heads->addWidget(new QLabel(S(labels[i]), body), i / 3, (i % 3) * 2);
        heads->addWidget(e, i / 3, (i % 3) * 2 + 1);
    }
    m_bands = new Grid(body);
    m_bands->setObjectName(QStringLiteral("MSFlexGrid2"));
    declareColumns(m_bands, commission::standardPanelColumns());
    m_bands->setFixedCols(1);
    m_bands->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_bands->setMinimumSize(720, 150);
    m_closeStandards = namedButton(body, S("关闭"), QStringLiteral("Command9"));
    m_standardsPanel->bodyLayout()->addLayout(heads);
    m_standardsPanel->bodyLayout()->addWidget(m_bands, 1);
    m_standardsPanel->bodyLayout()->addWidget(m_closeStandards, 0, Qt::AlignRight);
    connect(m_closeStandards, &QPushButton::clicked, this, [this] { closeStandards(); });
}

void frm商户营业额输入::buildAuthorisationPanel()
{
    m_authorisationPanel = makePanel(QStringLiteral("Picture8"), S("应收账处理授权"), QStringLiteral("Image2"));
    m_authorisationPanel->setLocked({m_selectionPanel, m_gridPanel, m_buttonBarFrame});
    m_authorisationPanel->onClose = [this] { cancelAuthorisation(); };
    auto* g = new QGridLayout;
    const char* labels[] = {"授权人账号", "授权人密码"};
    for (int i = 0; i < 2; ++i) {
        QLineEdit* e = namedLineEdit(m_authorisationPanel->body(), QStringLiteral("Text3(%1)").arg(i));
        m_authorisation << e;
        g->addWidget(new QLabel(S(labels[i]), m_authorisationPanel->body()), i, 0);
        g->addWidget(e, i, 1);
    }
    m_authorisation[1]->setEchoMode(QLineEdit::Password);
    m_authoriseButton = namedButton(m_authorisationPanel->body(), S("确认授权"), QStringLiteral("Command6"));
    m_cancelAuthorisation = namedButton(m_authorisationPanel->body(), S("取消"), QStringLiteral("Command7"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_authoriseButton);
    buttons->addWidget(m_cancelAuthorisation);
    m_authorisationPanel->bodyLayout()->addLayout(g);
    m_authorisationPanel->bodyLayout()->addLayout(buttons);
    connect(m_authoriseButton, &QPushButton::clicked, this, [this] { authoriseClicked(); });
    connect(m_cancelAuthorisation, &QPushButton::clicked, this, [this] { cancelAuthorisation(); });
}

void frm商户营业额输入::应收年月列表()
{
    const int year = QDate::currentDate().year();
    for (int y = 2018; y <= year + 20; ++y) m_year->addItem(QString::number(y));
    for (int m = 1; m <= 12; ++m) m_month->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
}

QString frm商户营业额输入::所选应收年月() const
{
    return m_year->currentText() + m_month->currentText();
}

QString frm商户营业额输入::chosenContract() const
{
    QListWidgetItem* item = m_sideList->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

qint64 frm商户营业额输入::chosenPeriod() const
{
    QListWidgetItem* item = m_periods->currentItem();
    return item ? item->data(Qt::UserRole).toLongLong() : 0;
}

QString frm商户营业额输入::chosenModeEntry() const
{
    QListWidgetItem* item = m_periodModes->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

QString frm商户营业额输入::chosenModeCode() const
{
    QListWidgetItem* item = m_periodModes->currentItem();
    return item && item->isSelected() ? item->data(Qt::UserRole).toString() : QString();
}

bool frm商户营业额输入::yearlyBasis() const
{
    return m_periodBoxes[0]->text() == turnover::yearlyBasis();
}

void frm商户营业额输入::officeChosenHere(const QString& officeCode)
{
    QList<turnover::ContractChoice> contracts;
    if (!runGuarded([&] { contracts = turnover::officeContracts(Db::shared(), officeCode, 楼域范围); },
                    [](const DbError& e) { Messages::tell(e.plainLead() + S("错误代码：") + e.nativeCode() + S(" 错误描述：") + e.description()); }))
        return;
    m_sideList->clear();
    for (const turnover::ContractChoice& c : contracts)
        (new QListWidgetItem(c.contractNo + QLatin1Char(' ') + c.tenantName, m_sideList))->setData(Qt::UserRole, c.contractNo);
}

void frm商户营业额输入::nodeClickHides()
{
    m_standardsPanel->close();
    m_periodsPanel->close();
    m_modesPanel->close();
    hideEditor();
    m_periodLabel->setText(S("收费时段："));
    for (QLineEdit* e : m_periodBoxes) e->clear();
}

void frm商户营业额输入::emptyGrid()
{
    m_rowGrid->clearBody();
    m_lines.clear();
    m_highlighted = -1;
}

turnover::TurnoverLine& frm商户营业额输入::lineAt(int row)
{
    return m_lines[row - 1];
}

void frm商户营业额输入::showLine(int row)
{
    const QStringList cells = turnover::cellsOf(m_lines.at(row - 1));
    for (int c = 0; c < turnover::ColCount; ++c) m_rowGrid->setTextMatrix(row, c, cells.at(c));
}

void frm商户营业额输入::monthChanged()
{
    emptyGrid();
    m_periodLabel->setText(S("收费时段："));
    m_standardsPanel->close();
    hideEditor();
}

void frm商户营业额输入::contractClicked()
{
    m_standardsPanel->close();
    m_modesPanel->close();
    hideEditor();
    m_periodLabel->setText(S("收费时段："));
    if (officeCode().isEmpty()) {
        Messages::tell(S("请选择商场！"));
        return;
    }
    if (m_sideList->count() == 0 || !m_sideList->currentItem()) return;
    if (选中收费项目代号.isEmpty()) {
        Messages::tell(S("请先选择一个收费项目！"));
        return;
    }
    emptyGrid();
    m_periodHeader[0]->setText(选中收费项目代号 + QLatin1Char(' ') + 选中收费项目名称);
    m_periodHeader[1]->setText(m_sideList->currentItem()->text());
    QList<contracts::FeePeriod> periods;
    runGuarded([&] { periods = contracts::readPeriods(Db::shared(), chosenContract(), 选中收费项目代号); },
               [](const DbError& e) { Messages::tell(dbFailure(e)); });
    m_periods->clear();
    for (const contracts::FeePeriod& p : periods) {
        auto* item = new QListWidgetItem(turnover::periodChoiceText(p), m_periods);
        item->setData(Qt::UserRole, p.id);
        item->setData(Qt::UserRole + 1, p.annualCommission);
        item->setData(Qt::UserRole + 2, p.start);
        item->setData(Qt::UserRole + 3, p.end);
        m_periodBoxes[0]->setText(p.annualCommission ? turnover::yearlyBasis() : turnover::monthlyBasis());
    }
    m_periodBoxes[1]->clear();
    m_periodBoxes[2]->clear();
}

void frm商户营业额输入::contractDoubleClicked()
{
    m_periodsPanel->openAt(QPoint(m_selectionPanel->width(), m_selectionPanel->y() + m_officePanel->y() + m_sideList->y()));
    m_periodsPanel->raise();
}

void frm商户营业额输入::periodClicked()
{
    QListWidgetItem* item = m_periods->currentItem();
    if (!item) return;
    m_periodBoxes[1]->setText(item->data(Qt::UserRole + 2).toDate().toString(QStringLiteral("yyyy-MM-dd")));
    m_periodBoxes[2]->setText(item->data(Qt::UserRole + 3).toDate().toString(QStringLiteral("yyyy-MM-dd")));
    const bool yearly = item->data(Qt::UserRole + 1).toBool();
    m_periodBoxes[0]->setText(yearly ? turnover::yearlyBasis() : turnover::monthlyBasis());
    QList<turnover::ModeChoice> modes;
    runGuarded([&] { modes = turnover::periodModes(Db::shared(), chosenContract(), 选中收费项目代号, chosenPeriod()); },
               [](const DbError& e) { Messages::tell(dbFailure(e)); });
    m_periodModes->clear();
    for (const turnover::ModeChoice& m : modes) (new QListWidgetItem(m.text(), m_periodModes))->setData(Qt::UserRole, m.code);
    if (m_periodModes->count() > 0) m_periodModes->setCurrentRow(0);
    m_modesPanel->openAt(QPoint(m_periodsPanel->x() + m_periodsPanel->width() + 1, m_periodsPanel->y() + m_periods->mapTo(m_periodsPanel, QPoint(0, 0)).y()));
    m_modesPanel->raise();
    m_commissionMonth->clear();
    m_commissionMonth->setEnabled(yearly);
    m_commissionMonth->addItems(turnover::yearlyMonths(QDate::fromString(m_periodBoxes[1]->text(), QStringLiteral("yyyy-MM-dd")),
                                  QDate::fromString(m_periodBoxes[2]->text(), QStringLiteral("yyyy-MM-dd"))));
    m_commissionMonth->setCurrentIndex(-1);
}

void frm商户营业额输入::confirmClicked()
{
    const bool yearly = yearlyBasis();
    if (m_periodModes->count() == 0) {
        const QString head = S("所选收费时段没有设置收费提成模式！\n");
        if (!yearly) {
            Messages::tell(head + S("请去设置该收费时段营业额提成模式！"));
            return;
        }
        if (!Messages::ask(head + S("您是否允许手动处理年营业额提成？"))) return;
    }
    if (!yearly && chosenModeEntry().isEmpty()) {
        Messages::tell(S("请选择一个提成模式！"));
        return;
    }
    if (yearly) {
        if (m_commissionMonth->currentIndex() < 0) {
            Messages::tell(S("请选择年营业额提成的应收年月！"));
            m_commissionMonth->setFocus();
            return;
        }
        const QString chosen = m_commissionMonth->currentText();
        if (m_year->findText(chosen.left(4)) < 0) {
            Messages::tell(S("年度提成应收年月【") + chosen + S("】不在应收年份列表内！"));
            return;
        }
        m_year->setCurrentText(chosen.left(4));
        m_month->setCurrentText(chosen.right(2));
    }
    m_periodLabel->setText(S("时段提成模式【") + chosenModeEntry() + S("】"));
    m_gridPanel->setEnabled(false);
    emptyGrid();
    const turnover::ListRequest r{选中收费项目代号, {chosenPeriod()}, 所选应收年月(), QDate::currentDate()};
    // The period's earlier months (none in January), then the month.
    const QString before = m_month->currentText() > QStringLiteral("01")
                               ? QDate(m_year->currentText().toInt(), m_month->currentText().toInt(), 1).addMonths(-1).toString(QStringLiteral("yyyyMM"))
                               : QString();
    QList<turnover::TurnoverLine> rows;
    const bool read = runGuarded([&] { rows = turnover::turnoverRows(Db::shared(), r, QString(), before, true); },
                                 [](const DbError& e) { Messages::tell(dbFailure(e)); });
    appendRows(rows);
    m_gridPanel->setEnabled(true);
    if (read && m_rowGrid->Rows() > 1) {
        m_rowGrid->setRow(m_rowGrid->Rows() - 1);
        m_rowGrid->setCol(0);
        gridClicked(m_rowGrid->Rows() - 1, 0);
    }
    m_periodsPanel->close();
    m_modesPanel->close();
}

void frm商户营业额输入::appendRows(const QList<turnover::TurnoverLine>& rows)
{
    m_rowGrid->setRedraw(false);
    for (const turnover::TurnoverLine& line : rows) {
        const int row = m_rowGrid->AddItem(turnover::cellsOf(line));
        m_lines << line;
        m_rowGrid->setCellForeColor(row, turnover::ColStandard, QColor(0, 0, 255));
        commission::widenColumns(m_rowGrid, row, turnover::kLastShownCol);
    }
    m_rowGrid->setRedraw(true);
}

void frm商户营业额输入::本年营业额列表()
{
    emptyGrid();
    const turnover::ListRequest r{选中收费项目代号, {chosenPeriod()}, 所选应收年月(), QDate::currentDate()};
    QList<turnover::TurnoverLine> rows;
    runGuarded([&] { rows = turnover::turnoverRows(Db::shared(), r, m_year->currentText() + QStringLiteral("01"), 所选应收年月(), false); },
               [](const DbError& e) { Messages::tell(dbFailure(e)); });
    appendRows(rows);
}

void frm商户营业额输入::gridClicked(int row, int col)
{
    hideEditor();
    m_standardsPanel->close();
    if (m_rowGrid->Rows() <= 1 || row < 1 || row >= m_rowGrid->Rows()) return;
    if (row <= m_lines.size() && lineAt(row).month != 所选应收年月()) {
        Messages::tell(S("只允许编辑当前应收年月的营业额数据！\n当前应收年月是【") + m_year->currentText() + m_month->currentText() +
                       S("】！"));
        return;
    }
    if (m_highlighted != row) m_highlighted = commission::moveHighlight(m_rowGrid, m_highlighted, row, turnover::ColCount - 1);
    m_rowGrid->setRow(row);
    m_rowGrid->setCol(col);
    if (row > m_lines.size()) return;
    const bool settled = lineAt(row).settled;
    if (col == turnover::ColStandard) {
        if (lineAt(row).hasStandard) 提成标准显示(row);
        return;
    }
    if (settled) return;
    if (col == turnover::ColTurnover || (col == turnover::ColAmount && yearlyBasis())) openEditor(row, col, true);
    if (col == turnover::ColRemark) openEditor(row, col, false);
}

void frm商户营业额输入::openEditor(int row, int col, bool formatted)
{
    const QStringList shown = row >= 1 && row <= m_lines.size() ? turnover::cellsOf(lineAt(row)) : QStringList();
    const QString text = col < shown.size() ? shown.at(col) : QString();
    编辑行号 = row;
    编辑列号 = col;
    m_cellEditor->setText(formatted ? typedNumber(text) : text);
    m_cellEditor->setGeometry(m_rowGrid->visualRect(m_rowGrid->model()->index(row, col)));
    m_cellEditor->show();
    m_cellEditor->raise();
    m_cellEditor->setFocus();
    m_cellEditor->selectAll();
}

void frm商户营业额输入::hideEditor()
{
    m_editorBusy = true;
    m_cellEditor->hide();
    m_editorBusy = false;
}

bool frm商户营业额输入::editorEntered()
{
    const int row = 编辑行号, col = 编辑列号;
    if (row < 1 || row >= m_rowGrid->Rows() || row > m_lines.size()) return true;
    const QString typed = m_cellEditor->text();
    if (col == turnover::ColRemark) {
        lineAt(row).remark = typed;
        showLine(row);
        hideEditor();
        return true;
    }
    const QString number = typedNumber(typed);
    if (number.isEmpty()) {
        m_editorBusy = true;
        Messages::tell(S("请输入数字！"));
        m_editorBusy = false;
        m_cellEditor->setFocus();
        return false;
    }
    setTypedFigure(row, col, number);
    hideEditor();
    if (col == turnover::ColTurnover) computeCommission(row, number);
    return true;
}

void frm商户营业额输入::editorLeft()
{
    const int row = 编辑行号, col = 编辑列号;
    if (row < 1 || row >= m_rowGrid->Rows() || row > m_lines.size() || m_cellEditor->text().trimmed().isEmpty()) {
        hideEditor();
        return;
    }
    if (col == turnover::ColRemark) {
        lineAt(row).remark = m_cellEditor->text();
        showLine(row);
        hideEditor();
        return;
    }
    if (col == turnover::ColAmount && !yearlyBasis()) {
        hideEditor();
        return;
    }
    const QString number = typedNumber(m_cellEditor->text());
    if (number.isEmpty()) {
        m_editorBusy = true;
        Messages::tell(S("请输入数字！"));
        m_cellEditor->clear();
        m_editorBusy = false;
        m_cellEditor->setFocus();
        return;
    }
    setTypedFigure(row, col, number);
    hideEditor();
    if (col == turnover::ColTurnover) computeCommission(row, number);
}

void frm商户营业额输入::setTypedFigure(int row, int col, const QString& number)
{
    turnover::TurnoverLine& l = lineAt(row);
    (col == turnover::ColAmount ? l.amount : l.turnover) = number;
    showLine(row);
}

bool frm商户营业额输入::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_cellEditor && !m_editorBusy) {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                editorEntered();
                return true;
            }
        } else if (e->type() == QEvent::FocusOut && m_cellEditor->isVisible()) {
            editorLeft();
        }
    }
    return CommissionFrame::eventFilter(watched, e);
}

void frm商户营业额输入::computeCommission(int row, const QString& typed)
{
    if (row < 1 || row > m_lines.size() || !lineAt(row).hasStandard) return;
    const QString mode = chosenModeCode();
    turnover::Standard standard;
    const bool read = runGuarded(
        [&] {
            if (mode.isEmpty()) throw DbError(S("没有选择提成模式"));
            standard = turnover::readStandard(Db::shared(), chosenPeriod(), mode);
        },
        [](const DbError& e) { Messages::tell(e.plainLead() + S("提成模式计算应收金额出错！\n错误码: ") + e.nativeCode() + S(" 错误描述: ") + e.description()); });
    if (!read) return;
    const Decimal t = Decimal::parse(typed).value_or(Decimal());
    const turnover::Commission c =
        lineAt(row).algorithm == S("区间") ? turnover::bandCommission(t, standard) : turnover::progressiveCommission(t, standard);
    const QString message = turnover::commissionFaultMessage(c.fault, lineAt(row).contractName, 选中收费项目名称);
    if (!message.isEmpty()) Messages::tell(message);
    switch (c.fault) {
    case turnover::CommissionFault::NoStandard:
        m_cellEditor->clear();
        hideEditor();
        lineAt(row).turnover.clear();
        showLine(row);
        return;
    case turnover::CommissionFault::OutOfRange:
        m_cellEditor->clear();
        [[fallthrough]];
    case turnover::CommissionFault::Negative:
    case turnover::CommissionFault::Zero:
        lineAt(row).turnover.clear();
        lineAt(row).amount.clear();
        showLine(row);
        return;
    case turnover::CommissionFault::None:
        break;
    }
    const auto plain = [](const std::optional<Decimal>& d) { return d ? d->toPlainString() : QString(); };
    turnover::TurnoverLine& l = lineAt(row);
    l.amount = c.amount.toString(2);
    l.cap = c.cap.toPlainString();
    l.takeHigher = c.takeHigherCodes;
    l.rate = plain(c.rate);
    l.fixed = plain(c.fixedFee);
    l.upper = plain(c.upper);
    l.lower = plain(c.lower);
    l.mode = c.modeCode;
    showLine(row);
    commission::widenColumns(m_rowGrid, row, turnover::kLastShownCol);
}

void frm商户营业额输入::提成标准显示(int row)
{
    m_standardBoxes[0]->setText(lineAt(row).contractNo);
    m_standardBoxes[1]->setText(lineAt(row).contractName);
    m_standardBoxes[2]->setText(选中收费项目名称);
    m_standardBoxes[3]->clear();
    m_standardBoxes[4]->clear();
    turnover::StandardsView v;
    if (!runGuarded([&] { v = turnover::standardsView(Db::shared(), chosenPeriod(), chosenModeCode()); },
                    [](const DbError& e) { Messages::tell(dbFailure(e)); }))
        return;
    m_bands->clearBody();
    if (v.rows.isEmpty()) {
        Messages::tell(S("没有设置合同收费提成标准！"));
        return;
    }
    m_bands->setRedraw(false);
    for (const QStringList& cells : v.rows) {
        const int r = m_bands->AddItem(QStringList{QString::number(m_bands->Rows())} + cells);
        commission::widenColumns(m_bands, r, 8);
    }
    m_bands->setRedraw(true);
    m_standardBoxes[3]->setText(v.algorithm);
    m_standardBoxes[4]->setText(v.period);
    m_standardsPanel->openCentred();
    m_standardsPanel->raise();
}

void frm商户营业额输入::closeStandards()
{
    m_standardsPanel->close();
    m_highlighted = -1;
}

void frm商户营业额输入::closePeriodPanels()
{
    m_periodsPanel->close();
    m_modesPanel->close();
}

void frm商户营业额输入::saveClicked()
{
    hideEditor();
    if (m_rowGrid->Rows() <= 1) return;
    for (int row = 1; row < m_rowGrid->Rows() && row <= m_lines.size(); ++row) {
        if (Decimal::parse(lineAt(row).turnover).value_or(Decimal()) <= Decimal()) {
            Messages::tell(S("营业额数据必须大于零，请重新输入！"));
            m_rowGrid->setRow(row);
            m_rowGrid->setCol(turnover::ColTurnover);
            gridClicked(row, turnover::ColTurnover);
            return;
        }
    }
    if (!Messages::ask(S("您确定要保存营业额数据吗？"))) return;
    const turnover::TurnoverSave s = saveRequest();
    if (!runGuarded([&] { turnover::saveTurnover(Db::shared(), s); }, [](const DbError& e) { Messages::tell(dbFailure(e)); })) return;
    Messages::tell(S("商户营业额数据保存成功！"));
    本年营业额列表();
}

void frm商户营业额输入::deleteClicked()
{
    hideEditor();
    const int row = m_rowGrid->Row();
    if (m_rowGrid->Rows() <= 1 || row < 1 || row > m_lines.size()) return;
    if (lineAt(row).settled) {
        Messages::tell(S("已生成应收账，数据不可删除！"));
        return;
    }
    const qint64 id = lineAt(row).id;
    if (id == 0) {
        Messages::tell(S("数据没有保存，不可删除！"));
        return;
    }
    if (!Messages::ask(S("您确定要删除选择的数据？"))) return;
    bool deleted = false;
    if (!runGuarded([&] { deleted = turnover::deleteTurnover(Db::shared(), id); }, [](const DbError& e) { Messages::tell(dbFailure(e)); }))
        return;
    if (!deleted) {
        Messages::tell(S("数据已生成应收账或已被其他用户删除，请重新打开！"));
        return;
    }
    turnover::TurnoverLine& l = lineAt(row);
    l.turnover.clear();
    l.amount.clear();
    l.remark.clear();
    l.id = 0;
    l.settled = false;
    showLine(row);
    Messages::tell(S("数据删除成功！"));
}

turnover::TurnoverSave frm商户营业额输入::saveRequest() const
{
    turnover::TurnoverSave s{officeCode(), 选中收费项目代号, chosenPeriod(), Session::current().CurrentUserNo, {}};
    s.rows = m_lines;
    return s;
}

QList<QWidget*> frm商户营业额输入::panes() const
{
    return {m_selectionPanel, m_gridPanel, m_buttonBarFrame};
}

void frm商户营业额输入::setPanesEnabled(bool on)
{
    for (QWidget* w : panes()) w->setEnabled(on);
}

void frm商户营业额输入::generateClicked()
{
    hideEditor();
    if (m_rowGrid->Rows() <= 1 || m_running) return;
    setPanesEnabled(false);
    bool processor = false;
    if (!runGuarded([&] { processor = processors::isCurrentCommissionProcessor(Db::shared(), Session::current().CurrentUserNo); },
                    [](const DbError& e) { Messages::tell(dbFailure(e)); })) {
        setPanesEnabled(true);
        return;
    }
    if (processor) {
        setPanesEnabled(true);
        当前授权账号 = Session::current().CurrentUserNo;
        runGeneration();
        return;
    }
    m_authorisation[0]->clear();
    m_authorisation[1]->clear();
    当前授权账号.clear();
    m_authorisationPanel->openCentred();
    m_authorisationPanel->raise();
    m_authorisation[0]->setFocus();
}

void frm商户营业额输入::authoriseClicked()
{
    processors::AuthorisationCheck check;
    if (!runGuarded([&] { check = processors::checkAuthoriser(Db::shared(), m_authorisation[0]->text(), m_authorisation[1]->text()); },
                    [](const DbError& e) { Messages::tell(dbFailure(e)); }))
        return;
    if (!check.message.isEmpty()) {
        Messages::tell(check.message);
        m_authorisation[check.focus]->setFocus();
        return;
    }
    m_authorisationPanel->close();
    setPanesEnabled(true);
    当前授权账号 = m_authorisation[0]->text();
    m_authorisation[1]->clear();
    runGeneration();
}

void frm商户营业额输入::cancelAuthorisation()
{
    m_authorisationPanel->close();
    setPanesEnabled(true);
    m_authorisation[1]->clear();
    当前授权账号.clear();
}

void frm商户营业额输入::runGeneration()
{
    if (m_running) return;
    if (!Messages::ask(S("您确定要生成【") + 选中收费项目名称 + QLatin1Char(' ') + m_year->currentText() + m_month->currentText() +
                       S("】应收账吗？")))
        return;
    m_running = true;
    setPanesEnabled(false);
    m_progressPanel->openCentred();
    m_progressPanel->raise();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const auto finish = [this] {
        m_rowGrid->setRedraw(true);
        m_progressPanel->close();
        QApplication::restoreOverrideCursor();
        setPanesEnabled(true);
        m_running = false;
    };
    const turnover::TurnoverSave s = saveRequest();
    QString failure;
    if (!runGuarded([&] { turnover::saveTurnover(Db::shared(), s); }, [&](const DbError& e) { failure = dbFailure(e); })) {
        finish();
        Messages::tell(failure);
        return;
    }
    本年营业额列表();
    m_rowGrid->setRedraw(false);
    turnover::GenerationRequest r;
    r.feeItem = 选中收费项目代号;
    r.periodId = chosenPeriod();
    r.selectedMonth = 所选应收年月();
    r.modeEntry = chosenModeEntry();
    r.yearly = yearlyBasis();
    r.authoriser = 当前授权账号;
    QList<turnover::GenerationRequest> requests;
    QList<int> gridRows; // the grid row of each request
    for (int row = 1; row < m_rowGrid->Rows() && row <= m_lines.size(); ++row) {
        const turnover::TurnoverLine& l = lineAt(row);
        r.row = {l.month, l.turnover, l.amount, l.takeHigher, l.rate, l.fixed, l.settled};
        if (turnover::roadOf(r.row) == turnover::Road::Skip) continue;
        r.recordId = l.id;
        r.contractNo = l.contractNo;
        r.tenantCode = l.tenantCode;
        requests << r;
        gridRows << row;
    }
    turnover::GenerationRun run;
    if (!runGuarded([&] { run = turnover::generateRows(Db::shared(), requests); }, [&](const DbError& e) { failure = dbFailure(e); })) {
        finish();
        Messages::tell(failure);
        return;
    }
    for (int i = 0; i < run.rows.size(); ++i) {
        turnover::TurnoverLine& l = lineAt(gridRows.at(i));
        l.settled = true;
        l.receivableId = run.rows.at(i).receivableId;
        showLine(gridRows.at(i));
    }
    if (run.failure) {
        finish();
        const turnover::GenerationRequest& f = requests.at(run.rows.size());
        Messages::tell(S("第") + QString::number(gridRows.at(run.rows.size())) + S("行（合同【") + f.contractNo + S("】") + f.row.month +
                       S("）没有生成应收账：\n") + dbFailure(*run.failure));
        return;
    }
    finish();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    Messages::tell(S("应收帐生成完毕！"));
}
