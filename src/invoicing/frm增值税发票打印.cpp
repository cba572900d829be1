/*
 * Writes one VAT invoice to a file for the invoicing software and then has the printed sheet
 * located and recorded. fill() supplies the invoice before the window runs. An automatic export
 * waits for a result file that gives the sheet number, while a manual one relies on the user's
 * answers; both lead to printedClicked() and finish(). The claimed export number is the state
 * shared along this path: it is taken before the first export, kept through retries, and either
 * used up by the completion or released.
 */
#include "invoicing/frm增值税发票打印.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/session.h"
#include "invoicing/goodscodeversion.h"
#include "invoicing/invoicefiles.h"
#include "invoicing/invoicefileview.h"
#include "invoicing/invoiceitems.h"
#include "invoicing/invoicetypechoice.h"
#include "invoicing/resultwait.h"
#include "invoicing/sheetlocationpanel.h"

using namespace invoicing;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

frm增值税发票打印::frm增值税发票打印(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm增值税发票打印"));
    setWindowTitle(QStringLiteral("增值税发票打印"));
    // No close box: the window is left through its own buttons only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    m_wait = new ResultWait(this);
    connect(m_wait, &ResultWait::found, this, [this] { 解析回写文件(); });
    connect(m_wait, &ResultWait::timedOut, this, [this] { onTimedOut(); });
    buildControls();
    // These come last because buildControls() creates both parts and sets the callback that
    // reloads the books when a type is chosen.
    m_typeChoice->票据类型列表();
    m_codeVersion->showSaved();
}

frm增值税发票打印::~frm增值税发票打印()
{
    // Covers a window destroyed with its number still claimed. The empty handler drops a database
    // error, as nobody is left to act on it here.
    if (m_claim) runGuarded([&] { releaseExportClaim(Db::shared(), *m_claim); }, [](const DbError&) {});
}

void frm增值税发票打印::buildControls()
{
    auto* root = new QVBoxLayout(this);
    m_invoice = new InvoiceFileView(this);
    m_invoice->placeTitle(root);

    auto* top = new QHBoxLayout;
    m_typeChoice = new InvoiceTypeChoice(this);
    m_codeVersion = new GoodsCodeVersion(this);
    m_typeChoice->placeIn(top);
    top->addStretch(1);
    m_codeVersion->placeIn(top);
    root->addLayout(top);

    auto* middle = new QHBoxLayout;
    m_invoice->addGrids(root, middle);

    m_locator = new SheetLocationPanel(this);
    // The sheet panel asks for the type through callbacks when it needs it, so it gets the current
    // choice without knowing the class that holds it.
    m_locator->typeCode = [this] { return m_typeChoice->typeCode(); };
    m_locator->typeText = [this] { return m_typeChoice->typeText(); };
    m_typeChoice->chosen = [this] { m_locator->领用票据簿列表(); };
    middle->addWidget(m_locator, 2);
    root->addLayout(middle, 1);

    auto* bottom = new QHBoxLayout;
    m_invoice->addTotals(bottom);
    m_batchExport = namedButton(this, QStringLiteral("批量导出文件"), QStringLiteral("Command1"));
    m_manualExport = namedButton(this, QStringLiteral("手动导出文件"), QStringLiteral("Command5"));
    m_cancelPrint = namedButton(this, QStringLiteral("取消打印"), QStringLiteral("Command3"));
    bottom->addWidget(m_batchExport);
    bottom->addWidget(m_manualExport);
    bottom->addWidget(m_cancelPrint);
    root->addLayout(bottom);
    resize(960, 600);

    connect(m_batchExport, &QPushButton::clicked, this, [this] { batchExportClicked(); });
    connect(m_locator, &SheetLocationPanel::printedClicked, this, [this] { printedClicked(); });
    connect(m_cancelPrint, &QPushButton::clicked, this, [this] { cancelPrintClicked(); });
    connect(m_manualExport, &QPushButton::clicked, this, [this] { manualExportClicked(); });
    connect(m_locator, &SheetLocationPanel::exportSucceededClicked, this, [this] { exportSucceededClicked(); });
    connect(m_locator, &SheetLocationPanel::exportFailedClicked, this, [this] { exportFailedClicked(); });
}

// Qt routes both Esc and a close request through reject(). Leaving that way would bypass finish(),
// which stops the wait and releases the claimed number.
void frm增值税发票打印::reject()
{
    // Esc and the window manager's close: the window has no close box.
}

void frm增值税发票打印::fill(const collection::InvoiceFileRequest& request)
{
    m_request = request;
    // A number still claimed belongs to the previous request, so it is released before the new one
    // can claim its own.
    if (m_claim) {
        runGuarded([&] { releaseExportClaim(Db::shared(), *m_claim); });
        m_claim.reset();
    }
    if (!request.typeText.isEmpty()) m_typeChoice->setCaption(QStringLiteral("发票类型：") + request.typeText);
    m_invoice->show(request);
    m_cancelPrint->setVisible(request.cancelable);
}

// More than a check: on success m_folders is loaded and m_claim is set, and both exports rely on
// that when they dereference the claim. The manual route also empties its folder here. Folder 0
// receives the automatic file, 1 the software's answer, and 3 the manual file.
bool frm增值税发票打印::exportChecks(bool manual)
{
    if (!m_typeChoice->hasType()) {
        Messages::info(QStringLiteral("请选择票据类型"));
        return false;
    }
    const QString cfg = folderFilePath(m_request.officeName);
    if (cfg.isEmpty() || !readFolders(cfg, &m_folders)) {
        // No file name: the name as far as its first blank, as the office's file would be named.
        const QString shown =
            cfg.isEmpty() ? m_request.officeName.section(QLatin1Char(' '), 0, 0) + QStringLiteral(".Cfg") : QDir::toNativeSeparators(cfg);
        Messages::info(QStringLiteral("未找到“") + shown + QStringLiteral("”这个接口配置文件，暂时无法打印") + kCrLf +
                       QStringLiteral("按取消打印后，按[开票项目设置]按钮，点击[接口文件目录设置]进行设置"));
        return false;
    }
    if (manual) {
        // value() yields an empty string for a missing index, so a list with fewer than four
        // folders counts as not set. Past this test, m_folders[3] is within range.
        if (m_folders.value(3).isEmpty()) {
            Messages::info(QStringLiteral("您未设置手动导入目录，暂时无法进行手动导入票据信息"));
            return false;
        }
        // The manual folder is created when missing, whereas the two automatic folders must
        // already exist.
        if (!QDir().mkpath(m_folders[3])) {
            Messages::info(QStringLiteral("无法创建文件夹“") + m_folders[3] + QStringLiteral("”"));
            return false;
        }
        const QString failed = clearChannelFiles(m_folders[3]);
        if (!failed.isEmpty()) {
            Messages::info(failed);
            return false;
        }
    } else {
        for (int i : {0, 1})
            if (m_folders.value(i).isEmpty() || !QFileInfo(m_folders[i]).isDir()) {
                Messages::info(QStringLiteral("接口文件目录“") + m_folders.value(i) +
                               QStringLiteral("”不存在，请在[接口文件目录设置]中设置"));
                return false;
            }
    }
    // A number is claimed once and reused, so a retry or a change to manual export does not use up
    // another. An empty claim means that no numbering rule is set; a database failure leaves
    // earlier, through runGuarded.
    if (!m_claim) {
        std::optional<ExportClaim> claim;
        if (!runGuarded([&] { claim = claimExportNumber(Db::shared(), m_request.officeCode, Session::current().CurrentUserNo); }))
            return false;
        if (!claim) {
            Messages::info(QStringLiteral("未设置导出文件编号规则，请先设置规则。暂时无法导出文件"));
            return false;
        }
        m_claim = claim;
    }
    // Stops at the first line without a goods code, and a code of blanks counts as none. The claim
    // taken above is kept for the next attempt.
    for (const collection::InvoiceFileLine& l : m_request.lines)
        if (l.goodsCode.trimmed().isEmpty()) {
            Messages::info(QStringLiteral("未设置") + l.goodsName + QStringLiteral("项目的商品编号，暂时无法打印") + kCrLf +
                           QStringLiteral("按取消打印后，按[开票项目设置]按钮在开票项目设置中进行设置"));
            return false;
        }
    return true;
}

// Cancel is switched together with the exports, so the window cannot be cancelled while an export
// is under way.
void frm增值税发票打印::setExportButtons(bool on)
{
    m_batchExport->setEnabled(on);
    m_manualExport->setEnabled(on);
    m_cancelPrint->setEnabled(on);
}

namespace {

InvoiceFileContent contentOf(const collection::InvoiceFileRequest& r, const QString& documentNumber, const QString& version)
{
    InvoiceFileContent c;
    c.documentNumber = documentNumber;
    c.lines = r.lines;
    c.buyer = r.buyer;
    c.userName = Session::current().CurrentUserName;
    c.version = version;
    return c;
}

} // namespace

void frm增值税发票打印::batchExportClicked()
{
    if (!exportChecks(false)) return;
    setExportButtons(false);
    // The answer folder is emptied before the file is written, so that an old result is not taken
    // for the answer to this export. The file is written only if that worked; either step reports
    // failure through a non-empty message.
    QString failed = clearChannelFiles(m_folders[1]);
    QString path;
    if (failed.isEmpty()) failed = writeInvoiceFile(m_folders[0], contentOf(m_request, m_claim->documentNumber(), m_codeVersion->version()), &path);
    if (!failed.isEmpty()) {
        Messages::info(failed);
        setExportButtons(true);
        return;
    }
    m_locator->showImportFile(QStringLiteral("自动导入，导入文件：") + path, true);
    // The wait starts once the file exists. From here found leads to 解析回写文件() and timedOut to
    // onTimedOut().
    m_wait->start(m_folders[1]);
}

// No to the first question ends the window unprinted. Yes and then yes moves to manual export with
// the same number; yes and then no re-enables the buttons for another attempt.
void frm增值税发票打印::onTimedOut()
{
    const QString question =
        QStringLiteral("税控盘软件无反应，请确定开票软件是否正常") + kCrLf + kCrLf + QStringLiteral("是否要继续打印？");
    if (!Messages::askYesNo(question)) {
        finish(false);
        return;
    }
    if (Messages::askYesNo(QStringLiteral("是否要转成手动导出模式？"))) {
        // Enabled first, because manualExportClicked() returns early when its checks fail and
        // would otherwise leave the buttons off.
        setExportButtons(true);
        manualExportClicked();
        return;
    }
    setExportButtons(true);
}

// The fallback when the answer gives no sheet number. The old number is cleared so that it cannot
// pass for the one just printed.
void frm增值税发票打印::manualLocation(const QString& message)
{
    Messages::info(message);
    m_locator->clearSheetNumber();
    m_locator->setHint(QStringLiteral("请手动定位票据编号"));
    m_locator->showRaised();
}

void frm增值税发票打印::解析回写文件()
{
    // value() and the empty number let this run without loaded folders or a claim.
    const QString path = QDir(m_folders.value(1)).filePath(resultFileName(m_claim ? m_claim->documentNumber() : QString()));
    if (!QFileInfo(path).isFile()) {
        manualLocation(QStringLiteral("未找到") + QDir::toNativeSeparators(path) + QStringLiteral("文件"));
        return;
    }
    const ResultLine r = parseResultLine(firstLineOf(path));
    switch (r.kind) {
    // The number is filled in before 票据定位() is called, in place of the user typing it.
    case ResultLine::Issued:
        m_locator->setSheetNumber(r.number);
        m_locator->showRaised();
        m_locator->票据定位();
        break;
    // The claim is kept, so a new export goes out under the same document number.
    case ResultLine::Failed:
        Messages::info(QStringLiteral("批量导出失败"));
        m_batchExport->setEnabled(true);
        m_manualExport->setEnabled(true);
        break;
    // An unreadable answer does not tell whether the invoice was issued, so the user locates the
    // sheet by hand instead of being offered another export.
    case ResultLine::Unreadable:
        manualLocation(QStringLiteral("开票结果“") + QDir::toNativeSeparators(path) + QStringLiteral("”无法识别，请手动定位票据编号"));
        break;
    }
}

void frm增值税发票打印::manualExportClicked()
{
    if (!exportChecks(true)) return;
    setExportButtons(false);
    // Completion stays disabled until the user reports success, which exportSucceededClicked()
    // handles. No wait is started, as no result file is expected on this route.
    m_locator->setPrintedEnabled(false);
    QString path;
    const QString failed = writeInvoiceFile(m_folders[3], contentOf(m_request, m_claim->documentNumber(), m_codeVersion->version()), &path);
    if (!failed.isEmpty()) {
        Messages::info(failed);
        setExportButtons(true);
        return;
    }
    m_locator->showImportFile(QStringLiteral("手动导入，导入文件：") + path, false);
    m_locator->setHint(QStringLiteral("请定位票据"));
    m_locator->showExportResultButtons();
    m_locator->showRaised();
}

void frm增值税发票打印::exportSucceededClicked()
{
    m_locator->setPrintedEnabled(true);
    m_locator->setHint(QStringLiteral("请输入票据编号"));
    Messages::info(QStringLiteral("请输入票据编号"));
    // Set after the message, since the message box takes the focus while it is open.
    m_locator->focusSheetNumber();
}

void frm增值税发票打印::exportFailedClicked()
{
    if (!Messages::askYesNo(QStringLiteral("是否继续尝试打印？"))) {
        finish(false);
        return;
    }
    // Trying again hides the sheet panel and keeps the claim; declining above releases it through
    // finish().
    m_locator->hide();
    setExportButtons(true);
}

void frm增值税发票打印::cancelPrintClicked()
{
    finish(false);
}

void frm增值税发票打印::printedClicked()
{
    // Completion needs a book, a located sheet and a claim; a sheet id of 0 means none is located.
    if (!m_locator->hasBook() || m_locator->locatedSheet() == 0 || !m_claim) {
        Messages::info(QStringLiteral("请定位票据"));
        return;
    }
    PrintCompletion done;
    done.claim = *m_claim;
    done.book = m_locator->chosenBook();
    done.number = m_locator->sheetNumberText().trimmed();
    done.sheetId = m_locator->locatedSheet();
    // True for these two callers; a request from any other source leaves the sheet unstamped by
    // this flag.
    done.stampSheet = m_request.source == QStringLiteral("内换票处理") || m_request.source == QStringLiteral("票据调换");
    QString refused;
    // On a database failure the window stays open with its claim, so the user can press the button
    // again. A refusal below also keeps the claim, but has the sheet located anew.
    if (!runGuarded([&] { refused = completePrint(Db::shared(), done); })) return;
    if (!refused.isEmpty()) {
        Messages::info(refused);
        m_locator->票据定位();
        return;
    }
    // Without this the destructor would release a number that has already been used.
    m_claim.reset(); // ended by the completion
    m_result.book = done.book;
    m_result.number = done.number;
    m_result.sheetId = done.sheetId;
    finish(true);
}

// The common way out of the window. The wait is stopped first so that a late answer does not reach
// a closed window, and a number that was not used for a print is released.
void frm增值税发票打印::finish(bool printed)
{
    m_wait->stop();
    if (!printed && m_claim) {
        runGuarded([&] { releaseExportClaim(Db::shared(), *m_claim); });
        m_claim.reset();
    }
    // done() ends the dialog directly, without passing through the empty reject().
    done(printed ? QDialog::Accepted : QDialog::Rejected);
}

namespace invoicing {

// exec() blocks until finish() closes the window. Its return code is not needed: the result is
// filled only by a completed print and otherwise stays as it was constructed.
collection::InvoiceFileResult FileInvoiceWindow::print(const collection::InvoiceFileRequest& request, QWidget* parent)
{
    frm增值税发票打印 w(parent);
    w.fill(request);
    w.exec();
    return w.result();
}

} // namespace invoicing
