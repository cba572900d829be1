#include "energy/frm抄表数据差异率设置.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/spreadsheet.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "energy/differencerates.h"
#include "energy/frm抄表数据差异率设置_columns.h"
#include "energy/meterkinds.h"
#include "energy/screenkit.h"

namespace {

using namespace energy;

void reportRateFailure(const DbError& e)
{
    if (e.isRefusal())
        Messages::tell(e.text(), MsgIcon::Information);
    else
        Messages::tell(e.plainLead() + S("错误码: ") + e.nativeCode() + S(" 错误描述: ") + e.description(), MsgIcon::Information);
}

void tellRate(const QString& text)
{
    Messages::tell(text, MsgIcon::Information);
}

} // namespace

frm抄表数据差异率设置* frm抄表数据差异率设置::shared()
{
    static QPointer<frm抄表数据差异率设置> one;
    if (!one) {
        one = new frm抄表数据差异率设置;
        one->setAttribute(Qt::WA_DeleteOnClose);
    }
    return one;
}

frm抄表数据差异率设置::frm抄表数据差异率设置(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frm抄表数据差异率设置"));
    setWindowTitle(S("能耗比较差异率设置"));
    centreWhenFirstShown(this);
    QFont f(S("微软雅黑"));
    f.setPointSizeF(9);
    setFont(f);
    auto* outer = new QVBoxLayout(this);
    Label1[0] = new QLabel(S("管理处能耗差异率设置"), this);
    QFont heading = f;
    heading.setPointSizeF(10.5);
    heading.setBold(true);
    Label1[0]->setFont(heading);
    outer->addWidget(Label1[0]);
    auto* top = new QHBoxLayout;
    Label1[1] = new QLabel(S("表具种类"), this);
    top->addWidget(Label1[1]);
    Combo1 = namedComboBox(this, S("Combo1"));
    Combo1->setMinimumWidth(120);
    top->addWidget(Combo1);
    Command1 = namedButton(this, S("刷新"), S("Command1"));
    top->addWidget(Command1);
    Check1 = new QCheckBox(S("复制数据"), this);
    Check1->setObjectName(S("Check1"));
    top->addWidget(Check1);
    top->addStretch(1);
    outer->addLayout(top);
    for (int i = 0; i < 2; ++i) Label1[i]->setObjectName(S("Label1_%1").arg(i));

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(S("MSFlexGrid1"));
    const QFontMetrics fm(f);
    auto padded = [&](const char* text, int blanks) {
        return fm.horizontalAdvance(S(text) + QString(blanks, QLatin1Char(' '))) * Grid::kTwipsPerPixel;
    };
    declareColumns(MSFlexGrid1, {{S("序"), padded("序", 5), Grid::AlignCenter},
                                 {S("管理处"), padded("管理处", 105), Grid::AlignLeft},
                                 {S("表具种类"), padded("表具种类", 4), Grid::AlignLeft},
                                 {S("能耗差异率%"), padded("能耗差异率%", 2), Grid::AlignRight},
                                 {S("操作"), padded("操作", 3), Grid::AlignCenter},
                                 {QString(), 0, Grid::AlignLeft}});
    for (int c = 0; c < rategrid::Count; ++c) MSFlexGrid1->setFixedAlignment(c, Grid::AlignCenter);
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    outer->addWidget(MSFlexGrid1, 1);
    txtGRD = new QLineEdit(MSFlexGrid1->viewport());
    txtGRD->setObjectName(S("txtGRD"));
    txtGRD->setAlignment(Qt::AlignRight);
    txtGRD->hide();
    txtGRD->installEventFilter(this);

    Picture1 = new QWidget(this);
    Picture1->setObjectName(S("Picture1"));
    auto* bottom = new QHBoxLayout(Picture1);
    bottom->setContentsMargins(0, 0, 0, 0);
    Label2 = new QLabel(S("提示 : 能耗差异率数值为百分比值"), Picture1);
    Label2->setObjectName(S("Label2"));
    bottom->addWidget(Label2);
    ProgressBar1 = new QProgressBar(Picture1);
    ProgressBar1->setObjectName(S("ProgressBar1"));
    ProgressBar1->hide();
    bottom->addWidget(ProgressBar1, 1);
    bottom->addStretch(1);
    Command2 = namedButton(Picture1, S("全部保存"), S("Command2"));
    Command4 = namedButton(Picture1, S("导出Excel"), S("Command4"));
    Command3 = namedButton(Picture1, S("关闭"), S("Command3"));
    for (QPushButton* b : {Command2, Command4, Command3}) bottom->addWidget(b);
    outer->addWidget(Picture1);

    StatusBar1 = newStatusBar(this);
    const Session& s = Session::current();
    addStatusPanels(StatusBar1, {S("操作员"), s.CurrentUserName, S("部门"), s.CurrentDeptName, QDate::currentDate().toString(S("yyyy-MM-dd"))}, 4);
    outer->addWidget(StatusBar1);
    resize(std::max(600, MSFlexGrid1->horizontalHeader()->length() / Grid::kTwipsPerPixel + 60), 480);

    connect(Combo1, &QComboBox::activated, this, [this](int) { Command1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] {
        if (Combo1->currentIndex() < 0) {
            tellRate(S("请选择考核项目!"));
            return;
        }
        Command1_Click();
    });
    connect(MSFlexGrid1, &Grid::cellClickedAt, this, [this](int, int) { MSFlexGrid1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { closeScreen(this); });

    runGuarded(
        [&] {
            addMeterKinds(Combo1, Db::shared());
        },
        [](const DbError& e) { Messages::tell(e.plainLead() + S("错误号: ") + e.nativeCode() + S(" 错误描述: ") + e.description(), MsgIcon::Information); });
    Combo1->setCurrentIndex(-1);
}

QString frm抄表数据差异率设置::kind() const
{
    return Combo1->currentIndex() < 0 ? QString() : Combo1->currentText();
}

void frm抄表数据差异率设置::Command1_Click()
{
    txtGRD->hide();
    if (kind().isEmpty()) return;
    QList<RateRow> rows;
    if (!runGuarded([&] { rows = rateRows(Db::shared(), kind(), Session::current().CurrentDeptNo); }, reportRateFailure)) return;
    MSFlexGrid1->setRedraw(false);
    MSFlexGrid1->clearBody();
    MSFlexGrid1->setRows(int(rows.size()) + 1);
    m_rows = rows;
    m_rowsKind = kind();
    const QColor even(231, 252, 254);
    for (int i = 0; i < rows.size(); ++i) {
        const RateRow& r = rows.at(i);
        const int row = i + 1;
        setGridRow(MSFlexGrid1, row, r.id, {QString::number(row), r.text(), kind(), r.rate, S("保存"), r.department});
        MSFlexGrid1->setCellForeColor(row, rategrid::Save, QColor(0, 0, 255));
        if (row % 2 == 0)
            for (int c = rategrid::Office; c < rategrid::Count; ++c) MSFlexGrid1->setCellBackColor(row, c, even);
    }
    MSFlexGrid1->setRedraw(true);
}

void frm抄表数据差异率设置::MSFlexGrid1_Click()
{
    txtGRD->hide();
    const int row = MSFlexGrid1->Row();
    if (MSFlexGrid1->Rows() <= 1 || row < 1) return;
    const int col = MSFlexGrid1->Col();
    if (col == rategrid::Rate) {
        txtGRD->setText(MSFlexGrid1->TextMatrix(row, col));
        placeCellEditor(txtGRD, MSFlexGrid1, row, col);
    } else if (col == rategrid::Save) {
        if (!zeroRateRefused(row)) saveCurrentRow();
    }
}

bool frm抄表数据差异率设置::zeroRateRefused(int row)
{
    const QString refusal = rateRefusal(m_rows.value(row - 1).text(), MSFlexGrid1->TextMatrix(row, rategrid::Rate));
    if (refusal.isEmpty()) return false;
    tellRate(refusal);
    MSFlexGrid1->setRow(row);
    MSFlexGrid1->setCol(rategrid::Rate);
    MSFlexGrid1_Click();
    return true;
}

namespace {

} // namespace

RateRow frm抄表数据差异率设置::rateRowOf(int row) const
{
    RateRow r = m_rows.value(row - 1);
    r.rate = MSFlexGrid1->TextMatrix(row, rategrid::Rate);
    return r;
}

void frm抄表数据差异率设置::saveCurrentRow()
{
    const int row = MSFlexGrid1->Row();
    if (row < 1 || row > m_rows.size()) return;
    QList<qint64> ids;
    if (!runGuarded([&] { ids = saveRates(Db::shared(), kind(), {rateRowOf(row)}, Session::current().CurrentUserNo); }, reportRateFailure))
        return;
    MSFlexGrid1->setRowData(row, ids.value(0));
    m_rows[row - 1].id = ids.value(0);
    tellRate(S("【") + m_rows.at(row - 1).text() + S("】") + S("能耗差异率已保存!"));
}

void frm抄表数据差异率设置::commitRate()
{
    const int row = MSFlexGrid1->Row();
    const int col = MSFlexGrid1->Col();
    if (row < 1 || row >= MSFlexGrid1->Rows()) return;
    const QString text = rateCellText(txtGRD->text());
    MSFlexGrid1->setTextMatrix(row, col, text);
    txtGRD->hide();
    if (Check1->isChecked())
        for (int r = row + 1; r < MSFlexGrid1->Rows(); ++r) MSFlexGrid1->setTextMatrix(r, col, text);
    if (col == rategrid::Rate && row + 1 < MSFlexGrid1->Rows()) {
        MSFlexGrid1->setRow(row + 1);
        MSFlexGrid1_Click();
    }
}

bool frm抄表数据差异率设置::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != txtGRD || e->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, e);
    auto* key = static_cast<QKeyEvent*>(e);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        commitRate();
        return true;
    }
    const QString text = key->text();
    if (text.isEmpty() || key->key() == Qt::Key_Backspace || !text.at(0).isPrint()) return false; // editing and cursor keys
    if (text == S(".")) return txtGRD->text().contains(QLatin1Char('.'));
    return !(text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9'));
}

void frm抄表数据差异率设置::Command2_Click()
{
    if (kind().isEmpty()) {
        tellRate(S("请选择表具种类!"));
        return;
    }
    if (MSFlexGrid1->Rows() <= 1) return;
    for (int r = 1; r < MSFlexGrid1->Rows(); ++r)
        if (zeroRateRefused(r)) return;
    txtGRD->hide();
    QList<RateRow> rows;
    for (int r = 1; r < MSFlexGrid1->Rows() && r <= m_rows.size(); ++r) rows << rateRowOf(r);
    ProgressBar1->setRange(0, int(rows.size()));
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    QCoreApplication::processEvents();
    QList<qint64> ids;
    const bool ok = runGuarded([&] { ids = saveRates(Db::shared(), kind(), rows, Session::current().CurrentUserNo); }, reportRateFailure);
    ProgressBar1->setValue(int(rows.size()));
    ProgressBar1->hide();
    if (!ok) return;
    for (int i = 0; i < ids.size(); ++i) {
        MSFlexGrid1->setRowData(i + 1, ids.at(i));
        m_rows[i].id = ids.at(i);
    }
    tellRate(S("全部管理处的能耗差异率已保存!"));
}

void frm抄表数据差异率设置::Command4_Click()
{
    if (MSFlexGrid1->Rows() <= 1) return;
    const QString path = QFileDialog::getSaveFileName(this, S("导出Excel"), S("年度") + kind(), S("电子表(.xlsx) (*.xlsx);;电子表(.xls) (*.xls)"));
    if (path.isEmpty()) return;
    exportTo(path);
}

bool frm抄表数据差异率设置::exportTo(const QString& chosenPath)
{
    if (MSFlexGrid1->Rows() <= 1) return false;
    for (QPushButton* b : {Command2, Command3, Command4}) b->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QStringList headings;
    QList<int> widths;
    // The rows as the user sees them: number, office, kind and rate.
    const int exported = rategrid::Rate + 1;
    for (int c = 0; c < exported; ++c) {
        headings << MSFlexGrid1->TextMatrix(0, c);
        widths << MSFlexGrid1->ColWidth(c);
    }
    QList<RateRow> rows;
    ProgressBar1->setRange(0, MSFlexGrid1->Rows());
    ProgressBar1->show();
    for (int r = 1; r < MSFlexGrid1->Rows() && r <= m_rows.size(); ++r) {
        rows << rateRowOf(r);
        ProgressBar1->setValue(r);
    }
    const QString path = rateWorkbookPath(chosenPath);
    QString error;
    QFile::remove(path); // an existing file of the name is replaced
    const bool ok = writeWorksheet(path, rateWorksheet(kind(), headings, widths, m_rowsKind, rows), &error);
    ProgressBar1->hide();
    QApplication::restoreOverrideCursor();
    for (QPushButton* b : {Command2, Command3, Command4}) b->setEnabled(true);
    if (!ok) {
        Messages::tell(S("错误码: 0 错误描述: ") + error, MsgIcon::Information);
        return false;
    }
    tellRate(S("年度") + kind() + S("表导出成功 ！"));
    return true;
}
