/*
 * Writes a receipt, or a batch of them, into a file made from a template, and later records which
 * sheets they were printed on. An export remembers its target in m_exportFile, which the open and
 * delete steps use afterwards. A single receipt is confirmed in the completion panel, whose OK
 * button writes to the database and ends the screen. In a batch that button just gives sheets to
 * receipts, and a separate button confirms them together. Both ways end in finish(), which stores
 * the hand-back and closes the dialog.
 */
#include "invoicing/frm打印文件导出.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "common/db.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/settings.h"
#include "common/text.h"
#include "invoicing/printcompletion.h"
#include "invoicing/printfilecontrols.h"

using namespace invoicing::printfile;
using namespace invoicing::printfilewindow;

frm打印文件导出::frm打印文件导出(const PrintFileRequest& request, QWidget* parent)
    : QDialog(parent)
    , m_caller(request.caller)
    , m_batch(request.batch)
    , m_typeCode(request.receiptTypeCode)
    , m_typeText(request.receiptTypeText)
    , m_bankHandBack(request.bankHandBack)
{
    setObjectName(QStringLiteral("frm打印文件导出"));
    setWindowTitle(S("打印文件导出"));
    // The window's font, in which the batch grid's pictures are drawn too.
    QFont font(S("微软雅黑"));
    font.setPointSize(9);
    setFont(font);
    // No close box: the screen ends by "取消打印" or by a completion.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(960, 640);

    auto* root = new QVBoxLayout(this);
    commands = new PrintFileCommandBar(this, m_batch);
    root->addWidget(commands);

    // The single receipt and the batch share the body; one of them is shown.
    auto* body = new QWidget(this);
    auto* bodyLayout = new QGridLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    single = new SingleReceiptPanel(body);
    bodyLayout->addWidget(single, 0, 0);
    batch = new BatchReceiptPanel(body, this, request.receipts);
    bodyLayout->addWidget(batch, 0, 0);
    root->addWidget(body, 1);
    // The hidden single panel still takes part in a batch: the export reads its kind and item, and
    // part of the settings is shown in it and read from it.
    batch->setVisible(m_batch);
    single->setVisible(!m_batch);

    settingsPanel = new PrintFileSettingsPanel(this);
    completion = new PrintCompletionPanel(this, m_batch);
    payerEditor = new BatchPayerEditor(this);
    numberEditor = new BatchNumberEditor(this, batch);

    // The lists dropped over the screen, last in the tab order.
    single->buildDropLists(this);
    // The ID-type list serves the single receipt's box or, opened from the payer
    // editor, the editor's box.
    idTypeList = dropList(this, QStringLiteral("List3"), idTypes(), nullptr);
    payerEditor->buildDropList();
    completion->buildDropList();
    numberEditor->buildDropList();
    wire();

    // Fill the single receipt's boxes with what the caller gave.
    single->showReceipt(request.single);

    loadSettings();
    if (m_batch) batch->showReceipts();
}

// Blocks until the dialog closes. The hand-back is set in finish() alone, so a cancelled screen
// returns an empty string.
QString frm打印文件导出::run(const PrintFileRequest& request, QWidget* parent)
{
    frm打印文件导出 w(request, parent);
    w.exec();
    return w.handBack();
}

void frm打印文件导出::wire()
{
    // One list serves two boxes, so the choice goes to the box noted by dropIdTypes(). With no box
    // noted it goes to the single receipt.
    connect(idTypeList, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        if (m_idTypeTarget)
            m_idTypeTarget->setText(it->text());
        else
            single->setIdType(it->text());
        idTypeList->hide();
    });
    single->dropIdTypes = [this](QLineEdit* box) { dropIdTypes(box); };
    payerEditor->dropIdTypes = [this](QLineEdit* box) { dropIdTypes(box); };
    payerEditor->hideIdTypes = [this] { idTypeList->hide(); };

    connect(commands, &PrintFileCommandBar::exportClicked, this, [this] { Command4_Click(); });
    connect(commands, &PrintFileCommandBar::openFileClicked, this, [this] { Command5_Click(); });
    connect(commands, &PrintFileCommandBar::finishClicked, this, [this] { Command1_Click(); });
    connect(commands, &PrintFileCommandBar::settingsClicked, this, [this] {
        hideLists();
        openSized(settingsPanel);
    });
    connect(commands, &PrintFileCommandBar::batchDoneClicked, this, [this] { Command13_Click(); });
    connect(commands, &PrintFileCommandBar::cancelClicked, this, &QDialog::reject);
    connect(settingsPanel, &PrintFileSettingsPanel::saveClicked, this, [this] { Command7_Click(); });
    connect(completion, &PrintCompletionPanel::confirmClicked, this, [this] { Command10_Click(); });

    // A book chosen in the completion panel is offered in the number editor too.
    completion->bookPicked = [this](const QString& book) { numberEditor->listSheets(book); };

    batch->clicked = [this] {
        idTypeList->hide();
        payerEditor->hideKindList();
        numberEditor->hideSheetList();
    };
    // The editors are opened at a point in the grid, which no longer matches their receipt once
    // the grid scrolls, so scrolling dismisses them. A plain click just closes the lists.
    batch->scrolled = [this] {
        payerEditor->dismiss();
        numberEditor->dismiss();
        idTypeList->hide();
    };
    batch->payerClicked = [this](int receipt, QPoint at) { payerEditor->open(receipt, batch->receipts().at(receipt), at); };
    batch->sheetClicked = [this](int receipt, QPoint at) { numberEditor->open(receipt, batch->receipts().at(receipt), at); };
    payerEditor->saved = [this](int receipt, const BatchPayer& payer) { batch->setPayer(receipt, payer); };
    // The check runs against the batch's receipts as they are at that moment, so sheets given out
    // since the editor was opened count too.
    numberEditor->sheetTaken = [this](int receipt, const QString& sheetId) { return sheetConflict(batch->receipts(), receipt, sheetId); };
    numberEditor->saved = [this](int receipt, const BatchSheet& sheet) { batch->setSheet(receipt, sheet, completion->chosenBook()); };
}

// The target is noted before the list drops, because the click handler reads it later.
void frm打印文件导出::dropIdTypes(QLineEdit* box)
{
    m_idTypeTarget = box;
    toggleListUnder(this, idTypeList, box);
}

void frm打印文件导出::hideLists()
{
    single->hideDropLists();
    idTypeList->hide();
}

void frm打印文件导出::mousePressEvent(QMouseEvent* e)
{
    hideLists();
    QDialog::mousePressEvent(e);
}

// A missing settings file is not an error: the panels keep what they were built with, and
// complete() decides what happens next. Complete settings enable the export, incomplete ones bring
// up the settings panel.
void frm打印文件导出::loadSettings()
{
    const QString path = AppSettings::dataFile(QString::fromUtf8(kSettingsFile));
    if (QFileInfo::exists(path)) {
        const Settings s = readSettings(path);
        settingsPanel->showSettings(s);
        single->showSettings(s);
    }
    if (settingsPanel->complete())
        commands->enableExport();
    else
        QMetaObject::invokeMethod(
            this, [this] { openSized(settingsPanel); }, Qt::QueuedConnection);
}

// The settings are spread over two panels, and each puts its own part into the same structure.
Settings frm打印文件导出::settings() const
{
    Settings s;
    settingsPanel->putSettings(s);
    single->putSettings(s);
    return s;
}

// Incomplete settings are written as well, but they do not enable the export. A failed write is
// told to the user and ends the handler there.
void frm打印文件导出::Command7_Click()
{
    QString error;
    if (!writeSettings(AppSettings::dataFile(QString::fromUtf8(kSettingsFile)), settings(), &error)) {
        Messages::tell(error);
        return;
    }
    if (settingsPanel->complete()) commands->enableExport();
}

// Checks run from the outside in: template, export folder, then the receipts themselves. The first
// failure is told and stops the export before anything is written to the target file.
void frm打印文件导出::Command4_Click()
{
    hideLists();
    settingsPanel->close();
    const QString templatePath = settingsPanel->templatePath();
    if (!QFileInfo(templatePath).isFile()) {
        Messages::tell(S("未找到 ") + templatePath + S(" 模板文件，请核对"));
        return;
    }
    const QString folder = settingsPanel->exportFolder();
    // mkpath() also succeeds when the folder already exists, so this fails just when the folder
    // cannot be made.
    if (!QDir().mkpath(folder)) {
        Messages::tell(S("无法建立导出文件保存文件夹 ") + folder);
        return;
    }
    QString refusal;
    QString name;
    SheetRows rows;
    if (m_batch) {
        refusal = batchRefusal(single->kind(), single->item(), batch->receipts());
        name = batchFileName(QDateTime::currentDateTime(), templatePath);
        rows = batchRows(single->kind(), batch->receipts());
    } else {
        const SingleReceipt r = single->receipt();
        refusal = singleRefusal(r);
        name = singleFileName(r.payer, templatePath);
        // A refusal of the receipt itself comes first; the unusable file name is reported when
        // nothing else is wrong.
        if (refusal.isEmpty() && name.isEmpty()) refusal = S("付款方名称不能作为文件名，请核对");
        rows = singleRows(r);
    }
    if (!refusal.isEmpty()) {
        Messages::tell(refusal);
        return;
    }
    const QString target = QDir(folder).filePath(name);
    // Noted before the write, so the name is also set after a failed one. deleteExportFile() copes
    // with that by testing whether the file exists.
    m_exportFile = target;
    const ::Outcome written = writePrintFile(templatePath, target, rows);
    if (!written.ok) {
        Messages::tell(written.message);
        return;
    }
    Messages::tell(S("打印文件已保存为：") + QDir::toNativeSeparators(target) + S("\r\n\r\n您可以在票据打印软件中用该文件打印票据了"));
    commands->enableExportedFile();
    // The number entry belongs to a single receipt; a batch gets its sheets from the chosen book
    // or the number editor.
    if (!m_batch) completion->showNumberEntry();
}

void frm打印文件导出::Command5_Click()
{
    if (!m_exportFile.isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(m_exportFile));
}

void frm打印文件导出::Command1_Click()
{
    completion->listBooks(m_typeCode, m_typeText);
    openSized(completion);
}

// Returns true when no export file is left: none was exported, it is already gone, or it has now
// been removed. On false the user has been told to close the file, and the callers stop so that
// the button can be pressed again.
bool frm打印文件导出::deleteExportFile()
{
    if (m_exportFile.isEmpty() || !QFileInfo::exists(m_exportFile)) return true;
    if (QFile::remove(m_exportFile)) return true;
    Messages::tell(S("导出的打印文件打开之中，无法删除，请先关闭") + QDir::toNativeSeparators(m_exportFile));
    return false;
}

// The hand-back is stored before accept(), because run() reads it as soon as exec() returns. The
// bank callback runs while the screen is still open, and is tested first because calling an empty
// std::function throws.
void frm打印文件导出::finish(const QString& handBack)
{
    m_handBack = handBack;
    if (m_batch && m_caller == S(kBankDebit) && m_bankHandBack) m_bankHandBack(handBack);
    Messages::tell(S("打印处理完成！"));
    accept();
}

void frm打印文件导出::Command10_Click()
{
    if (!completion->bookChosen()) {
        Messages::tell(S("请选择票据簿"));
        return;
    }
    if (!m_batch) {
        const std::optional<collection::BlankSheet> sheet = completion->chosenSheet();
        if (!sheet) {
            Messages::tell(S("请选择票据"));
            return;
        }
        // The file goes before the database is touched, so a file still open in another program
        // leaves the sheet unconfirmed.
        if (!deleteExportFile()) return;
        // The body tells a refusal itself and returns false, so that finish() is not reached and
        // the screen stays open for another choice.
        if (!runGuarded(
                [&] {
                    const QString refusal = confirmSingle(Db::shared(), sheet->id, completion->printedNumber());
                    if (!refusal.isEmpty()) {
                        Messages::tell(refusal);
                        return false;
                    }
                    return true;
                },
                [&](const DbError& e) { Messages::tell(e.text()); }))
            return;
        finish(handBackText(m_caller, false, completion->chosenBook(), sheet->number, sheet->id));
        return;
    }

    // The batch: the chosen book's free sheets in order, from the first receipt still without one.
    numberEditor->listSheets(completion->chosenBook());
    completion->close();
    // Nothing is written to the database here. With five receipts and a book of three free sheets,
    // the book runs out, the panel comes back on the next book, and the next confirmation goes on
    // from the fourth receipt.
    if (batch->giveSheets(numberEditor->sheets(), completion->chosenBook())) return;
    Messages::tell(completion->bookText() + S(" 的票据已经用完，请选择另外的票据簿"));
    openSized(completion);
    completion->chooseNextBook();
}

// Confirms the whole batch in one call. A refusal or a database error is told and leaves the
// screen open. The hand-back carries no book, number or id, since a batch has no single sheet to
// name.
void frm打印文件导出::Command13_Click()
{
    if (!runGuarded(
            [&] {
                const QString refusal = confirmBatch(Db::shared(), batch->receipts());
                if (!refusal.isEmpty()) {
                    Messages::tell(refusal);
                    return false;
                }
                return true;
            },
            [](const DbError& e) { Messages::tell(e.nativeCode() + QLatin1Char(' ') + e.text()); }))
        return;
    if (!deleteExportFile()) return;
    finish(handBackText(m_caller, true, {}, {}, 0));
}
