/*
 * Writes chosen columns of a grid to a workbook file. Config or ConfigAsShown must first name the
 * source grid; they copy its headings into a small chooser grid whose second row marks the columns
 * to export. On export, buildWorksheet turns the marked columns into a Worksheet in memory and
 * writeWorksheet saves it to the path in the first field. The steps report failure by returning
 * false, with the reason in m_error for exportClicked to show.
 */
#include "common/controls.h"
#include "common/frmtoexcel.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "common/gridformat.h"
#include "common/messages.h"
#include "common/settings.h"
#include "common/spreadsheet.h"
#include "common/statusbar.h"
#include "common/windowhost.h"

namespace {
// Only the look of a mark: buildWorksheet takes any text in the chooser's second row as chosen.
const QString kTick = QStringLiteral("√");
}

frmToExcel::frmToExcel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmToExcel"));
    setWindowTitle(QStringLiteral("输出到Excel表"));
    // Closing deletes the window, so pointers to it must not be kept; shared() builds a new one
    // when needed.
    setAttribute(Qt::WA_DeleteOnClose);

    toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* exportAct = toolbar->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral(" 输  出 "));
    exportAct->setObjectName(QStringLiteral("输出"));
    QAction* closeAct = toolbar->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral(" 退  出 "));
    closeAct->setObjectName(QStringLiteral("退出"));
    connect(exportAct, &QAction::triggered, this, [this] { exportClicked(); });
    connect(closeAct, &QAction::triggered, this, [this] { closeScreen(this); });

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Picture1"));
    auto* form = new QGridLayout(frame);
    // The index is the field's meaning throughout the class: 0 path, 1 title, 2 sheet name.
    const char* captions[3] = {"Excel文件路径和名称", "文档标题", "工作表名称"};
    for (int i = 0; i < 3; ++i) {
        m_fieldCaptions[i] = new QLabel(QString::fromUtf8(captions[i]), frame);
        m_fieldCaptions[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        m_fields[i] = namedLineEdit(frame, QStringLiteral("Text1_%1").arg(i));
        m_fieldCaptions[i]->setBuddy(m_fields[i]);
        form->addWidget(m_fieldCaptions[i], i, 0);
        // The path field spans one column to leave room for the browse button in column 2.
        form->addWidget(m_fields[i], i, 1, 1, i == 0 ? 1 : 2);
    }
    browseButton = new QToolButton(frame);
    browseButton->setObjectName(QStringLiteral("Command1"));
    browseButton->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    browseButton->setToolTip(QStringLiteral("选择文件"));
    form->addWidget(browseButton, 0, 2);
    m_startSpreadsheet = new QCheckBox(QStringLiteral("输出时启动Microsoft Excel程序"), frame);
    m_startSpreadsheet->setObjectName(QStringLiteral("Check1"));
    m_startSpreadsheet->setChecked(true);
    form->addWidget(m_startSpreadsheet, 3, 1, 1, 2);
    form->setColumnStretch(1, 1);
    connect(browseButton, &QToolButton::clicked, this, [this] { browseClicked(); });

    m_columnChooser = new ::Grid(this);
    m_columnChooser->setObjectName(QStringLiteral("Grid1"));
    m_columnChooser->setRows(2);
    m_columnChooser->setFixedRows(1);
    m_columnChooser->setFixedCols(0);
    m_columnChooser->setCols(6);
    m_columnChooser->setMinimumHeight(90);
    // A click sets the mark and never toggles it, so only a double-click clears one. Both act on
    // the chooser's current column, whichever row was hit.
    connect(m_columnChooser, &::Grid::cellClickedAt, this, [this](int, int) { tickCurrentColumn(); });
    connect(m_columnChooser, &::Grid::cellDoubleClickedAt, this, [this](int, int) {
        if (m_columnChooser->Col() >= 0) m_columnChooser->setTextMatrix(1, m_columnChooser->Col(), QString());
    });

    hintBar = newStatusBar(this);
    hintBar->showMessage(QStringLiteral("提示: 打“√”表示要输出的列，双击可取消选择。"));

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(4);
    lay->addWidget(toolbar);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 0, 8, 0);
    body->addWidget(frame);
    body->addWidget(m_columnChooser, 1);
    lay->addLayout(body, 1);
    lay->addWidget(hintBar);
    resize(640, 330);
    setFixedSize(size());
}

frmToExcel* frmToExcel::shared()
{
    // QPointer turns null when the window is deleted, so the next call creates a fresh one instead
    // of returning a dangling pointer.
    static QPointer<frmToExcel> one;
    if (!one) one = new frmToExcel;
    return one;
}

void frmToExcel::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Centred at the first showing only; later ones keep the place the user moved it to.
    if (!m_centred) {
        m_centred = true;
        CenterChildForm(this);
    }
}

void frmToExcel::tickCurrentColumn()
{
    const int c = m_columnChooser->Col();
    if (c < 0 || m_columnChooser->Rows() < 2) return;
    m_columnChooser->setTextMatrix(1, c, kTick);
    m_columnChooser->setCellAlignment(1, c, ::Grid::AlignCenter);
}

// Column c of the chooser stands for column c of the source, and buildWorksheet relies on that.
// All columns start marked, those of width 0 included. A null grid leaves the chooser with no
// columns.
void frmToExcel::copyColumns(const ::Grid* grid)
{
    const int cols = grid ? grid->Cols() : 0;
    m_columnChooser->setCols(cols);
    for (int c = 0; c < cols; ++c) {
        m_columnChooser->setTextMatrix(0, c, grid->TextMatrix(0, c));
        m_columnChooser->setFixedAlignment(c, grid->FixedAlignment(c));
        m_columnChooser->setColWidth(c, grid->ColWidth(c));
        m_columnChooser->setTextMatrix(1, c, kTick);
    }
}

// Keeps the source's widths and first heading row untouched, where Config joins two heading rows,
// refits the widths and drops columns without a heading. The names come in the opposite order to
// setNames, and as both are strings the compiler will not notice a swap.
void frmToExcel::ConfigAsShown(::Grid* grid, const QString& sheetName, const QString& title)
{
    copyColumns(grid);
    m_grid = grid;
    setNames(title, sheetName);
}

void frmToExcel::setNames(const QString& title, const QString& sheetName)
{
    m_fields[1]->setText(title);
    m_fields[2]->setText(sheetName);
}

void frmToExcel::setFileName(const QString& path)
{
    m_fields[0]->setText(path);
}

void frmToExcel::Config(::Grid* grid, const QString& sheetName, const QString& title)
{
    m_grid = grid;
    // A null grid is remembered, so a later export reports that there is no table, but the chooser
    // and names keep their old content.
    if (!grid) return;
    const int cols = grid->Cols();
    copyColumns(grid);
    // Two heading rows become one caption: "数量" above "箱" gives "数量(箱)", while equal texts stay
    // single.
    if (grid->FixedRows() == 2) {
        for (int c = 0; c < cols; ++c) {
            const QString second = grid->TextMatrix(1, c);
            if (second.trimmed() != m_columnChooser->TextMatrix(0, c).trimmed())
                m_columnChooser->setTextMatrix(0, c, m_columnChooser->TextMatrix(0, c) + QLatin1Char('(') + second + QLatin1Char(')'));
        }
    }
    // Fitted after the captions are joined, as they have grown, and before the loop below, which
    // sets columns to width 0 that fitting could widen again.
    AutoFitGridColumns(*m_columnChooser, *this);
    for (int c = 0; c < cols; ++c)
        if (m_columnChooser->TextMatrix(0, c).isEmpty()) {
            m_columnChooser->setColWidth(c, 0);
            m_columnChooser->setTextMatrix(1, c, QString());
        }
    m_fields[1]->setText(title);
    m_fields[2]->setText(sheetName);
}

// Sheet rows 0 to 2 hold the title, Tag and print date; grid row r lands in sheet row r + 3.
// Chosen columns are packed to the left, so sheet column i is grid column columns[i]. `out` is
// written only on success.
bool frmToExcel::buildWorksheet(const ::Grid& grid, const QString& title, const QString& sheetName, Worksheet* out)
{
    Worksheet ws;
    ws.name = sheetName;
    QList<int> columns;
    // The source may have gained or lost columns since it was configured; only indexes present in
    // both grids are read.
    for (int c = 0; c < qMin(grid.Cols(), m_columnChooser->Cols()); ++c)
        if (!m_columnChooser->TextMatrix(1, c).isEmpty()) columns << c;
    const int k = columns.size();
    if (k == 0) {
        m_error = QStringLiteral("没有选择要输出的列");
        return false;
    }
    const int n = grid.Rows();
    const QDate day = m_printDate.isValid() ? m_printDate : QDate::currentDate();
    ws.setText(0, 0, title);
    ws.setText(1, 0, Tag);
    ws.setText(2, 0, QStringLiteral("打印日期：") + day.toString(QStringLiteral("yyyy年MM月dd日")));
    for (int i = 0; i < k; ++i) {
        // A ColWidth of 2400 becomes 20; anything above 16800 is held at 140.
        const double w = grid.ColWidth(columns[i]) / 120.0;
        ws.setColumnWidth(i, w > 140 ? 140 : w);
    }
    // Every row as typed input, the heading rows too: a heading that reads as a
    // number (a year, a day of the month) arrives as a number.
    for (int r = 0; r < n; ++r)
        for (int i = 0; i < k; ++i) ws.setValue(r + 3, i, grid.TextMatrix(r, columns[i]));
    // With one column there is nothing to merge across.
    if (k > 1)
        for (int r = 0; r < 3; ++r) ws.merge(r, 0, r, k - 1);
    ws.format(0, 0, 0, k - 1, [](SheetFormat& f) {
        f.hAlign = SheetFormat::HCenter;
        f.vAlign = SheetFormat::VCenter;
        f.fontSize = 14;
    });
    ws.format(1, 0, 1, k - 1, [](SheetFormat& f) {
        f.hAlign = SheetFormat::HCenter;
        f.vAlign = SheetFormat::VCenter;
        f.fontSize = 10;
    });
    ws.format(2, 0, 2, k - 1, [](SheetFormat& f) {
        f.hAlign = SheetFormat::HRight;
        f.vAlign = SheetFormat::VCenter;
        f.fontSize = 10;
    });
    // The n grid rows fill sheet rows 3 to n + 2; with no rows that range would run backwards.
    if (n > 0) {
        ws.format(3, 0, n + 2, k - 1, [](SheetFormat& f) {
            f.border = true;
            f.fontSize = 10.5;
        });
        ws.format(3, 0, 3, k - 1, [](SheetFormat& f) {
            f.hAlign = SheetFormat::HCenter;
            f.vAlign = SheetFormat::VCenter;
        });
    }
    // Two heading rows: equal neighbours in the first merge across, and a first
    // row equal to the second merges down. A downward merge that would overlap an
    // across merge is left out (a workbook cannot hold overlapping merges).
    if (grid.FixedRows() == 2 && n >= 2) {
        // Sheet rows of the two heading rows. With "数量, 数量, 单价" above "箱, 件, 单价", columns 0 and 1
        // merge across in row 3, and column 2 merges down over rows 3 and 4.
        const int r4 = 3, r5 = 4;
        // In these rectangles x is the column and y the row, both corners included.
        auto overlaps = [&ws](const QRect& m) {
            for (const QRect& o : ws.merges())
                if (o.intersects(m)) return true;
            return false;
        };
        auto vertical = [&](int x) {
            // The overlap test comes before the lower text is cleared, so a merge left out loses
            // no heading.
            if (ws.text(r4, x) == ws.text(r5, x)) {
                const QRect m(QPoint(x, r4), QPoint(x, r5));
                if (overlaps(m)) return;
                ws.setText(r5, x, QString());
                ws.merge(r4, x, r5, x);
            }
        };
        int c = 0;
        while (c < k) {
            int e = c;
            // Extends e to the last neighbour with the same text as c. Empty headings count as
            // equal, so they merge too.
            for (int d = c + 1; d < k && ws.text(r4, d) == ws.text(r4, c); ++d) e = d;
            if (e > c) {
                // Only the first cell of the run keeps its text. This has to follow the search
                // above, which compares those texts.
                for (int d = c + 1; d <= e; ++d) ws.setText(r4, d, QString());
                ws.merge(r4, c, r4, e);
                vertical(e);
                c = e + 1;
            } else {
                vertical(c);
                c = c + 1;
            }
        }
    }
    *out = ws;
    return true;
}

bool frmToExcel::To_Execl(::Grid* grid, const QString& title, const QString& sheetName)
{
    // Drops the reason of an earlier attempt, so that it cannot be shown for this one.
    m_error.clear();
    QString path = m_fields[0]->text().trimmed();
    if (path.isEmpty()) {
        Messages::show(QStringLiteral("请确定输出的文件名"), Messages::programName(), MsgIcon::None, MsgButtons::Ok);
        return false;
    }
    if (!grid) {
        m_error = QStringLiteral("没有要输出的表格");
        return false;
    }
    // Any suffix counts: "report" becomes "report.xlsx", but "report.v2" stays. The field is
    // updated to show the name really used.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".xlsx");
        m_fields[0]->setText(path);
    }
    Worksheet ws;
    if (!buildWorksheet(*grid, title, sheetName, &ws)) return false;
    if (!writeWorksheet(path, ws, &m_error)) return false;
    // Opening the file is an extra whose result is ignored: true means the file was written. The
    // offscreen platform has no desktop to open it on.
    if (m_startSpreadsheet->isChecked() && QGuiApplication::platformName() != QLatin1String("offscreen"))
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    return true;
}

bool frmToExcel::To_Execl(const QString& title, const QString& sheetName)
{
    return To_Execl(m_grid, title, sheetName);
}

bool frmToExcel::isConfiguredFor(const ::Grid* grid) const
{
    // Compares identity, not content; a null argument matches a window that has no grid.
    return m_grid == grid;
}

void frmToExcel::exportClicked()
{
    // Checks title and sheet name only; To_Execl checks the path itself.
    if (m_fields[1]->text().isEmpty() || m_fields[2]->text().isEmpty()) {
        Messages::show(QStringLiteral("请输入标题内容"), Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
        return;
    }
    if (To_Execl(m_fields[1]->text(), m_fields[2]->text())) {
        // Nothing may use the window's members after this, since closing deletes it.
        closeScreen(this);
        return;
    }
    Messages::info(QStringLiteral("输出到Execl失败: ") + m_error);
}

void frmToExcel::browseClicked()
{
    // Starts in the program folder; a name of a file not there yet is taken, and the
    // filter shows its own words only.
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("输出到Excel表"), AppSettings::dataFolder(),
                                                      QStringLiteral("Excel Flie *.xlsx (*.xlsx);;All flie *.* (*.*)"), nullptr,
                                                      QFileDialog::DontConfirmOverwrite | QFileDialog::HideNameFilterDetails);
    // A cancelled dialog returns an empty path and leaves the earlier one in place.
    if (!path.isEmpty()) m_fields[0]->setText(path);
}
