#include "common/controls.h"
#include "common/frmtoexcel.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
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
#include "common/spreadsheet.h"
#include "common/statusbar.h"
#include "common/windowhost.h"

namespace {
const QString kTick = QStringLiteral("√");
}

frmToExcel::frmToExcel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmToExcel"));
    setWindowTitle(QStringLiteral("输出到Excel表"));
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
    const char* captions[3] = {"Excel文件路径和名称", "文档标题", "工作表名称"};
    for (int i = 0; i < 3; ++i) {
        Label1[i] = new QLabel(QString::fromUtf8(captions[i]), frame);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Text1[i] = namedLineEdit(frame, QStringLiteral("Text1_%1").arg(i));
        Label1[i]->setBuddy(Text1[i]);
        form->addWidget(Label1[i], i, 0);
        form->addWidget(Text1[i], i, 1, 1, i == 0 ? 1 : 2);
    }
    browseButton = new QToolButton(frame);
    browseButton->setObjectName(QStringLiteral("Command1"));
    browseButton->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    browseButton->setToolTip(QStringLiteral("选择文件"));
    form->addWidget(browseButton, 0, 2);
    Check1 = new QCheckBox(QStringLiteral("输出时启动Microsoft Excel程序"), frame);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setChecked(true);
    form->addWidget(Check1, 3, 1, 1, 2);
    form->setColumnStretch(1, 1);
    connect(browseButton, &QToolButton::clicked, this, [this] { browseClicked(); });

    Grid1 = new ::Grid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setRows(2);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(0);
    Grid1->setCols(6);
    Grid1->setMinimumHeight(90);
    connect(Grid1, &::Grid::cellClickedAt, this, [this](int, int) { tickCurrentColumn(); });
    connect(Grid1, &::Grid::cellDoubleClickedAt, this, [this](int, int) {
        if (Grid1->Col() >= 0) Grid1->setTextMatrix(1, Grid1->Col(), QString());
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
    body->addWidget(Grid1, 1);
    lay->addLayout(body, 1);
    lay->addWidget(hintBar);
    resize(640, 330);
    setFixedSize(size());
}

frmToExcel* frmToExcel::shared()
{
    static QPointer<frmToExcel> one;
    if (!one) one = new frmToExcel;
    return one;
}

void frmToExcel::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!m_centred) {
        m_centred = true;
        CenterChildForm(this);
    }
}

void frmToExcel::tickCurrentColumn()
{
    const int c = Grid1->Col();
    if (c < 0 || Grid1->Rows() < 2) return;
    Grid1->setTextMatrix(1, c, kTick);
    Grid1->setCellAlignment(1, c, ::Grid::AlignCenter);
}

void frmToExcel::Config(::Grid* grid, const QString& sheetName, const QString& title)
{
    Grid = grid;
    if (!grid) return;
    const int cols = grid->Cols();
    Grid1->setCols(cols);
    for (int c = 0; c < cols; ++c) {
        Grid1->setTextMatrix(0, c, grid->TextMatrix(0, c));
        Grid1->setFixedAlignment(c, grid->FixedAlignment(c));
        Grid1->setColWidth(c, grid->ColWidth(c));
        Grid1->setTextMatrix(1, c, kTick);
    }
    if (grid->FixedRows() == 2) {
        for (int c = 0; c < cols; ++c) {
            const QString second = grid->TextMatrix(1, c);
            if (second.trimmed() != Grid1->TextMatrix(0, c).trimmed())
                Grid1->setTextMatrix(0, c, Grid1->TextMatrix(0, c) + QLatin1Char('(') + second + QLatin1Char(')'));
        }
    }
    AutoFitGridColumns(*Grid1, *this);
    for (int c = 0; c < cols; ++c)
        if (Grid1->TextMatrix(0, c).isEmpty()) {
            Grid1->setColWidth(c, 0);
            Grid1->setTextMatrix(1, c, QString());
        }
    Text1[1]->setText(title);
    Text1[2]->setText(sheetName);
}

bool frmToExcel::buildWorksheet(const ::Grid& grid, const QString& title, const QString& sheetName, Worksheet* out)
{
    Worksheet ws;
    ws.name = sheetName;
    QList<int> columns;
    for (int c = 0; c < qMin(grid.Cols(), Grid1->Cols()); ++c)
        if (!Grid1->TextMatrix(1, c).isEmpty()) columns << c;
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
        const double w = grid.ColWidth(columns[i]) / 120.0;
        ws.setColumnWidth(i, w > 140 ? 140 : w);
    }
    // Every row as typed input, the heading rows too: a heading that reads as a
    // number (a year, a day of the month) arrives as a number.
    for (int r = 0; r < n; ++r)
        for (int i = 0; i < k; ++i) ws.setValue(r + 3, i, grid.TextMatrix(r, columns[i]));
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
        const int r4 = 3, r5 = 4;
        auto overlaps = [&ws](const QRect& m) {
            for (const QRect& o : ws.merges())
                if (o.intersects(m)) return true;
            return false;
        };
        auto vertical = [&](int x) {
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
            for (int d = c + 1; d < k && ws.text(r4, d) == ws.text(r4, c); ++d) e = d;
            if (e > c) {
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
    m_error.clear();
    QString path = Text1[0]->text().trimmed();
    if (path.isEmpty()) {
        Messages::show(QStringLiteral("请确定输出的文件名"), Messages::programName(), MsgIcon::None, MsgButtons::Ok);
        return false;
    }
    if (!grid) {
        m_error = QStringLiteral("没有要输出的表格");
        return false;
    }
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".xlsx");
        Text1[0]->setText(path);
    }
    Worksheet ws;
    if (!buildWorksheet(*grid, title, sheetName, &ws)) return false;
    if (!writeWorksheet(path, ws, &m_error)) return false;
    if (Check1->isChecked() && QGuiApplication::platformName() != QLatin1String("offscreen"))
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    return true;
}

void frmToExcel::exportClicked()
{
    if (Text1[1]->text().isEmpty() || Text1[2]->text().isEmpty()) {
        Messages::show(QStringLiteral("请输入标题内容"), Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
        return;
    }
    if (To_Execl(Grid, Text1[1]->text(), Text1[2]->text())) {
        closeScreen(this);
        return;
    }
    Messages::info(QStringLiteral("输出到Execl失败: ") + m_error);
}

void frmToExcel::browseClicked()
{
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("输出到Excel表"), QCoreApplication::applicationDirPath(),
                                     QStringLiteral("Excel 文件 (*.xlsx);;所有文件 (*.*)"), nullptr, QFileDialog::DontConfirmOverwrite);
    if (!path.isEmpty()) Text1[0]->setText(path);
}
