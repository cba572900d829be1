#include "reports/detailsummaryscreen.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QUrl>
#include <algorithm>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "common/spreadsheet.h"
#include "common/windowhost.h"
#include "reference/feeitemtree.h"
#include "reference/reference_data.h"
#include "reports/monthlypanels.h"

using namespace reports::detailsummary;

namespace {

const QColor kDsMarked(192, 192, 255);

void showDsRefusal(const QString& text)
{
    const QString title = refusalTitle(text);
    if (title.isEmpty()) Messages::info(text);
    else Messages::info(text, title);
}

} // namespace

DetailSummaryScreen::DetailSummaryScreen(Kind kind, const QString& formName, const QString& caption, QWidget* parent)
    : ReportScreen(formName, caption, parent), m_kind(kind)
{
    useUserStrip();
    addPanelToggle();
    Combo1 = addPickList(QStringLiteral("Combo1"), QStringLiteral("选择区域"), QStringLiteral("Check3"));
    Check3 = findChild<QCheckBox*>(QStringLiteral("Check3"));
    if (Check3) Check3->setText(QStringLiteral("全部"));
    // 综合月明细汇总表 ticks its offices: a ticked entry is a chosen one, and "全部" ticks
    // or clears them all.
    if (kind == Kind::Monthly) {
        Combo1->setSelectionMode(QAbstractItemView::NoSelection);
        if (Check3)
            connect(Check3, &QCheckBox::clicked, Combo1, [this](bool on) {
                for (int i = 0; i < Combo1->count(); ++i) Combo1->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
                Combo1->clearSelection();
            });
    }
    TreeView2 = addTickTree(QStringLiteral("TreeView2"), QStringLiteral("选择收费项目"));
    Check6 = tickAllBox(TreeView2);
    if (Check6) {
        Check6->setObjectName(QStringLiteral("Check6"));
        Check6->setText(QStringLiteral("全部"));
    }
    auto* monthBox = new QGroupBox(QStringLiteral("统计年月"), conditionPanel());
    monthBox->setObjectName(QStringLiteral("Picture1"));
    auto* monthLayout = new QHBoxLayout(monthBox);
    monthLayout->setContentsMargins(2, 2, 2, 2);
    DTPicker1 = new DateBox(monthBox, QStringLiteral("DTPicker1"));
    DTPicker1->setAlwaysDated(true);
    DTPicker1->setDisplayFormat(QStringLiteral("yyyyMM"));
    DTPicker1->setDate(QDate::currentDate());
    monthLayout->addWidget(DTPicker1);
    addCondition(monthBox);
    Command1 = addButton(QStringLiteral("Command1"), QStringLiteral("统计"));
    Command13 = addButton(QStringLiteral("Command13"), QStringLiteral("输出"));
    Command4 = addButton(QStringLiteral("Command4"), QStringLiteral("退出"));

    Grid* g = resultGrid();
    g->setObjectName(QStringLiteral("MSFlexGrid1"));
    titleLabel()->setObjectName(QStringLiteral("Label1"));
    // 明细汇总表 dates its title with today's date, on a line under it.
    if (kind == Kind::Detail)
        if (auto* root = qobject_cast<QBoxLayout*>(layout()))
            if (auto* row = qobject_cast<QBoxLayout*>(root->itemAt(0)->layout()))
                for (int i = 0; i < row->count(); ++i)
                    if (auto* column = qobject_cast<QBoxLayout*>(row->itemAt(i)->layout()); column && column->indexOf(titleLabel()) >= 0) {
                        auto* date = new QLabel(QDate::currentDate().toString(QStringLiteral("yyyy年MM月dd日")), this);
                        date->setObjectName(QStringLiteral("Label2"));
                        date->setAlignment(Qt::AlignCenter);
                        column->insertWidget(column->indexOf(titleLabel()) + 1, date);
                        break;
                    }
    if (kind == Kind::Monthly) {
        QFont face = titleLabel()->font();
        face.setFamily(QStringLiteral("黑体"));
        titleLabel()->setFont(face);
    }
    setColumns(summaryColumns(kind, DTPicker1->date(), screenTextTwips()));
    g->setFixedCols(2);

    // "…" on the grid's cells, so that it stays on its cell when the grid scrolls.
    Command2 = new QToolButton(g->viewport());
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("…"));
    Command2->hide();

    // The list panel, laid over the grid.
    Picture2 = new OverlayPanel(this, QStringLiteral("Picture2"), QStringLiteral("统计详细信息"));
    auto* listBar = new QHBoxLayout;
    Option5[0] = new QRadioButton(QStringLiteral("按年月排序"), Picture2->body());
    Option5[0]->setObjectName(QStringLiteral("Option5_0"));
    Option5[1] = new QRadioButton(QStringLiteral("按项目排序"), Picture2->body());
    Option5[1]->setObjectName(QStringLiteral("Option5_1"));
    Option5[1]->setChecked(true);
    Command11 = namedButton(Picture2->body(), kind == Kind::Detail ? QStringLiteral("输出EXCEL") : QStringLiteral("输出Excel"),
                            QStringLiteral("Command11"));
    Command12 = namedButton(Picture2->body(), QStringLiteral("关闭"), QStringLiteral("Command12"));
    listBar->addWidget(Option5[0]);
    listBar->addWidget(Option5[1]);
    listBar->addStretch(1);
    listBar->addWidget(Command11);
    listBar->addWidget(Command12);
    Picture2->bodyLayout()->addLayout(listBar);
    MSFlexGrid2 = new Grid(Picture2->body());
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    Picture2->bodyLayout()->addWidget(MSFlexGrid2, 1);
    {
        QList<ReportColumn> cols;
        for (const QString& h : detailHeadings()) cols << ReportColumn{h, -1, Grid::AlignLeft};
        report::declareReportColumns(MSFlexGrid2, cols);
        for (int c = 5; c <= 10; ++c) MSFlexGrid2->setColAlignment(c, Grid::AlignRight);
        MSFlexGrid2->setColAlignment(2, Grid::AlignRight);
        MSFlexGrid2->setFixedCols(1);
    }

    // The workbook panel.
    Frame3 = new OverlayPanel(this, QStringLiteral("Frame3"), QStringLiteral("输出至Excel"));
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(new QLabel(QStringLiteral("输出Excel路径文件名"), Frame3->body()));
    Text2 = namedLineEdit(Frame3->body(), QStringLiteral("Text2"));
    Text2->setMinimumWidth(280);
    pathRow->addWidget(Text2, 1);
    Command3 = namedButton(Frame3->body(), QStringLiteral("浏览"), QStringLiteral("Command3"));
    pathRow->addWidget(Command3);
    Frame3->bodyLayout()->addLayout(pathRow);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(new QLabel(QStringLiteral("用户名（标题）"), Frame3->body()));
    Text1 = namedLineEdit(Frame3->body(), QStringLiteral("Text1"));
    titleRow->addWidget(Text1, 1);
    Frame3->bodyLayout()->addLayout(titleRow);
    auto* okRow = new QHBoxLayout;
    Check1 = new QCheckBox(QStringLiteral("启动Excel"), Frame3->body());
    Check1->setObjectName(QStringLiteral("Check1"));
    okRow->addWidget(Check1);
    okRow->addStretch(1);
    Command8 = namedButton(Frame3->body(), QStringLiteral("确定"), QStringLiteral("Command8"));
    Command7 = namedButton(Frame3->body(), QStringLiteral("取消"), QStringLiteral("Command7"));
    okRow->addWidget(Command8);
    okRow->addWidget(Command7);
    Frame3->bodyLayout()->addLayout(okRow);

    loadChoices();
    conditionPanel()->installEventFilter(this);
    // 综合月明细汇总表 opens with its conditions hidden.
    if (kind == Kind::Monthly) togglePanel();

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command13, &QPushButton::clicked, this, [this] { Command13_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(Command2, &QToolButton::clicked, this, [this] { Command2_Click(); });
    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    connect(Command12, &QPushButton::clicked, this, [this] { Command12_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Frame3->close(); });
    connect(g, &Grid::cellClickedAt, this, [this](int row, int col) { MSFlexGrid1_Click(row, col); });
    connect(this, &ReportScreen::runEnded, this, [this](bool shown) { runShown(shown); });
}

std::function<void(const QString&)>& DetailSummaryScreen::workbookOpener()
{
    static std::function<void(const QString&)> f = [](const QString& path) {
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    return f;
}

void DetailSummaryScreen::loadChoices()
{
    runGuarded([this] {
        Db& db = Db::shared();
        // The offices linked to the user's department, for every user alike.
        for (const reference::OfficeChoice& o : reference::departmentLinkedOffices(db, Session::current().CurrentDeptNo))
            report::addCodedEntry(Combo1, o.text(), o.code);
        if (m_kind == Kind::Monthly)
            for (int i = 0; i < Combo1->count(); ++i) {
                QListWidgetItem* item = Combo1->item(i);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
        feeitems::TreeLook look;
        look.icons = true;
        feeitems::fillTree(TreeView2, db, feeitems::TreeLeaves::All, look);
    });
}

Conditions DetailSummaryScreen::panelConditions() const
{
    Conditions c;
    if (m_kind == Kind::Monthly) {
        for (int i = 0; i < Combo1->count(); ++i)
            if (Combo1->item(i)->checkState() == Qt::Checked) c.offices << Combo1->item(i)->data(Qt::UserRole).toString();
    } else {
        c.offices = report::selectedCodes(Combo1);
    }
    for (const QString& code : TreeView2->tickedKeys(QStringLiteral("X"))) {
        c.itemCodes << code;
        c.itemNames << TreeView2->node(QStringLiteral("X") + code)->text(0);
    }
    c.month = DTPicker1->date();
    return c;
}

bool DetailSummaryScreen::Command1_Click()
{
    if (isRunning()) return false;
    const Conditions c = panelConditions();
    if (const QString why = refusal(c); !why.isEmpty()) {
        // The header of the month is laid first; the refused run leaves it over one
        // empty row, the earlier result gone.
        setColumns(summaryColumns(m_kind, c.month, screenTextTwips()));
        resultGrid()->setFixedCols(2);
        resultGrid()->setRows(resultGrid()->Rows() + 1);
        // Without an office the run never reached the fee items: the workbook's item line
        // keeps the last run's; a refusal of the items leaves it empty.
        const QStringList names = c.offices.isEmpty() ? m_shown.itemNames : QStringList();
        m_shown = Conditions();
        m_shown.itemNames = names;
        m_markedRow = 0;
        Command2->hide();
        showDsRefusal(why);
        return false;
    }
    m_pending = c;
    Command2->hide();
    const Kind kind = m_kind;
    return runReport(QString(), summaryColumns(kind, c.month, screenTextTwips()),
                     [kind, c](Db& db, report::RunControl& run) { return summaryReport(db, kind, c, run); });
}

void DetailSummaryScreen::fillGrid(const report::Rows& rows)
{
    Grid* g = resultGrid();
    g->setRedraw(false);
    ReportScreen::fillGrid(rows);
    g->setFixedCols(2);
    g->setMergeMode(Grid::MergeRestrictColumns);
    for (int c : summaryMergedColumns(m_kind)) g->setMergeCol(c, true);
    // The totals row reads as a row of its own, not a bold copy.
    g->setRedraw(true);
    g->refreshMerges();
}

void DetailSummaryScreen::runShown(bool shown)
{
    if (!shown) return;
    m_shown = m_pending;
    m_markedRow = 0;
    Grid* g = resultGrid();
    g->clearSelection();
    g->horizontalScrollBar()->setValue(0);
    g->verticalScrollBar()->setValue(0);
    if (QLabel* panel = messagePanel()) panel->setText(completionText(rows()));
}

TextTwips DetailSummaryScreen::screenTextTwips() const
{
    return [fm = QFontMetrics(font())](const QString& text) { return fm.horizontalAdvance(text) * Grid::kTwipsPerPixel; };
}

void DetailSummaryScreen::MSFlexGrid1_Click(int row, int col)
{
    Command2->hide();
    Grid* g = resultGrid();
    const int first = g->FixedRows();
    if (!hasRun() || g->Rows() <= first || row < first || row >= g->Rows() - 1) return;
    const int last = lastFigureColumn(m_kind);
    const QColor window = palette().color(QPalette::Base);
    g->setRedraw(false);
    if (m_markedRow >= first && m_markedRow < g->Rows())
        for (int c = 2; c <= last; ++c) g->setCellBackColor(m_markedRow, c, window);
    for (int c = 2; c <= last; ++c) g->setCellBackColor(row, c, kDsMarked);
    m_markedRow = row;
    g->setRedraw(true);
    g->setRow(row);
    g->setCol(col);
    if (col < 2 || col > last) return;
    m_clickRow = row;
    m_clickCol = col;
    const QRect cell = g->visualRect(g->model()->index(row, col));
    const int w = qMax(21, Command2->sizeHint().width());
    // 明细汇总表 puts it at the cell's left edge, 综合月明细汇总表 at its right.
    const int x = m_kind == Kind::Detail ? cell.x() : cell.right() + 1 - w;
    Command2->setGeometry(x, cell.y(), w, cell.height());
    Command2->show();
    Command2->raise();
}

bool DetailSummaryScreen::Command2_Click()
{
    // One list at a time; "…" stands only on a figure of an office row of the run shown.
    if (m_listing || !hasRun() || Command2->isHidden()) return false;
    Grid* g = resultGrid();
    if (m_clickRow < g->FixedRows() || m_clickRow >= g->Rows() - 1) return false;
    // The office of the clicked row from the run's own rows (the totals row last).
    const QString office = rows().value(m_clickRow - g->FixedRows()).value(keyColumn(m_kind)).toString();
    const int column = m_clickCol;
    const ListOrder order = Option5[0]->isChecked() ? ListOrder::ByMonth : ListOrder::ByItem;
    QLabel* status = messagePanel();
    if (status) status->setText(QStringLiteral("正在从数据库获得数据,稍等..."));
    m_listing = true;
    DetailList list;
    const Kind kind = m_kind;
    const bool read = runGuarded(
        [&] {
            list = detailList(Db::shared(), m_kind, m_shown, office, column, order);
            return true;
        },
        [kind](const DbError& e) {
            if (kind == Kind::Monthly)
                Messages::show(e.text(), Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
            else
                Messages::error(e.text());
        });
    m_listing = false;
    if (!read) return false;
    if (status) status->setText(QStringLiteral("正在列表从数据库获得的数据,稍等..."));

    Grid* d = MSFlexGrid2;
    QList<int> widths;
    for (int c = 0; c < d->Cols(); ++c) widths << d->ColWidth(c);
    d->setRedraw(false);
    d->clearBody();
    d->setMergeCells(true);
    for (int r = 0; r < d->Rows() + int(list.rows.size()) + 1; ++r) d->setMergeRow(r, false);
    d->setRows(1 + int(list.rows.size()));
    const QColor stripe = m_kind == Kind::Detail ? QColor(224, 224, 224) : QColor(208, 218, 250);
    const QFontMetrics fm(d->font());
    for (int i = 0; i < list.rows.size(); ++i) {
        const int r = 1 + i;
        const QVariantList& cells = list.rows.at(i);
        for (int c = 0; c < cells.size() && c < d->Cols(); ++c) {
            const QString text = cells.at(c).toString();
            d->setTextMatrix(r, c, text);
            if (c >= 2) widths[c] = qMax(widths.at(c), fm.horizontalAdvance(text) * Grid::kTwipsPerPixel + 120);
        }
        if (list.summaryLines.contains(i)) d->setMergeRow(r, true);
        else if (r % 2 == 0)
            for (int c = 3; c < d->Cols(); ++c) d->setCellBackColor(r, c, stripe);
    }
    for (int c = 0; c < d->Cols(); ++c) d->setColWidth(c, widths.at(c));
    if (m_kind == Kind::Monthly) {
        d->setMergeCol(1, true);
        d->setMergeCol(2, true);
        // Its rows are at least 400 twips high.
        for (int r = 0; r < d->Rows(); ++r)
            if (d->RowHeight(r) < 400) d->setRowHeight(r, 400);
    }
    d->setRedraw(true);
    d->refreshMerges();
    d->horizontalScrollBar()->setValue(0);
    d->verticalScrollBar()->setValue(0);

    // Over the summary grid, as large as it is.
    const QRect over(g->mapTo(this, QPoint(0, 0)), g->size());
    Picture2->resize(over.size());
    Picture2->openAt(over.topLeft());
    Picture2->raise();
    if (status && m_kind == Kind::Detail) status->setText(QStringLiteral("数据统计完成！"));
    return true;
}

void DetailSummaryScreen::Command11_Click()
{
    const QDate month = hasRun() ? m_shown.month : DTPicker1->date();
    report::exportGridOwnList(MSFlexGrid2, QStringLiteral("明细汇总表清单"), QStringLiteral("明细汇总表清单"),
                              QStringLiteral("统计年月：") + month.toString(QStringLiteral("yyyy年MM月")), report::Showing::Modal);
}

void DetailSummaryScreen::Command12_Click()
{
    Picture2->close();
}

void DetailSummaryScreen::Command13_Click()
{
    Frame3->openCentred();
    Frame3->raise();
}

void DetailSummaryScreen::setUpWorkbookDialog(QFileDialog& dialog)
{
    monthlyform::MonthSheetPanel::setUpDialog(dialog, {QStringLiteral("Excel文件 *.XLS (*.XLS)")});
}

void DetailSummaryScreen::Command3_Click()
{
    // The program folder, no name, the one file type; an existing workbook asks nothing
    // (the export adds or replaces only the month's sheet).
    QFileDialog dialog(this);
    setUpWorkbookDialog(dialog);
    if (dialog.exec() != QDialog::Accepted) return;
    const QStringList chosen = dialog.selectedFiles();
    if (!chosen.isEmpty() && !chosen.first().isEmpty()) Text2->setText(chosen.first());
}

bool DetailSummaryScreen::Command8_Click()
{
    QString path = Text2->text().trimmed();
    if (path.isEmpty()) {
        Messages::show(QStringLiteral("请输入输出文件名"), Messages::programName(), MsgIcon::None, MsgButtons::Ok);
        return false;
    }
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".xlsx");
        Text2->setText(path);
    }
    // The month and fee items of the run shown; before any run the picker's month.
    const QDate month = hasRun() ? m_shown.month : DTPicker1->date();
    Grid* g = resultGrid();
    // The grid as it stands: the run's rows, or the one empty row a refused run leaves.
    QList<QStringList> body;
    for (int r = g->FixedRows(); r < g->Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c <= lastFigureColumn(m_kind) && c < g->Cols(); ++c) cells << g->TextMatrix(r, c);
        body << cells;
    }
    const Worksheet sheet = summaryWorksheet(m_kind, month, m_shown.itemNamesText(), body);
    QString error;
    if (!writeSummaryWorkbook(path, sheet, &error)) {
        if (m_kind == Kind::Monthly)
            Messages::show(error, Messages::programName(), MsgIcon::Critical, MsgButtons::Ok);
        else
            Messages::error(error);
        return false;
    }
    Frame3->close();
    if (Check1->isChecked()) workbookOpener()(QFileInfo(path).absoluteFilePath());
    return true;
}

bool DetailSummaryScreen::eventFilter(QObject* watched, QEvent* e)
{
    // Showing or hiding the conditions takes "…" away; hiding them closes the list.
    if (watched == conditionPanel() && (e->type() == QEvent::Hide || e->type() == QEvent::Show)) {
        if (Command2) Command2->hide();
        if (e->type() == QEvent::Hide && Picture2 && Picture2->isVisible()) Picture2->close();
    }
    return ReportScreen::eventFilter(watched, e);
}
