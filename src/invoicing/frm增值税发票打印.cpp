#include "invoicing/frm增值税发票打印.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "collection/deskchoices.h"
#include "collection/receipttypefile.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/session.h"
#include "invoicing/frm增值税发票打印_columns.h"
#include "invoicing/invoicefiles.h"
#include "invoicing/invoiceitems.h"
#include "invoicing/resultwait.h"

using namespace invoicing;

namespace FL = invoicefilewindow::linegrid;
namespace FB = invoicefilewindow::buyergrid;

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
    票据类型列表();
    Text2->setText(readGoodsCodeVersion());
}

frm增值税发票打印::~frm增值税发票打印()
{
    if (m_claim) runGuarded([&] { releaseExportClaim(Db::shared(), *m_claim); }, [](const DbError&) {});
}

void frm增值税发票打印::buildControls()
{
    auto* root = new QVBoxLayout(this);
    Label1[9] = namedLabel(this, QString(), QStringLiteral("Label1_9"));
    QFont big = Label1[9]->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    Label1[9]->setFont(big);
    Label1[9]->setAlignment(Qt::AlignCenter);
    root->addWidget(Label1[9]);

    auto* top = new QHBoxLayout;
    Label1[0] = namedLabel(this, QStringLiteral("增票类型"), QStringLiteral("Label1_0"));
    Combo1 = namedComboBox(this, QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(220);
    Label1[10] = namedLabel(this, QStringLiteral("商品编码版本号"), QStringLiteral("Label1_10"));
    Text2 = namedLineEdit(this, QStringLiteral("Text2"));
    Text2->setMaximumWidth(90);
    Command8 = namedButton(this, QStringLiteral("保存"), QStringLiteral("Command8"));
    top->addWidget(Label1[0]);
    top->addWidget(Combo1);
    top->addStretch(1);
    top->addWidget(Label1[10]);
    top->addWidget(Text2);
    top->addWidget(Command8);
    root->addLayout(top);

    Label1[1] = namedLabel(this, QStringLiteral("发票项目明细"), QStringLiteral("Label1_1"));
    root->addWidget(Label1[1]);
    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setCols(FL::Count);
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(0);
    const QStringList heads{QStringLiteral("项目"), QStringLiteral("规格型号"), QStringLiteral("单位"),
                            QStringLiteral("数量"), QStringLiteral("单价"),     QStringLiteral("金额"),
                            QStringLiteral("税率"), QStringLiteral("税额"),     QString()};
    const int widths[] = {2200, 1800, 700, 800, 1200, 1300, 700, 1100, 0};
    for (int c = 0; c < FL::Count; ++c) {
        MSFlexGrid1->setTextMatrix(0, c, heads[c]);
        MSFlexGrid1->setFixedAlignment(c, Grid::AlignCenter);
        MSFlexGrid1->setColWidth(c, widths[c]);
        MSFlexGrid1->setColAlignment(c, c >= FL::Quantity && c <= FL::Tax ? Grid::AlignRight : Grid::AlignLeft);
    }
    root->addWidget(MSFlexGrid1, 2);

    auto* middle = new QHBoxLayout;
    MSFlexGrid2 = new Grid(this);
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->setCols(FB::Count);
    MSFlexGrid2->setRows(FB::kLastRow + 1);
    MSFlexGrid2->setFixedRows(1);
    MSFlexGrid2->setFixedCols(1);
    MSFlexGrid2->setTextMatrix(0, FB::Caption, QStringLiteral("内容名称"));
    MSFlexGrid2->setTextMatrix(0, FB::Content, QStringLiteral("内容"));
    MSFlexGrid2->setFixedAlignment(-1, Grid::AlignCenter);
    const QStringList captions{QStringLiteral("名称"), QStringLiteral("纳税人税别号"), QStringLiteral("地址、电话"),
                               QStringLiteral("开户行及账号"), QStringLiteral("备注")};
    for (int r = FB::kFirstRow; r <= FB::kLastRow; ++r) MSFlexGrid2->setTextMatrix(r, FB::Caption, captions[r - FB::kFirstRow]);
    MSFlexGrid2->setColWidth(FB::Caption, 1500);
    MSFlexGrid2->setColWidth(FB::Content, 6000);
    MSFlexGrid2->setMinimumHeight(150);
    middle->addWidget(MSFlexGrid2, 3);

    Picture1 = new QGroupBox(QStringLiteral("票据定位"), this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* p = new QGridLayout(Picture1);
    Label1[3] = namedLabel(Picture1, QStringLiteral("自动定位票据为："), QStringLiteral("Label1_3"));
    Label1[3]->setWordWrap(true);
    Label1[5] = namedLabel(Picture1, QStringLiteral("自动定位票据为："), QStringLiteral("Label1_5"));
    Label1[8] = namedLabel(Picture1, QStringLiteral("票据入库单"), QStringLiteral("Label1_8"));
    Combo2 = namedComboBox(Picture1, QStringLiteral("Combo2"));
    Label1[4] = namedLabel(Picture1, QStringLiteral("票据"), QStringLiteral("Label1_4"));
    Text1 = namedLineEdit(Picture1, QStringLiteral("Text1"));
    Text1->installEventFilter(this);
    Label1[7] = namedLabel(Picture1, QStringLiteral("如果未能自动定位您可以输入票据编号。"), QStringLiteral("Label1_7"));
    Label1[6] = namedLabel(Picture1, QStringLiteral("可能是废票处理"), QStringLiteral("Label1_6"));
    List1 = new QListWidget(Picture1);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    Command4 = namedButton(Picture1, QStringLiteral("标志为废票"), QStringLiteral("Command4"));
    Command2 = namedButton(Picture1, QStringLiteral("打印完成"), QStringLiteral("Command2"));
    Command6 = namedButton(Picture1, QStringLiteral("导出成功"), QStringLiteral("Command6"));
    Command7 = namedButton(Picture1, QStringLiteral("导出失败"), QStringLiteral("Command7"));
    p->addWidget(Label1[3], 0, 0, 1, 4);
    p->addWidget(Label1[5], 1, 0, 1, 4);
    p->addWidget(Label1[8], 2, 0);
    p->addWidget(Combo2, 2, 1);
    p->addWidget(Label1[4], 2, 2);
    p->addWidget(Text1, 2, 3);
    p->addWidget(Label1[7], 3, 0, 1, 4);
    p->addWidget(Label1[6], 4, 0, 1, 2);
    p->addWidget(List1, 5, 0, 3, 2);
    p->addWidget(Command4, 5, 2, 1, 2);
    p->addWidget(Command6, 6, 2);
    p->addWidget(Command7, 6, 3);
    p->addWidget(Command2, 7, 2, 1, 2);
    Command4->setEnabled(false);
    Command2->setEnabled(false);
    Command6->hide();
    Command7->hide();
    Picture1->hide();
    middle->addWidget(Picture1, 2);
    root->addLayout(middle, 1);

    auto* bottom = new QHBoxLayout;
    Label1[2] = namedLabel(this, QStringLiteral("合计："), QStringLiteral("Label1_2"));
    Command1 = namedButton(this, QStringLiteral("批量导出文件"), QStringLiteral("Command1"));
    Command5 = namedButton(this, QStringLiteral("手动导出文件"), QStringLiteral("Command5"));
    Command3 = namedButton(this, QStringLiteral("取消打印"), QStringLiteral("Command3"));
    bottom->addWidget(Label1[2], 1);
    bottom->addWidget(Command1);
    bottom->addWidget(Command5);
    bottom->addWidget(Command3);
    root->addLayout(bottom);
    resize(960, 600);

    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this] { Combo1_Click(); });
    connect(Combo2, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        if (!m_filling) 跳号票据列表();
    });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
}

bool frm增值税发票打印::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Text1 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            票据定位();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void frm增值税发票打印::reject()
{
    // Esc and the window manager's close: the window has no close box.
}

void frm增值税发票打印::fill(const collection::InvoiceFileRequest& request)
{
    m_request = request;
    if (m_claim) {
        runGuarded([&] { releaseExportClaim(Db::shared(), *m_claim); });
        m_claim.reset();
    }
    if (!request.typeText.isEmpty()) Label1[0]->setText(QStringLiteral("发票类型：") + request.typeText);
    if (!request.title.isEmpty()) Label1[9]->setText(request.title);
    MSFlexGrid1->setRows(request.lines.size() + 1);
    for (int i = 0; i < request.lines.size(); ++i) {
        const collection::InvoiceFileLine& l = request.lines[i];
        const QStringList cells{l.goodsName, l.model, l.unit, l.quantity, l.unitPrice, l.amount, l.rate, l.tax, l.goodsCode};
        for (int c = 0; c < FL::Count; ++c) MSFlexGrid1->setTextMatrix(i + 1, c, cells[c]);
    }
    for (int r = FB::kFirstRow; r <= FB::kLastRow; ++r) MSFlexGrid2->setTextMatrix(r, FB::Content, request.buyer.value(r - FB::kFirstRow));
    Label1[2]->setText(request.totals.isEmpty() ? QStringLiteral("合计：") : request.totals);
    Command3->setVisible(request.cancelable);
}

QString frm增值税发票打印::typeCode() const
{
    return Combo1->currentData().toString(); // the code as item data
}

QString frm增值税发票打印::chosenBook() const
{
    return Combo2->currentIndex() < 0 ? QString() : Combo2->currentData().toString();
}

void frm增值税发票打印::票据类型列表()
{
    Combo1->clear();
    runGuarded([&] {
        for (const auto& [code, name] : fileChannelTypes(Db::shared())) Combo1->addItem(code + QLatin1Char(' ') + name, code);
    });
    Combo1->setCurrentIndex(-1);
    m_defaultType = collection::defaultReceiptTypeLine();
    if (m_defaultType.isEmpty()) return;
    const int at = Combo1->findText(m_defaultType, Qt::MatchExactly);
    if (at < 0) return;
    Combo1->setCurrentIndex(at);
    领用票据簿列表();
}

void frm增值税发票打印::Combo1_Click()
{
    const QString entry = Combo1->currentText();
    if (entry.isEmpty()) return;
    if (entry != m_defaultType) {
        const QString question = QStringLiteral("您选择了") + entry +
                                 QStringLiteral("这个票据类型，为增票的票据类型，是否要保存这个选择？") + kCrLf +
                                 QStringLiteral("(保存这个选择后，以后每次进入这个窗体时就不必选择了)") + kCrLf + kCrLf +
                                 QStringLiteral("[是] 保存     [否] 不保存");
        if (Messages::askYesNo(question)) {
            const QString failed = collection::writeDefaultReceiptType(entry);
            if (failed.isEmpty())
                m_defaultType = entry;
            else
                Messages::info(QStringLiteral("无法保存默认票据类型：") + failed);
        }
    }
    领用票据簿列表();
}

void frm增值税发票打印::领用票据簿列表()
{
    m_filling = true;
    Combo2->clear();
    List1->clear();
    m_sheetId = 0;
    runGuarded([&] {
        for (const collection::ReceiptBook& b : collection::receiptBooks(Db::shared(), Session::current().CurrentDeptNo, typeCode()))
            if (Combo2->findData(b.book) < 0) Combo2->addItem(b.book, b.book);
    });
    Combo2->setCurrentIndex(-1);
    m_filling = false;
}

void frm增值税发票打印::票据定位()
{
    if (Combo2->count() == 0) {
        Messages::info(QStringLiteral("没有领用过 ") + Combo1->currentText() + QStringLiteral(" 票据"));
        return;
    }
    QStringList books;
    for (int i = 0; i < Combo2->count(); ++i) books << Combo2->itemData(i).toString();
    QStringList found;
    if (!runGuarded([&] { found = booksWithFreeSheet(Db::shared(), Text1->text(), books); })) return;
    if (found.isEmpty()) {
        Messages::info(QStringLiteral("票据定位失败，请核对票据的编号是否正确"));
        领用票据簿列表();
        return;
    }
    m_filling = true;
    Combo2->clear();
    for (const QString& book : found) Combo2->addItem(book, book);
    m_filling = false;
    Combo2->setCurrentIndex(0);
    跳号票据列表();
    Messages::info(QStringLiteral("请核对票据入库单编号"));
    Command2->setEnabled(true);
}

void frm增值税发票打印::跳号票据列表()
{
    List1->clear();
    m_sheetId = 0;
    Command4->setEnabled(false);
    if (Combo2->currentIndex() < 0) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QList<FreeSheet> sheets;
    const bool ok = runGuarded([&] { sheets = freeSheetsUpTo(Db::shared(), chosenBook(), Text1->text()); });
    QApplication::restoreOverrideCursor();
    if (!ok) return;
    // The highest free number is the printed sheet only when it is the typed one;
    // the free sheets below it are those the printer passed over.
    if (!sheets.isEmpty() && sheets.last().number == Text1->text().trimmed()) m_sheetId = sheets.takeLast().id;
    for (const FreeSheet& s : sheets) {
        auto* item = new QListWidgetItem(s.number, List1);
        item->setData(Qt::UserRole, s.id);
    }
    Command4->setEnabled(List1->count() > 0);
}

void frm增值税发票打印::Command4_Click()
{
    QList<qint64> ids;
    for (QListWidgetItem* item : List1->selectedItems()) ids << item->data(Qt::UserRole).toLongLong();
    if (ids.isEmpty()) {
        Messages::info(QStringLiteral("您没有选择任何要标志为作废的票据"));
        return;
    }
    if (!runGuarded([&] { voidSkippedSheets(Db::shared(), ids, Session::current().CurrentUserNo); })) return;
    跳号票据列表();
    Messages::info(QStringLiteral("作废处理完成"));
}

bool frm增值税发票打印::exportChecks(bool manual)
{
    if (Combo1->currentIndex() < 0) {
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
        if (m_folders.value(3).isEmpty()) {
            Messages::info(QStringLiteral("您未设置手动导入目录，暂时无法进行手动导入票据信息"));
            return false;
        }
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
    for (const collection::InvoiceFileLine& l : m_request.lines)
        if (l.goodsCode.trimmed().isEmpty()) {
            Messages::info(QStringLiteral("未设置") + l.goodsName + QStringLiteral("项目的商品编号，暂时无法打印") + kCrLf +
                           QStringLiteral("按取消打印后，按[开票项目设置]按钮在开票项目设置中进行设置"));
            return false;
        }
    return true;
}

void frm增值税发票打印::setExportButtons(bool on)
{
    Command1->setEnabled(on);
    Command5->setEnabled(on);
    Command3->setEnabled(on);
}

void frm增值税发票打印::showPanel()
{
    Picture1->show();
    Picture1->raise();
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

void frm增值税发票打印::Command1_Click()
{
    if (!exportChecks(false)) return;
    setExportButtons(false);
    QString failed = clearChannelFiles(m_folders[1]);
    QString path;
    if (failed.isEmpty()) failed = writeInvoiceFile(m_folders[0], contentOf(m_request, m_claim->documentNumber(), Text2->text()), &path);
    if (!failed.isEmpty()) {
        Messages::info(failed);
        setExportButtons(true);
        return;
    }
    Label1[3]->setText(QStringLiteral("自动导入，导入文件：") + path);
    Label1[7]->show();
    m_wait->start(m_folders[1]);
}

void frm增值税发票打印::onTimedOut()
{
    const QString question =
        QStringLiteral("税控盘软件无反应，请确定开票软件是否正常") + kCrLf + kCrLf + QStringLiteral("是否要继续打印？");
    if (!Messages::askYesNo(question)) {
        finish(false);
        return;
    }
    if (Messages::askYesNo(QStringLiteral("是否要转成手动导出模式？"))) {
        setExportButtons(true);
        Command5_Click();
        return;
    }
    setExportButtons(true);
}

void frm增值税发票打印::manualLocation(const QString& message)
{
    Messages::info(message);
    Text1->clear();
    Label1[5]->setText(QStringLiteral("请手动定位票据编号"));
    showPanel();
}

void frm增值税发票打印::解析回写文件()
{
    const QString path = QDir(m_folders.value(1)).filePath(resultFileName(m_claim ? m_claim->documentNumber() : QString()));
    if (!QFileInfo(path).isFile()) {
        manualLocation(QStringLiteral("未找到") + QDir::toNativeSeparators(path) + QStringLiteral("文件"));
        return;
    }
    const ResultLine r = parseResultLine(firstLineOf(path));
    switch (r.kind) {
    case ResultLine::Issued:
        Text1->setText(r.number);
        showPanel();
        票据定位();
        break;
    case ResultLine::Failed:
        Messages::info(QStringLiteral("批量导出失败"));
        Command1->setEnabled(true);
        Command5->setEnabled(true);
        break;
    case ResultLine::Unreadable:
        manualLocation(QStringLiteral("开票结果“") + QDir::toNativeSeparators(path) + QStringLiteral("”无法识别，请手动定位票据编号"));
        break;
    }
}

void frm增值税发票打印::Command5_Click()
{
    if (!exportChecks(true)) return;
    setExportButtons(false);
    Command2->setEnabled(false);
    QString path;
    const QString failed = writeInvoiceFile(m_folders[3], contentOf(m_request, m_claim->documentNumber(), Text2->text()), &path);
    if (!failed.isEmpty()) {
        Messages::info(failed);
        setExportButtons(true);
        return;
    }
    Label1[3]->setText(QStringLiteral("手动导入，导入文件：") + path);
    Label1[7]->hide();
    Label1[5]->setText(QStringLiteral("请定位票据"));
    Command6->show();
    Command7->show();
    showPanel();
}

void frm增值税发票打印::Command6_Click()
{
    Command2->setEnabled(true);
    Label1[5]->setText(QStringLiteral("请输入票据编号"));
    Messages::info(QStringLiteral("请输入票据编号"));
    Text1->setFocus();
}

void frm增值税发票打印::Command7_Click()
{
    if (!Messages::askYesNo(QStringLiteral("是否继续尝试打印？"))) {
        finish(false);
        return;
    }
    Picture1->hide();
    setExportButtons(true);
}

void frm增值税发票打印::Command8_Click()
{
    const QString failed = writeGoodsCodeVersion(Text2->text());
    if (!failed.isEmpty()) Messages::info(failed);
}

void frm增值税发票打印::Command3_Click()
{
    finish(false);
}

void frm增值税发票打印::Command2_Click()
{
    if (Combo2->currentIndex() < 0 || m_sheetId == 0 || !m_claim) {
        Messages::info(QStringLiteral("请定位票据"));
        return;
    }
    PrintCompletion done;
    done.claim = *m_claim;
    done.book = chosenBook();
    done.number = Text1->text().trimmed();
    done.sheetId = m_sheetId;
    done.stampSheet = m_request.source == QStringLiteral("内换票处理") || m_request.source == QStringLiteral("票据调换");
    QString refused;
    if (!runGuarded([&] { refused = completePrint(Db::shared(), done); })) return;
    if (!refused.isEmpty()) {
        Messages::info(refused);
        票据定位();
        return;
    }
    m_claim.reset(); // ended by the completion
    m_result.book = done.book;
    m_result.number = done.number;
    m_result.sheetId = done.sheetId;
    finish(true);
}

void frm增值税发票打印::finish(bool printed)
{
    m_wait->stop();
    if (!printed && m_claim) {
        runGuarded([&] { releaseExportClaim(Db::shared(), *m_claim); });
        m_claim.reset();
    }
    done(printed ? QDialog::Accepted : QDialog::Rejected);
}

namespace invoicing {

collection::InvoiceFileResult FileInvoiceWindow::print(const collection::InvoiceFileRequest& request, QWidget* parent)
{
    frm增值税发票打印 w(parent);
    w.fill(request);
    w.exec();
    return w.result();
}

} // namespace invoicing
