/*
 * Builds an overlay form that asks for a workbook path and drives the write of one summary sheet.
 * The confirm button only calls onWrite; the screen that owns the rows answers by calling write(),
 * which checks the path, builds the sheet and saves it. A failed write leaves the panel open with
 * its path, so the user can correct it and try again. A successful write closes the panel first
 * and then may pass the file to the opener.
 */
#include "reports/summaryworkbookpanel.h"

#include <QCheckBox>
#include <QDate>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "reports/monthlypanels.h"

using namespace reports::detailsummary;

SummaryWorkbookPanel::SummaryWorkbookPanel(Kind kind, QWidget* screen) : QObject(screen), m_kind(kind), m_screen(screen)
{
    m_panel = new OverlayPanel(screen, QStringLiteral("Frame3"), QStringLiteral("输出至Excel"));
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(new QLabel(QStringLiteral("输出Excel路径文件名"), m_panel->body()));
    m_workbookPath = namedLineEdit(m_panel->body(), QStringLiteral("Text2"));
    m_workbookPath->setMinimumWidth(280);
    pathRow->addWidget(m_workbookPath, 1);
    m_browseButton = namedButton(m_panel->body(), QStringLiteral("浏览"), QStringLiteral("Command3"));
    pathRow->addWidget(m_browseButton);
    m_panel->bodyLayout()->addLayout(pathRow);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(new QLabel(QStringLiteral("用户名（标题）"), m_panel->body()));
    m_sheetTitle = namedLineEdit(m_panel->body(), QStringLiteral("Text1"));
    titleRow->addWidget(m_sheetTitle, 1);
    m_panel->bodyLayout()->addLayout(titleRow);
    auto* okRow = new QHBoxLayout;
    m_openWhenWritten = new QCheckBox(QStringLiteral("启动Excel"), m_panel->body());
    m_openWhenWritten->setObjectName(QStringLiteral("Check1"));
    okRow->addWidget(m_openWhenWritten);
    okRow->addStretch(1);
    m_writeButton = namedButton(m_panel->body(), QStringLiteral("确定"), QStringLiteral("Command8"));
    m_closeButton = namedButton(m_panel->body(), QStringLiteral("取消"), QStringLiteral("Command7"));
    okRow->addWidget(m_writeButton);
    okRow->addWidget(m_closeButton);
    m_panel->bodyLayout()->addLayout(okRow);
    // Each connection names this object as its context, so Qt drops it when the object is
    // destroyed and no lambda runs on a dead pointer.
    connect(m_browseButton, &QPushButton::clicked, this, [this] { browse(); });
    connect(m_writeButton, &QPushButton::clicked, this, [this] {
        // onWrite is looked up at the click, so it can be set after construction; calling an empty
        // std::function would throw, hence the test.
        if (onWrite) onWrite();
    });
    connect(m_closeButton, &QPushButton::clicked, this, [this] { close(); });
}

// Returns a reference to one static function shared by all panels: assigning through it replaces
// the opener for the whole process. The default does nothing on the offscreen platform.
std::function<void(const QString&)>& SummaryWorkbookPanel::workbookOpener()
{
    static std::function<void(const QString&)> f = [](const QString& path) {
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    return f;
}

void SummaryWorkbookPanel::open()
{
    m_panel->openCentred();
    m_panel->raise();
}

void SummaryWorkbookPanel::close()
{
    m_panel->close();
}

void SummaryWorkbookPanel::setUpDialog(QFileDialog& dialog)
{
    reports::monthlyform::MonthSheetPanel::setUpDialog(dialog, {QStringLiteral("Excel文件 *.XLS (*.XLS)")});
}

void SummaryWorkbookPanel::browse()
{
    // The program folder, no name, the one file type; an existing workbook asks nothing
    // (the export adds or replaces only the month's sheet).
    QFileDialog dialog(m_screen);
    setUpDialog(dialog);
    // Cancelling leaves the path already typed as it was.
    if (dialog.exec() != QDialog::Accepted) return;
    const QStringList chosen = dialog.selectedFiles();
    if (!chosen.isEmpty() && !chosen.first().isEmpty()) m_workbookPath->setText(chosen.first());
}

bool SummaryWorkbookPanel::write(const QDate& month, const QString& itemNames, const QList<QStringList>& body)
{
    QString path = m_workbookPath->text().trimmed();
    if (path.isEmpty()) {
        Messages::show(QStringLiteral("请输入输出文件名"), Messages::programName(), MsgIcon::None, MsgButtons::Ok);
        return false;
    }
    // Only a name without a suffix is extended: "D:/out/sum" becomes "D:/out/sum.xlsx", while
    // "D:/out/sum.xls" stays. The field is updated too, so it shows the name really used, even if
    // the write then fails.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".xlsx");
        m_workbookPath->setText(path);
    }
    const Worksheet sheet = summaryWorksheet(m_kind, month, itemNames, body);
    QString error;
    if (!writeSummaryWorkbook(path, sheet, &error)) {
        if (m_kind == Kind::Monthly)
            Messages::show(error, Messages::programName(), MsgIcon::Critical, MsgButtons::Ok);
        else
            Messages::error(error);
        return false;
    }
    m_panel->close();
    // The path is made absolute because a relative one would not give a file URL that locates the
    // workbook.
    if (m_openWhenWritten->isChecked()) workbookOpener()(QFileInfo(path).absoluteFilePath());
    return true;
}
