/*
 * Edits the percentage by which an office's consumption of one meter kind may differ, and stores
 * or exports the list. Choosing a kind reads the rows into m_rows, and the grid shows item i in
 * row i + 1. Rates are typed in one floating editor laid over the clicked cell; Enter commits the
 * text to both m_rows and the grid, and the database changes only through the save cell of a row
 * or the save-all button. Both saves check the rates first and bring the user back to the first
 * refused one.
 */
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

namespace energy {

// In the order of the column enum, since the constructor picks headings by it and the export takes
// the leading ones. The last heading is empty because the department column is hidden.
QStringList rategrid::headings()
{
    return {S("序"), S("管理处"), S("表具种类"), S("能耗差异率%"), S("操作"), QString()};
}

} // namespace energy

namespace {

using namespace energy;

// A refusal already carries text meant for the user and is shown as it is; other failures get the
// lead, the native code and the description.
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
    // The window deletes itself on closing, and QPointer then turns null, so the next call builds
    // a fresh one. A plain static pointer would be left pointing at the deleted window.
    static QPointer<frm抄表数据差异率设置> one;
    if (!one) {
        one = new frm抄表数据差异率设置;
        one->setAttribute(Qt::WA_DeleteOnClose);
    }
    return one;
}

// The kind starts unchosen and the grid empty; rows are read when the user picks a kind.
frm抄表数据差异率设置::frm抄表数据差异率设置(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frm抄表数据差异率设置"));
    setWindowTitle(S("能耗比较差异率设置"));
    centreWhenFirstShown(this);
    QFont f(S("微软雅黑"));
    f.setPointSizeF(9);
    setFont(f);
    auto* outer = new QVBoxLayout(this);
    m_captions[0] = new QLabel(S("管理处能耗差异率设置"), this);
    QFont heading = f;
    heading.setPointSizeF(10.5);
    heading.setBold(true);
    m_captions[0]->setFont(heading);
    outer->addWidget(m_captions[0]);
    auto* top = new QHBoxLayout;
    m_captions[1] = new QLabel(S("表具种类"), this);
    top->addWidget(m_captions[1]);
    m_kindBox = namedComboBox(this, S("Combo1"));
    m_kindBox->setMinimumWidth(120);
    top->addWidget(m_kindBox);
    m_refreshButton = namedButton(this, S("刷新"), S("Command1"));
    top->addWidget(m_refreshButton);
    m_copyDown = new QCheckBox(S("复制数据"), this);
    m_copyDown->setObjectName(S("Check1"));
    top->addWidget(m_copyDown);
    top->addStretch(1);
    outer->addLayout(top);
    for (int i = 0; i < 2; ++i) m_captions[i]->setObjectName(S("Label1_%1").arg(i));

    m_rateGrid = new Grid(this);
    m_rateGrid->setObjectName(S("MSFlexGrid1"));
    const QFontMetrics fm(f);
    // A column's width is that of its heading plus a number of blanks in the screen's font,
    // converted from pixels to the grid's twips. The office column gets 105 blanks because it
    // holds the longest texts.
    auto padded = [&](const char* text, int blanks) {
        return fm.horizontalAdvance(S(text) + QString(blanks, QLatin1Char(' '))) * Grid::kTwipsPerPixel;
    };
    const QStringList headings = rategrid::headings();
    declareColumns(m_rateGrid, {{headings[rategrid::No], padded("序", 5), Grid::AlignCenter},
                                {headings[rategrid::Office], padded("管理处", 105), Grid::AlignLeft},
                                {headings[rategrid::Kind], padded("表具种类", 4), Grid::AlignLeft},
                                {headings[rategrid::Rate], padded("能耗差异率%", 2), Grid::AlignRight},
                                {headings[rategrid::Save], padded("操作", 3), Grid::AlignCenter},
                                {headings[rategrid::Department], 0, Grid::AlignLeft}});
    for (int c = 0; c < rategrid::Count; ++c) m_rateGrid->setFixedAlignment(c, Grid::AlignCenter);
    m_rateGrid->setFixedCols(1);
    m_rateGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    outer->addWidget(m_rateGrid, 1);
    // A child of the viewport, so it shares the coordinates of the cells it is laid over. One
    // editor serves all rows, and its key presses pass through eventFilter.
    m_rateEditor = new QLineEdit(m_rateGrid->viewport());
    m_rateEditor->setObjectName(S("txtGRD"));
    m_rateEditor->setAlignment(Qt::AlignRight);
    m_rateEditor->hide();
    m_rateEditor->installEventFilter(this);

    m_bottomStrip = new QWidget(this);
    m_bottomStrip->setObjectName(S("Picture1"));
    auto* bottom = new QHBoxLayout(m_bottomStrip);
    bottom->setContentsMargins(0, 0, 0, 0);
    m_hint = new QLabel(S("提示 : 能耗差异率数值为百分比值"), m_bottomStrip);
    m_hint->setObjectName(S("Label2"));
    bottom->addWidget(m_hint);
    m_saveProgress = new QProgressBar(m_bottomStrip);
    m_saveProgress->setObjectName(S("ProgressBar1"));
    m_saveProgress->hide();
    bottom->addWidget(m_saveProgress, 1);
    bottom->addStretch(1);
    m_saveAllButton = namedButton(m_bottomStrip, S("全部保存"), S("Command2"));
    m_exportButton = namedButton(m_bottomStrip, S("导出Excel"), S("Command4"));
    m_closeButton = namedButton(m_bottomStrip, S("关闭"), S("Command3"));
    for (QPushButton* b : {m_saveAllButton, m_exportButton, m_closeButton}) bottom->addWidget(b);
    outer->addWidget(m_bottomStrip);

    m_operatorStatus = newStatusBar(this);
    const Session& s = Session::current();
    const QList<QLabel*> panels = addStatusPanels(m_operatorStatus, {S("操作员"), s.CurrentUserName, S("部门"), s.CurrentDeptName, QString(), QString()}, 4);
    runStatusClock(panels.at(4), S("yyyy-MM-dd"), 30000);
    runStatusClock(panels.at(5), S("HH:mm"), 30000);
    outer->addWidget(m_operatorStatus);
    resize(std::max(600, m_rateGrid->horizontalHeader()->length() / Grid::kTwipsPerPixel + 60), 480);

    connect(m_kindBox, &QComboBox::activated, this, [this](int) { refreshClicked(); });
    // The button explains itself when no kind is chosen, whereas refreshClicked just returns.
    connect(m_refreshButton, &QPushButton::clicked, this, [this] {
        if (m_kindBox->currentIndex() < 0) {
            tellRate(S("请选择考核项目!"));
            return;
        }
        refreshClicked();
    });
    connect(m_rateGrid, &Grid::cellClickedAt, this, [this](int, int) { rateGridClicked(); });
    connect(m_saveAllButton, &QPushButton::clicked, this, [this] { saveAllClicked(); });
    connect(m_exportButton, &QPushButton::clicked, this, [this] { exportClicked(); });
    connect(m_closeButton, &QPushButton::clicked, this, [this] { closeScreen(this); });

    runGuarded(
        [&] {
            addMeterKinds(m_kindBox, Db::shared());
        },
        [](const DbError& e) { Messages::tell(e.plainLead() + S("错误号: ") + e.nativeCode() + S(" 错误描述: ") + e.description(), MsgIcon::Information); });
    // Setting the index in code does not raise activated, so no rows are read here.
    m_kindBox->setCurrentIndex(-1);
}

// Empty stands for no choice; refreshing and saving all rows test for it before going to the
// database.
QString frm抄表数据差异率设置::kind() const
{
    return m_kindBox->currentIndex() < 0 ? QString() : m_kindBox->currentText();
}

// Rows are read afresh, so rates typed but not saved are replaced by the stored ones. If the read
// fails, the method returns before touching the rows shown.
void frm抄表数据差异率设置::refreshClicked()
{
    m_rateEditor->hide();
    if (kind().isEmpty()) return;
    QList<RateRow> rows;
    if (!runGuarded([&] { rows = rateRows(Db::shared(), kind(), Session::current().CurrentDeptNo); }, reportRateFailure)) return;
    showRows(rows, kind());
}

// Replaces the kept rows and the grid together. The kind is kept with the rows because the export
// needs the kind they were read for.
void frm抄表数据差异率设置::showRows(const QList<RateRow>& rows, const QString& rowsKind)
{
    m_rateEditor->hide();
    m_rateGrid->setRedraw(false);
    m_rateGrid->clearBody();
    m_rateGrid->setRows(int(rows.size()) + 1);
    m_rows = rows;
    m_rowsKind = rowsKind;
    const QColor even(231, 252, 254);
    for (int i = 0; i < rows.size(); ++i) {
        const RateRow& r = rows.at(i);
        const int row = i + 1;
        // The row's ID goes in as row data, outside the visible cells. The 保存 text is an ordinary
        // cell, coloured blue as a link, and rateGridClicked treats a click on it as the save
        // command.
        setGridRow(m_rateGrid, row, r.id, {QString::number(row), r.text(), rowsKind, r.rate, S("保存"), r.department});
        m_rateGrid->setCellForeColor(row, rategrid::Save, QColor(0, 0, 255));
        if (row % 2 == 0)
            for (int c = rategrid::Office; c < rategrid::Count; ++c) m_rateGrid->setCellBackColor(row, c, even);
    }
    m_rateGrid->setRedraw(true);
}

// Called for clicks and also by commitRate and zeroRateRefused after they move the current cell.
// The editor is hidden without committing, so text not confirmed with Enter is dropped.
void frm抄表数据差异率设置::rateGridClicked()
{
    m_rateEditor->hide();
    const int row = m_rateGrid->Row();
    if (m_rateGrid->Rows() <= 1 || row < 1 || row > m_rows.size()) return;
    const int col = m_rateGrid->Col();
    if (col == rategrid::Rate) {
        m_rateEditor->setText(m_rows.at(row - 1).rate);
        placeCellEditor(m_rateEditor, m_rateGrid, row, col);
    } else if (col == rategrid::Save) {
        if (!zeroRateRefused(row)) saveCurrentRow();
    }
}

// On a refusal it moves to the rate cell and calls rateGridClicked to open the editor there. That
// method may itself be the caller, but the nested call finds the rate column and so does not come
// back here.
bool frm抄表数据差异率设置::zeroRateRefused(int row)
{
    const RateRow r = m_rows.value(row - 1);
    const QString refusal = rateRefusal(r.text(), r.rate);
    if (refusal.isEmpty()) return false;
    tellRate(refusal);
    m_rateGrid->setRow(row);
    m_rateGrid->setCol(rategrid::Rate);
    rateGridClicked();
    return true;
}

// Works on the grid's current row, so the caller must have it set, as a click on the save cell
// does. The returned ID is kept in the row data and in m_rows so that both name the stored record.
void frm抄表数据差异率设置::saveCurrentRow()
{
    const int row = m_rateGrid->Row();
    if (row < 1 || row > m_rows.size()) return;
    QList<qint64> ids;
    if (!runGuarded([&] { ids = saveRates(Db::shared(), kind(), {m_rows.at(row - 1)}, Session::current().CurrentUserNo); },
                    reportRateFailure))
        return;
    m_rateGrid->setRowData(row, ids.value(0));
    m_rows[row - 1].id = ids.value(0);
    tellRate(S("【") + m_rows.at(row - 1).text() + S("】") + S("能耗差异率已保存!"));
}

// Runs on Enter. The text is normalised once, so the cell, the kept row and a later save hold the
// same rate.
void frm抄表数据差异率设置::commitRate()
{
    const int row = m_rateGrid->Row();
    const int col = m_rateGrid->Col();
    if (row < 1 || row >= m_rateGrid->Rows() || row > m_rows.size()) return;
    // The rate as the cell shows it is the rate kept; copied down, every row below takes it.
    const QString text = rateCellText(m_rateEditor->text());
    m_rateEditor->hide();
    if (col == rategrid::Rate) {
        // With five rows and Enter pressed in row 2, copying down sets rows 2 to 5; without it
        // last equals row and the loop runs once. Rows above the current one are never changed.
        const int last = m_copyDown->isChecked() ? int(m_rows.size()) : row;
        for (int r = row; r <= last; ++r) {
            m_rows[r - 1].rate = text;
            m_rateGrid->setTextMatrix(r, col, text);
        }
    }
    // Moves the editor to the next row so rates can be typed one after another. With five rows
    // Rows() is 6, so after row 5 the test 6 < 6 fails and the editor stays closed.
    if (col == rategrid::Rate && row + 1 < m_rateGrid->Rows()) {
        m_rateGrid->setRow(row + 1);
        rateGridClicked();
    }
}

// Returning true swallows the key and false hands it to the editor. Besides editing keys only
// digits and one decimal point get through, so a minus sign or a letter cannot be typed.
bool frm抄表数据差异率设置::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != m_rateEditor || e->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, e);
    auto* key = static_cast<QKeyEvent*>(e);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        commitRate();
        return true;
    }
    const QString text = key->text();
    if (text.isEmpty() || key->key() == Qt::Key_Backspace || !text.at(0).isPrint()) return false; // editing and cursor keys
    // With "3.5" in the editor a further point is swallowed; with "35" it is accepted.
    if (text == S(".")) return m_rateEditor->text().contains(QLatin1Char('.'));
    return !(text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9'));
}

void frm抄表数据差异率设置::saveAllClicked()
{
    if (kind().isEmpty()) {
        tellRate(S("请选择表具种类!"));
        return;
    }
    if (m_rateGrid->Rows() <= 1) return;
    // The rates are checked before anything is stored, so one refused row stops the whole save,
    // with the editor open on that row.
    for (int r = 1; r < m_rateGrid->Rows(); ++r)
        if (zeroRateRefused(r)) return;
    m_rateEditor->hide();
    QList<RateRow> rows;
    for (int r = 1; r < m_rateGrid->Rows() && r <= m_rows.size(); ++r) rows << m_rows.at(r - 1);
    m_saveProgress->setRange(0, int(rows.size()));
    m_saveProgress->setValue(0);
    m_saveProgress->show();
    // The save below is a single blocking call, so pending events are handled here to let the bar
    // appear first. It then goes from 0 to full in one step.
    QCoreApplication::processEvents();
    QList<qint64> ids;
    const bool ok = runGuarded([&] { ids = saveRates(Db::shared(), kind(), rows, Session::current().CurrentUserNo); }, reportRateFailure);
    m_saveProgress->setValue(int(rows.size()));
    m_saveProgress->hide();
    if (!ok) return;
    // The IDs come back in the order of the rows handed over, so ids[i] belongs to m_rows[i] and
    // grid row i + 1. After a failed save this is skipped and the earlier IDs remain.
    for (int i = 0; i < ids.size(); ++i) {
        m_rateGrid->setRowData(i + 1, ids.at(i));
        m_rows[i].id = ids.at(i);
    }
    tellRate(S("全部管理处的能耗差异率已保存!"));
}

void frm抄表数据差异率设置::exportClicked()
{
    if (m_rateGrid->Rows() <= 1) return;
    const QString path = QFileDialog::getSaveFileName(this, S("导出Excel"), S("年度") + kind(), S("电子表(.xlsx) (*.xlsx);;电子表(.xls) (*.xls)"));
    // An empty path means the dialog was cancelled, and nothing is written.
    if (path.isEmpty()) return;
    exportTo(path);
}

// Takes the path as an argument, so it can run without the dialog, and returns whether the
// workbook was written. The buttons are disabled and the wait cursor set for the duration; both
// are undone before success or failure is told.
bool frm抄表数据差异率设置::exportTo(const QString& chosenPath)
{
    if (m_rateGrid->Rows() <= 1) return false;
    for (QPushButton* b : {m_saveAllButton, m_closeButton, m_exportButton}) b->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The rows as the user sees them: number, office, kind and rate.
    const int exported = rategrid::Rate + 1;
    const QStringList headings = rategrid::headings().mid(0, exported);
    QList<int> widths;
    // The grid's current widths are passed on, so columns the user has resized keep that width in
    // the sheet.
    for (int c = 0; c < exported; ++c) widths << m_rateGrid->ColWidth(c);
    QList<RateRow> rows;
    m_saveProgress->setRange(0, m_rateGrid->Rows());
    m_saveProgress->show();
    for (int r = 1; r < m_rateGrid->Rows() && r <= m_rows.size(); ++r) {
        rows << m_rows.at(r - 1);
        m_saveProgress->setValue(r);
    }
    // The path is settled before the removal, so the file removed is the one about to be written
    // even if its name differs from the chosen one.
    const QString path = rateWorkbookPath(chosenPath);
    QString error;
    QFile::remove(path); // an existing file of the name is replaced
    const bool ok = writeWorksheet(path, rateWorksheet(kind(), headings, widths, m_rowsKind, rows), &error);
    m_saveProgress->hide();
    QApplication::restoreOverrideCursor();
    for (QPushButton* b : {m_saveAllButton, m_closeButton, m_exportButton}) b->setEnabled(true);
    if (!ok) {
        Messages::tell(S("错误码: 0 错误描述: ") + error, MsgIcon::Information);
        return false;
    }
    tellRate(S("年度") + kind() + S("表导出成功 ！"));
    return true;
}
