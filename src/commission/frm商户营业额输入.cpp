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
    Command1 = namedButton(Picture4, S("保存"), QStringLiteral("Command1"));
    Command4 = namedButton(Picture4, S("删除"), QStringLiteral("Command4"));
    Command5 = namedButton(Picture4, S("生成应收账"), QStringLiteral("Command5"));
    Command3 = namedButton(Picture4, S("应收账处理"), QStringLiteral("Command3"));
    Command3->hide();
    buttonBar()->insertWidget(0, Command1);
    buttonBar()->insertWidget(1, Command4);
    buttonBar()->insertWidget(2, Command5);

    Label8 = new QLabel(S("收费时段："), Picture3);
    Label8->setObjectName(QStringLiteral("Label8"));
    static_cast<QVBoxLayout*>(Picture3->layout())->insertWidget(1, Label8);

    Text2 = new QLineEdit(MSFlexGrid1->viewport());
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->hide();
    Text2->installEventFilter(this);

    buildPeriodPanels();
    buildStandardsPanel();
    buildAuthorisationPanel();
    Picture7 = makePanel(QStringLiteral("Picture7"), QString());
    auto* progress = new QLabel(S("正在生成应收账，请稍等......"), Picture7);
    progress->setObjectName(QStringLiteral("Label5"));
    Picture7->bodyLayout()->addWidget(progress);
    Picture7->closeMark()->hide();
    Picture7->setLocked({});

    connect(List1, &QListWidget::itemClicked, this, [this] { contractClicked(); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { contractDoubleClicked(); });
    connect(MSFlexGrid1, &Grid::cellClickedAt, this, [this](int row, int col) { gridClicked(row, col); });
    connect(Command1, &QPushButton::clicked, this, [this] { saveClicked(); });
    connect(Command4, &QPushButton::clicked, this, [this] { deleteClicked(); });
    connect(Command5, &QPushButton::clicked, this, [this] { generateClicked(); });
    connect(Command3, &QPushButton::clicked, this, [this] { runGeneration(); });

    应收年月列表();
    const QString month = turnover::previousMonth(QDate::currentDate());
    Combo1->setCurrentText(month.left(4));
    Combo2->setCurrentText(month.mid(4));
    connect(Combo1, &QComboBox::activated, this, [this] { monthChanged(); });
    connect(Combo2, &QComboBox::activated, this, [this] { monthChanged(); });
    openFrame();
}

void frm商户营业额输入::buildTitleBand()
{
    auto* band = static_cast<QHBoxLayout*>(Picture1->layout());
    const char* labels[] = {"提成处理", "收费时段", "至"};
    for (int i = 0; i < 3; ++i) {
        QLineEdit* e = readOnlyBox(Picture1, QStringLiteral("Text5(%1)").arg(i));
        e->setMaximumWidth(i == 0 ? 110 : 100);
        Text5 << e;
        band->addWidget(new QLabel(S(labels[i]), Picture1));
        band->addWidget(e);
    }
    Combo1 = new QComboBox(Picture2);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo2 = new QComboBox(Picture2);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    auto* month = new QHBoxLayout;
    month->addWidget(new QLabel(S("应收年月"), Picture2));
    month->addWidget(Combo1, 1);
    month->addWidget(new QLabel(S("年"), Picture2));
    month->addWidget(Combo2);
    month->addWidget(new QLabel(S("月"), Picture2));
    static_cast<QVBoxLayout*>(Picture2->layout())->insertLayout(0, month);
}

void frm商户营业额输入::buildPeriodPanels()
{
    Picture9 = makePanel(QStringLiteral("Picture9"), S("选择收费时段"), QStringLiteral("Image3"));
    Picture9->onClose = [this] { closePeriodPanels(); };
    auto* g = new QGridLayout;
    const char* labels[] = {"收费项目", "合同名称"};
    for (int i = 0; i < 2; ++i) {
        QLineEdit* e = readOnlyBox(Picture9->body(), QStringLiteral("Text4(%1)").arg(i));
        Text4 << e;
        g->addWidget(new QLabel(S(labels[i]), Picture9->body()), i, 0);
        g->addWidget(e, i, 1);
    }
    List2 = new QListWidget(Picture9->body());
    List2->setObjectName(QStringLiteral("List2"));
    List2->setMinimumSize(210, 180);
    Picture9->bodyLayout()->addLayout(g);
    Picture9->bodyLayout()->addWidget(List2, 1);
    connect(List2, &QListWidget::itemClicked, this, [this] { periodClicked(); });

    Picture10 = makePanel(QStringLiteral("Picture10"), S("收费时段对应提成模式"));
    Picture10->closeMark()->hide();
    List3 = new QListWidget(Picture10->body());
    List3->setObjectName(QStringLiteral("List3"));
    List3->setMinimumSize(220, 90);
    Combo4 = new QComboBox(Picture10->body());
    Combo4->setObjectName(QStringLiteral("Combo4"));
    Command8 = namedButton(Picture10->body(), S("确定"), QStringLiteral("Command8"));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(S("年度提成应收年月"), Picture10->body()));
    row->addWidget(Combo4, 1);
    Picture10->bodyLayout()->addWidget(List3, 1);
    Picture10->bodyLayout()->addLayout(row);
    Picture10->bodyLayout()->addWidget(Command8, 0, Qt::AlignRight);
    connect(Command8, &QPushButton::clicked, this, [this] { confirmClicked(); });
}

void frm商户营业额输入::buildStandardsPanel()
{
    Picture6 = makePanel(QStringLiteral("Picture6"), S("收费时段对应提成标准"), QStringLiteral("Image1"));
    Picture6->onClose = [this] { closeStandards(); };
    QWidget* body = Picture6->body();
    auto* heads = new QGridLayout;
    const char* labels[] = {"合同编号", "合同名称", "收费项目", "提成算法", "收费时段"};
    for (int i = 0; i < 5; ++i) {
        QLineEdit* e = readOnlyBox(body, QStringLiteral("Text1(%1)").arg(i));
        Text1 << e;
        heads->addWidget(new QLabel(S(labels[i]), body), i / 3, (i % 3) * 2);
        heads->addWidget(e, i / 3, (i % 3) * 2 + 1);
    }
    MSFlexGrid2 = new Grid(body);
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    declareColumns(MSFlexGrid2, commission::standardPanelColumns());
    MSFlexGrid2->setFixedCols(1);
    MSFlexGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid2->setMinimumSize(720, 150);
    Command9 = namedButton(body, S("关闭"), QStringLiteral("Command9"));
    Picture6->bodyLayout()->addLayout(heads);
    Picture6->bodyLayout()->addWidget(MSFlexGrid2, 1);
    Picture6->bodyLayout()->addWidget(Command9, 0, Qt::AlignRight);
    connect(Command9, &QPushButton::clicked, this, [this] { closeStandards(); });
}

void frm商户营业额输入::buildAuthorisationPanel()
{
    Picture8 = makePanel(QStringLiteral("Picture8"), S("应收账处理授权"), QStringLiteral("Image2"));
    Picture8->setLocked({Picture2, Picture3, Picture4});
    Picture8->onClose = [this] { cancelAuthorisation(); };
    auto* g = new QGridLayout;
    const char* labels[] = {"授权人账号", "授权人密码"};
    for (int i = 0; i < 2; ++i) {
        QLineEdit* e = namedLineEdit(Picture8->body(), QStringLiteral("Text3(%1)").arg(i));
        Text3 << e;
        g->addWidget(new QLabel(S(labels[i]), Picture8->body()), i, 0);
        g->addWidget(e, i, 1);
    }
    Text3[1]->setEchoMode(QLineEdit::Password);
    Command6 = namedButton(Picture8->body(), S("确认授权"), QStringLiteral("Command6"));
    Command7 = namedButton(Picture8->body(), S("取消"), QStringLiteral("Command7"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command6);
    buttons->addWidget(Command7);
    Picture8->bodyLayout()->addLayout(g);
    Picture8->bodyLayout()->addLayout(buttons);
    connect(Command6, &QPushButton::clicked, this, [this] { authoriseClicked(); });
    connect(Command7, &QPushButton::clicked, this, [this] { cancelAuthorisation(); });
}

void frm商户营业额输入::应收年月列表()
{
    const int year = QDate::currentDate().year();
    for (int y = 2018; y <= year + 20; ++y) Combo1->addItem(QString::number(y));
    for (int m = 1; m <= 12; ++m) Combo2->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
}

QString frm商户营业额输入::所选应收年月() const
{
    return Combo1->currentText() + Combo2->currentText();
}

QString frm商户营业额输入::chosenContract() const
{
    QListWidgetItem* item = List1->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

qint64 frm商户营业额输入::chosenPeriod() const
{
    QListWidgetItem* item = List2->currentItem();
    return item ? item->data(Qt::UserRole).toLongLong() : 0;
}

QString frm商户营业额输入::chosenModeEntry() const
{
    QListWidgetItem* item = List3->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

QString frm商户营业额输入::chosenModeCode() const
{
    QListWidgetItem* item = List3->currentItem();
    return item && item->isSelected() ? item->data(Qt::UserRole).toString() : QString();
}

bool frm商户营业额输入::yearlyBasis() const
{
    return Text5[0]->text() == turnover::yearlyBasis();
}

void frm商户营业额输入::officeChosenHere(const QString& officeCode)
{
    QList<turnover::ContractChoice> contracts;
    if (!runGuarded([&] { contracts = turnover::officeContracts(Db::shared(), officeCode, 楼域范围); },
                    [](const DbError& e) { Messages::tell(e.plainLead() + S("错误代码：") + e.nativeCode() + S(" 错误描述：") + e.description()); }))
        return;
    List1->clear();
    for (const turnover::ContractChoice& c : contracts)
        (new QListWidgetItem(c.contractNo + QLatin1Char(' ') + c.tenantName, List1))->setData(Qt::UserRole, c.contractNo);
}

void frm商户营业额输入::nodeClickHides()
{
    Picture6->close();
    Picture9->close();
    Picture10->close();
    hideEditor();
    Label8->setText(S("收费时段："));
    for (QLineEdit* e : Text5) e->clear();
}

void frm商户营业额输入::emptyGrid()
{
    MSFlexGrid1->clearBody();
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
    for (int c = 0; c < turnover::ColCount; ++c) MSFlexGrid1->setTextMatrix(row, c, cells.at(c));
}

void frm商户营业额输入::monthChanged()
{
    emptyGrid();
    Label8->setText(S("收费时段："));
    Picture6->close();
    hideEditor();
}

void frm商户营业额输入::contractClicked()
{
    Picture6->close();
    Picture10->close();
    hideEditor();
    Label8->setText(S("收费时段："));
    if (officeCode().isEmpty()) {
        Messages::tell(S("请选择商场！"));
        return;
    }
    if (List1->count() == 0 || !List1->currentItem()) return;
    if (选中收费项目代号.isEmpty()) {
        Messages::tell(S("请先选择一个收费项目！"));
        return;
    }
    emptyGrid();
    Text4[0]->setText(选中收费项目代号 + QLatin1Char(' ') + 选中收费项目名称);
    Text4[1]->setText(List1->currentItem()->text());
    QList<contracts::StoredPeriod> periods;
    runGuarded([&] { periods = contracts::readPeriods(Db::shared(), chosenContract(), 选中收费项目代号); },
               [](const DbError& e) { Messages::tell(dbFailure(e)); });
    List2->clear();
    for (const contracts::FeePeriod& p : periods) {
        auto* item = new QListWidgetItem(turnover::periodChoiceText(p), List2);
        item->setData(Qt::UserRole, p.id);
        item->setData(Qt::UserRole + 1, p.annualCommission);
        item->setData(Qt::UserRole + 2, p.start);
        item->setData(Qt::UserRole + 3, p.end);
        Text5[0]->setText(p.annualCommission ? turnover::yearlyBasis() : turnover::monthlyBasis());
    }
    Text5[1]->clear();
    Text5[2]->clear();
}

void frm商户营业额输入::contractDoubleClicked()
{
    Picture9->openAt(QPoint(Picture2->width(), Picture2->y() + Picture5->y() + List1->y()));
    Picture9->raise();
}

void frm商户营业额输入::periodClicked()
{
    QListWidgetItem* item = List2->currentItem();
    if (!item) return;
    Text5[1]->setText(item->data(Qt::UserRole + 2).toDate().toString(QStringLiteral("yyyy-MM-dd")));
    Text5[2]->setText(item->data(Qt::UserRole + 3).toDate().toString(QStringLiteral("yyyy-MM-dd")));
    const bool yearly = item->data(Qt::UserRole + 1).toBool();
    Text5[0]->setText(yearly ? turnover::yearlyBasis() : turnover::monthlyBasis());
    QList<turnover::ModeChoice> modes;
    runGuarded([&] { modes = turnover::periodModes(Db::shared(), chosenContract(), 选中收费项目代号, chosenPeriod()); },
               [](const DbError& e) { Messages::tell(dbFailure(e)); });
    List3->clear();
    for (const turnover::ModeChoice& m : modes) (new QListWidgetItem(m.text(), List3))->setData(Qt::UserRole, m.code);
    if (List3->count() > 0) List3->setCurrentRow(0);
    Picture10->openAt(QPoint(Picture9->x() + Picture9->width() + 1, Picture9->y() + List2->mapTo(Picture9, QPoint(0, 0)).y()));
    Picture10->raise();
    Combo4->clear();
    Combo4->setEnabled(yearly);
    Combo4->addItems(turnover::yearlyMonths(QDate::fromString(Text5[1]->text(), QStringLiteral("yyyy-MM-dd")),
                                  QDate::fromString(Text5[2]->text(), QStringLiteral("yyyy-MM-dd"))));
    Combo4->setCurrentIndex(-1);
}

void frm商户营业额输入::confirmClicked()
{
    const bool yearly = yearlyBasis();
    if (List3->count() == 0) {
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
        if (Combo4->currentIndex() < 0) {
            Messages::tell(S("请选择年营业额提成的应收年月！"));
            Combo4->setFocus();
            return;
        }
        const QString chosen = Combo4->currentText();
        if (Combo1->findText(chosen.left(4)) < 0) {
            Messages::tell(S("年度提成应收年月【") + chosen + S("】不在应收年份列表内！"));
            return;
        }
        Combo1->setCurrentText(chosen.left(4));
        Combo2->setCurrentText(chosen.right(2));
    }
    Label8->setText(S("时段提成模式【") + chosenModeEntry() + S("】"));
    Picture3->setEnabled(false);
    emptyGrid();
    const turnover::ListRequest r{选中收费项目代号, {chosenPeriod()}, 所选应收年月(), QDate::currentDate()};
    // The period's earlier months (none in January), then the month.
    const QString before = Combo2->currentText() > QStringLiteral("01")
                               ? QDate(Combo1->currentText().toInt(), Combo2->currentText().toInt(), 1).addMonths(-1).toString(QStringLiteral("yyyyMM"))
                               : QString();
    QList<turnover::TurnoverLine> rows;
    const bool read = runGuarded([&] { rows = turnover::turnoverRows(Db::shared(), r, QString(), before, true); },
                                 [](const DbError& e) { Messages::tell(dbFailure(e)); });
    appendRows(rows);
    Picture3->setEnabled(true);
    if (read && MSFlexGrid1->Rows() > 1) {
        MSFlexGrid1->setRow(MSFlexGrid1->Rows() - 1);
        MSFlexGrid1->setCol(0);
        gridClicked(MSFlexGrid1->Rows() - 1, 0);
    }
    Picture9->close();
    Picture10->close();
}

void frm商户营业额输入::appendRows(const QList<turnover::TurnoverLine>& rows)
{
    MSFlexGrid1->setRedraw(false);
    for (const turnover::TurnoverLine& line : rows) {
        const int row = MSFlexGrid1->AddItem(turnover::cellsOf(line));
        m_lines << line;
        MSFlexGrid1->setCellForeColor(row, turnover::ColStandard, QColor(0, 0, 255));
        commission::widenColumns(MSFlexGrid1, row, turnover::kLastShownCol);
    }
    MSFlexGrid1->setRedraw(true);
}

void frm商户营业额输入::本年营业额列表()
{
    emptyGrid();
    const turnover::ListRequest r{选中收费项目代号, {chosenPeriod()}, 所选应收年月(), QDate::currentDate()};
    QList<turnover::TurnoverLine> rows;
    runGuarded([&] { rows = turnover::turnoverRows(Db::shared(), r, Combo1->currentText() + QStringLiteral("01"), 所选应收年月(), false); },
               [](const DbError& e) { Messages::tell(dbFailure(e)); });
    appendRows(rows);
}

void frm商户营业额输入::gridClicked(int row, int col)
{
    hideEditor();
    Picture6->close();
    if (MSFlexGrid1->Rows() <= 1 || row < 1 || row >= MSFlexGrid1->Rows()) return;
    if (MSFlexGrid1->TextMatrix(row, turnover::ColMonth) != 所选应收年月()) {
        Messages::tell(S("只允许编辑当前应收年月的营业额数据！\n当前应收年月是【") + Combo1->currentText() + Combo2->currentText() +
                       S("】！"));
        return;
    }
    if (m_highlighted != row) m_highlighted = commission::moveHighlight(MSFlexGrid1, m_highlighted, row, turnover::ColCount - 1);
    MSFlexGrid1->setRow(row);
    MSFlexGrid1->setCol(col);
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
    const QString text = MSFlexGrid1->TextMatrix(row, col);
    编辑行号 = row;
    编辑列号 = col;
    Text2->setText(formatted ? typedNumber(text) : text);
    Text2->setGeometry(MSFlexGrid1->visualRect(MSFlexGrid1->model()->index(row, col)));
    Text2->show();
    Text2->raise();
    Text2->setFocus();
    Text2->selectAll();
}

void frm商户营业额输入::hideEditor()
{
    m_editorBusy = true;
    Text2->hide();
    m_editorBusy = false;
}

bool frm商户营业额输入::editorEntered()
{
    const int row = 编辑行号, col = 编辑列号;
    if (row < 1 || row >= MSFlexGrid1->Rows() || row > m_lines.size()) return true;
    const QString typed = Text2->text();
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
        Text2->setFocus();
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
    if (row < 1 || row >= MSFlexGrid1->Rows() || row > m_lines.size() || Text2->text().trimmed().isEmpty()) {
        hideEditor();
        return;
    }
    if (col == turnover::ColRemark) {
        lineAt(row).remark = Text2->text();
        showLine(row);
        hideEditor();
        return;
    }
    if (col == turnover::ColAmount && !yearlyBasis()) {
        hideEditor();
        return;
    }
    const QString number = typedNumber(Text2->text());
    if (number.isEmpty()) {
        m_editorBusy = true;
        Messages::tell(S("请输入数字！"));
        Text2->clear();
        m_editorBusy = false;
        Text2->setFocus();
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
    if (watched == Text2 && !m_editorBusy) {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                editorEntered();
                return true;
            }
        } else if (e->type() == QEvent::FocusOut && Text2->isVisible()) {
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
        Text2->clear();
        hideEditor();
        lineAt(row).turnover.clear();
        showLine(row);
        return;
    case turnover::CommissionFault::OutOfRange:
        Text2->clear();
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
    commission::widenColumns(MSFlexGrid1, row, turnover::kLastShownCol);
}

void frm商户营业额输入::提成标准显示(int row)
{
    Text1[0]->setText(lineAt(row).contractNo);
    Text1[1]->setText(lineAt(row).contractName);
    Text1[2]->setText(选中收费项目名称);
    Text1[3]->clear();
    Text1[4]->clear();
    turnover::StandardsView v;
    if (!runGuarded([&] { v = turnover::standardsView(Db::shared(), chosenPeriod(), chosenModeCode()); },
                    [](const DbError& e) { Messages::tell(dbFailure(e)); }))
        return;
    MSFlexGrid2->clearBody();
    if (v.rows.isEmpty()) {
        Messages::tell(S("没有设置合同收费提成标准！"));
        return;
    }
    MSFlexGrid2->setRedraw(false);
    for (const QStringList& cells : v.rows) {
        const int r = MSFlexGrid2->AddItem(QStringList{QString::number(MSFlexGrid2->Rows())} + cells);
        commission::widenColumns(MSFlexGrid2, r, 8);
    }
    MSFlexGrid2->setRedraw(true);
    Text1[3]->setText(v.algorithm);
    Text1[4]->setText(v.period);
    Picture6->openCentred();
    Picture6->raise();
}

void frm商户营业额输入::closeStandards()
{
    Picture6->close();
    m_highlighted = -1;
}

void frm商户营业额输入::closePeriodPanels()
{
    Picture9->close();
    Picture10->close();
}

void frm商户营业额输入::saveClicked()
{
    hideEditor();
    if (MSFlexGrid1->Rows() <= 1) return;
    for (int row = 1; row < MSFlexGrid1->Rows() && row <= m_lines.size(); ++row) {
        if (Decimal::parse(lineAt(row).turnover).value_or(Decimal()) <= Decimal()) {
            Messages::tell(S("营业额数据必须大于零，请重新输入！"));
            MSFlexGrid1->setRow(row);
            MSFlexGrid1->setCol(turnover::ColTurnover);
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
    const int row = MSFlexGrid1->Row();
    if (MSFlexGrid1->Rows() <= 1 || row < 1 || row > m_lines.size()) return;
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
    return {Picture2, Picture3, Picture4};
}

void frm商户营业额输入::setPanesEnabled(bool on)
{
    for (QWidget* w : panes()) w->setEnabled(on);
}

void frm商户营业额输入::generateClicked()
{
    hideEditor();
    if (MSFlexGrid1->Rows() <= 1 || m_running) return;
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
    Text3[0]->clear();
    Text3[1]->clear();
    当前授权账号.clear();
    Picture8->openCentred();
    Picture8->raise();
    Text3[0]->setFocus();
}

void frm商户营业额输入::authoriseClicked()
{
    processors::AuthorisationCheck check;
    if (!runGuarded([&] { check = processors::checkAuthoriser(Db::shared(), Text3[0]->text(), Text3[1]->text()); },
                    [](const DbError& e) { Messages::tell(dbFailure(e)); }))
        return;
    if (!check.message.isEmpty()) {
        Messages::tell(check.message);
        Text3[check.focus]->setFocus();
        return;
    }
    Picture8->close();
    setPanesEnabled(true);
    当前授权账号 = Text3[0]->text();
    Text3[1]->clear();
    runGeneration();
}

void frm商户营业额输入::cancelAuthorisation()
{
    Picture8->close();
    setPanesEnabled(true);
    Text3[1]->clear();
    当前授权账号.clear();
}

void frm商户营业额输入::runGeneration()
{
    if (m_running) return;
    if (!Messages::ask(S("您确定要生成【") + 选中收费项目名称 + QLatin1Char(' ') + Combo1->currentText() + Combo2->currentText() +
                       S("】应收账吗？")))
        return;
    m_running = true;
    setPanesEnabled(false);
    Picture7->openCentred();
    Picture7->raise();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const auto finish = [this] {
        MSFlexGrid1->setRedraw(true);
        Picture7->close();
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
    MSFlexGrid1->setRedraw(false);
    turnover::GenerationRequest r;
    r.feeItem = 选中收费项目代号;
    r.periodId = chosenPeriod();
    r.selectedMonth = 所选应收年月();
    r.modeEntry = chosenModeEntry();
    r.yearly = yearlyBasis();
    r.authoriser = 当前授权账号;
    QList<turnover::GenerationRequest> requests;
    QList<int> gridRows; // the grid row of each request
    for (int row = 1; row < MSFlexGrid1->Rows() && row <= m_lines.size(); ++row) {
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
