// The payment notice screen's preview, print run, paper check, detail list and
// layout text edit on the demo database, with five notices of one contract in a
// month of their own. Screenshots go to the temp folder.
#include <QtTest/QtTest>
#include <QWidget>
#include <QLabel>
#include <optional>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "common/db.h"
#include "common/frmtoexcel.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/textcodec.h"
#include "notices/barcode.h"
#include "notices/frm收款通知打印.h"
#include "notices/layoutfile.h"
#include "notices/noticepreview.h"
#include "notices/notices_module.h"
#include "support/exportwindow.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

const QString kMonth = QStringLiteral("209901");
const QString kType = QString::fromUtf8("商铺租金通知单");

void choose(QComboBox* box, const QString& startsWith)
{
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).startsWith(startsWith)) {
            box->setCurrentIndex(i);
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no entry %1").arg(startsWith)));
}

// A recording printer whose second page cannot be started.
class FailingPrinter : public RecordingSurface {
protected:
    void newPage() override
    {
        if (pageCount() >= 1) throw PrintError("the printer went offline");
        RecordingSurface::newPage();
    }
};

int pdfPages(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray pdf = f.readAll();
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(pdf).count(page));
}

} // namespace

class TestNoticePrinting : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    qint64 m_building = 0;
    QString m_customer;
    QList<qint64> m_ids;

    // The screen with the five notices listed.
    void open(frm收款通知打印& w)
    {
        choose(ui::control<QComboBox>(&w, S("Combo2")), S("32"));
        w.Combo2_Click();
        choose(ui::control<QComboBox>(&w, S("Combo1")), kType);
        w.Combo1_Click();
        ui::control<QLineEdit>(&w, S("Text5_0"))->setText(kMonth);
        const int at = ui::control<QComboBox>(&w, S("Combo3"))->findData(m_building);
        QVERIFY(at >= 0);
        ui::control<QComboBox>(&w, S("Combo3"))->setCurrentIndex(at);
        w.Combo3_Click();
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid1"))->Rows() - 1, 5);
    }

    void shoot(QWidget& w, const char* name)
    {
        for (const QSize& size : {QSize(1024, 768), QSize(1920, 1080)}) {
            w.resize(size);
            QCoreApplication::processEvents();
            w.grab().save(QDir::temp().filePath(QStringLiteral("notice_%1_%2x%3.png").arg(S(name)).arg(size.width()).arg(size.height())));
        }
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        Session::current().CurrentUserNo = QStringLiteral("admin");
        Session::current().CurrentDeptNo = QStringLiteral("0101");
        notices::noticefile::writePaper(AppSettings::dataFolder(), kType, {S("210"), S("148")});
        notices::noticefile::writeElements(AppSettings::dataFolder(), kType, demoNoticeLayout());
        // A contract of office 32 in a building of the operator's range.
        Db& db = Db::shared();
        QSqlQuery q = db.exec(S("SELECT c.合同编号, r.L_ID, c.对方单位 FROM 合同信息 c JOIN 合同单元信息 u ON u.合同ID = c.ID "
                                "JOIN 室表 r ON r.S_ID = u.单元ID JOIN 楼域范围设置 b ON b.L_ID = r.L_ID AND b.工号 = 'admin' "
                                "WHERE c.区域代号 = '32' ORDER BY c.合同编号"));
        QVERIFY(q.next());
        const QString contract = q.value(0).toString();
        m_building = q.value(1).toLongLong();
        m_customer = q.value(2).toString();
        // Five notices of the month, 100.00 to 500.00, each with one rent receivable.
        for (int i = 1; i <= 5; ++i) {
            const qint64 id = db.insert(
                S("INSERT INTO 收费通知单信息 (合同编号, 单据年月, 本月应收, 大写, 生成日期, 格式) VALUES (?, ?, ?, ?, ?, ?)"),
                {contract, kMonth, QVariant::fromValue(Decimal(i * 100)), S("壹佰圆整"), dateParam(QDate(2099, 1, 2)), kType}, S("ID"));
            db.execute(S("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, 收费通知ID) VALUES (?, '01', ?, ?, ?)"),
                       {contract, kMonth, QVariant::fromValue(Decimal(i * 100)), id});
            m_ids << id;
        }
    }
    void cleanupTestCase() { m_db.reset(); }

    // The listed notice is drawn on the page: its header, its rent line, its total and
    // its bar code (the notice's ID); a click halves the page and draws at half size.
    void previewDrawsTheNotice()
    {
        MessageRecorder rec;
        frm收款通知打印 w;
        w.show();
        open(w);
        const RecordingSurface* page = ui::control<NoticePreview>(&w, S("picPrint"))->page();
        QVERIFY(page);
        QVERIFY(page->findText(S("100.00")));
        QVERIFY(page->findText(m_customer));
        QVERIFY(page->findText(S("2099")));
        QVERIFY(page->findText(S("01 租金")));
        int bars = 0;
        for (const PrintOp& op : page->ops())
            if (op.kind == PrintOp::Box && op.filled) ++bars;
        QCOMPARE(bars, int(notices::barcode::framed(QString::number(m_ids[0])).size()) * 4);
        shoot(w, "preview");
        // Paging draws the next notice.
        w.Command6_Click(2);
        QVERIFY(ui::control<NoticePreview>(&w, S("picPrint"))->page()->findText(S("200.00")));
        const double fullSize = ui::control<NoticePreview>(&w, S("picPrint"))->page()->findText(S("200.00"))->fontSize;
        w.picPrint_Click();
        QCOMPARE(ui::control<NoticePreviewPanel>(&w, S("previewPanel"))->zoom(), 1);
        QCOMPARE(ui::control<NoticePreview>(&w, S("picPrint"))->page()->findText(S("200.00"))->fontSize, fullSize / 2);
        shoot(w, "preview_half");
        QVERIFY(rec.texts().isEmpty());
    }

    // Notices 2 to 4 of 5: three pages, one notice each; afterwards row 4 is current
    // and the page shows notice 2 at full size.
    void printRange()
    {
        MessageRecorder rec;
        frm收款通知打印 w;
        open(w);
        w.picPrint_Click(); // half size before the run
        RecordingSurface printer;
        w.printNotices(printer, 2, 4);
        QCOMPARE(printer.pageCount(), 3);
        QCOMPARE(printer.documentsEnded(), 1);
        for (int p = 1; p <= 3; ++p) {
            QVERIFY(printer.findText(QStringLiteral("%1.00").arg((p + 1) * 100), p));
            int bars = 0;
            for (const PrintOp& op : printer.ops())
                if (op.page == p && op.kind == PrintOp::Box) ++bars;
            QCOMPARE(bars, int(notices::barcode::framed(QString::number(m_ids[p])).size()) * 4);
        }
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid1"))->Row(), 4);
        QCOMPARE(ui::control<NoticePreviewPanel>(&w, S("previewPanel"))->zoom(), 2);
        QVERIFY(ui::control<QLabel>(&w, S("Label6"))->text().startsWith(S("公司名称：") + m_customer));
        QVERIFY(ui::control<NoticePreview>(&w, S("picPrint"))->page()->findText(S("200.00")));
        QVERIFY(!ui::control<NoticePreview>(&w, S("picPrint"))->page()->findText(S("400.00")));
        QVERIFY(rec.texts().isEmpty());
    }

    // The run reads its notices before the first page: a hundred notices take as many
    // statements as ten, and each page still shows its own notice.
    void printRunStatementsDoNotGrowWithNotices()
    {
        Db& db = Db::shared();
        const QString contract = db.scalar(S("SELECT 合同编号 FROM 收费通知单信息 WHERE ID = ?"), {m_ids[0]}).toString();
        const QString month = QStringLiteral("209902");
        {
            Transaction tx(db);
            for (int i = 1; i <= 100; ++i) {
                const qint64 id = db.insert(
                    S("INSERT INTO 收费通知单信息 (合同编号, 单据年月, 本月应收, 大写, 生成日期, 格式) VALUES (?, ?, ?, ?, ?, ?)"),
                    {contract, month, QVariant::fromValue(Decimal(i)), S("壹圆整"), dateParam(QDate(2099, 2, 2)), kType}, S("ID"));
                db.execute(S("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, 收费通知ID) VALUES (?, '01', ?, ?, ?)"),
                           {contract, month, QVariant::fromValue(Decimal(i)), id});
            }
            tx.commit();
        }
        MessageRecorder rec;
        frm收款通知打印 w;
        choose(ui::control<QComboBox>(&w, S("Combo2")), S("32"));
        w.Combo2_Click();
        choose(ui::control<QComboBox>(&w, S("Combo1")), kType);
        w.Combo1_Click();
        ui::control<QLineEdit>(&w, S("Text5_0"))->setText(month);
        ui::control<QComboBox>(&w, S("Combo3"))->setCurrentIndex(ui::control<QComboBox>(&w, S("Combo3"))->findData(m_building));
        w.Combo3_Click();
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid1"))->Rows() - 1, 100);
        auto statements = [&](int to) {
            RecordingSurface printer;
            const qint64 before = db.statementCount();
            w.printNotices(printer, 1, to);
            const qint64 count = db.statementCount() - before;
            [&] {
                QCOMPARE(printer.pageCount(), to);
                QVERIFY(printer.findText(S("%1.00").arg(to), to));
            }();
            return count;
        };
        const qint64 ten = statements(10);
        QCOMPARE(statements(100), ten);
        QVERIFY(ten < 10);
        QVERIFY(rec.texts().isEmpty());
    }

    // The same run through the print dialog into a PDF file.
    void printRangeToPdf()
    {
        MessageRecorder rec;
        frm收款通知打印 w;
        open(w);
        QTemporaryDir dir;
        const QString pdf = QDir::temp().filePath(QStringLiteral("notice_print_2_4.pdf"));
        QFile::remove(pdf);
        int asked = 0;
        w.printDialog = [&](QPrinter& printer, int count, int& from, int& to) {
            ++asked;
            [&] { QCOMPARE(count, 5); }();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            from = 2;
            to = 4;
            return true;
        };
        w.Command3_Click();
        QCOMPARE(asked, 1);
        QCOMPARE(pdfPages(pdf), 3);
        // A cancelled dialog prints nothing; with no notice listed no dialog is shown.
        const QString cancelled = dir.filePath(QStringLiteral("cancelled.pdf"));
        w.printDialog = [&](QPrinter& printer, int, int&, int&) {
            ++asked;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(cancelled);
            return false;
        };
        w.Command3_Click();
        QVERIFY(!QFile::exists(cancelled));
        ui::control<Grid>(&w, S("MSFlexGrid1"))->setRows(1);
        w.Command3_Click();
        QCOMPARE(asked, 2);
        QVERIFY(rec.texts().isEmpty());
    }

    // A run that fails is thrown away, and the message names the notice it stopped at.
    void failedRunIsDiscarded()
    {
        MessageRecorder rec;
        frm收款通知打印 w;
        open(w);
        FailingPrinter printer;
        w.printNotices(printer, 2, 4);
        QCOMPARE(printer.documentsKilled(), 1);
        QCOMPARE(printer.documentsEnded(), 0);
        QCOMPARE(rec.texts().size(), 1);
        QVERIFY(rec.last().startsWith(S("打印在第3张通知单（") + m_customer + S("）中断")));
        QVERIFY(rec.last().contains(S("the printer went offline")));
    }

    void paperCheck()
    {
        MessageRecorder rec;
        frm收款通知打印 w;
        open(w);
        constexpr double twipsPerMm = 1440 / 25.4;
        RecordingSurface same(QSizeF(210 * twipsPerMm, 148 * twipsPerMm));
        {
            SharedPrinterScope scope(same);
            w.刷新();
        }
        QVERIFY(rec.texts().isEmpty());
        RecordingSurface a4;
        SharedPrinterScope scope(a4);
        w.刷新();
        QCOMPARE(rec.last(), S("打印机的纸张规格与通知单纸张设置规格不同\n请把打印机纸张设置为宽=210mm 长=148mm规格\n"
                               "(预览没有影响，你在打印时在打印对话框里进行设置)"));
        QCOMPARE(rec.messages.last().title, Messages::programName());
        QCOMPARE(rec.messages.last().icon, MsgIcon::None);
        QVERIFY(ui::control<QWidget>(&w, S("PicBOX"))->isEnabled());
    }

    // The print dialog of a run: a page range of the listed notices and collated
    // copies, no printing to a file; cancelled, it prints nothing.
    void printDialogOffersNoFile()
    {
        MessageRecorder rec;
        frm收款通知打印 w;
        open(w);
        std::optional<QAbstractPrintDialog::PrintDialogOptions> options;
        int from = 0, to = 0;
        QTimer::singleShot(0, &w, [&] {
            if (auto* dlg = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
                options = dlg->options();
                from = dlg->minPage();
                to = dlg->maxPage();
                dlg->reject();
            }
        });
        w.Command3_Click();
        QVERIFY(options);
        QVERIFY(options->testFlag(QAbstractPrintDialog::PrintPageRange));
        QVERIFY(options->testFlag(QAbstractPrintDialog::PrintCollateCopies));
        QVERIFY(!options->testFlag(QAbstractPrintDialog::PrintToFile));
        QCOMPARE(from, 1);
        QCOMPARE(to, 5);
        QVERIFY(rec.texts().isEmpty());
    }

    // The detail pane: the chosen notice's receivables, the filter, the print with the
    // type's saved footer, and the export window set up for the payer.
    void detailPane()
    {
        MessageRecorder rec;
        frm收款通知打印 w;
        w.show();
        open(w);
        QFile::remove(AppSettings::dataFile(kType + S("明细清单尾部.INI")));
        w.Command6_Click(2);
        w.Command7_Click();
        QVERIFY(ui::control<NoticeDetailList>(&w, S("PicMX"))->isVisible());
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid3"))->Cols(), 14);
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid3"))->Rows(), 3); // the rent line and the total line
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid3"))->TextMatrix(1, 13), S("200.00"));
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid3"))->TextMatrix(2, 1), S("总计"));
        QVERIFY(ui::control<QPlainTextEdit>(&w, S("Text1"))->toPlainText().isEmpty());
        // Filtering on the other item leaves the header row only.
        ui::control<QListWidget>(&w, S("List3"))->item(1)->setSelected(true);
        ui::control<NoticeDetailList>(&w, S("PicMX"))->Command19_Click();
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid3"))->Rows(), 1);
        ui::control<QListWidget>(&w, S("List3"))->clearSelection();
        ui::control<NoticeDetailList>(&w, S("PicMX"))->Command19_Click();
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid3"))->Rows(), 3);
        ui::control<NoticeDetailList>(&w, S("PicMX"))->Command18_Click();
        QVERIFY(ui::control<QListWidget>(&w, S("List3"))->isVisible());
        shoot(w, "detail");
        ui::control<NoticeDetailList>(&w, S("PicMX"))->Command18_Click();

        // The footer saved, shown again, and printed under the list.
        ui::control<QPlainTextEdit>(&w, S("Text1"))->setPlainText(S("经办人：张三\n联系电话：88886666"));
        ui::control<NoticeDetailList>(&w, S("PicMX"))->Command14_Click();
        ui::control<QPushButton>(&w, S("Command17"))->click();
        QVERIFY(!ui::control<NoticeDetailList>(&w, S("PicMX"))->isVisible());
        w.Command7_Click();
        QCOMPARE(ui::control<QPlainTextEdit>(&w, S("Text1"))->toPlainText(), S("经办人：张三\n联系电话：88886666"));
        RecordingSurface printer;
        {
            SharedPrinterScope scope(printer);
            rec.answers << MsgAnswer::Yes;
            ui::control<NoticeDetailList>(&w, S("PicMX"))->Command13_Click();
        }
        QCOMPARE(rec.texts().first(), S("确定要打印明细清单吗？"));
        QVERIFY(printer.findText(S("付费通知书费用清单")));
        QVERIFY(printer.findText(S("经办人：张三")));
        QVERIFY(printer.findText(S("联系电话：88886666")));

        // No notice listed: the pane opens on what the grid showed.
        const int listed = ui::control<Grid>(&w, S("MSFlexGrid1"))->Rows();
        ui::control<Grid>(&w, S("MSFlexGrid1"))->setRows(1);
        w.Command7_Click();
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid3"))->Rows(), 3);
        w.Combo3_Click();
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid1"))->Rows(), listed);
        ui::control<Grid>(&w, S("MSFlexGrid1"))->setRow(2);

        ui::control<NoticeDetailList>(&w, S("PicMX"))->Command15_Click();
        frmToExcel* x = frmToExcel::shared();
        QCOMPARE(exportwindow::field(x, 1)->text(), m_customer + S("明细清单"));
        QCOMPARE(exportwindow::field(x, 2)->text(), S("客户信息一览表"));
        QCOMPARE(x->Tag, QString());
        QCOMPARE(exportwindow::columns(x)->Cols(), 14);
        x->close();
    }

    // The layout text: opened from the file, saved back to the type it was loaded
    // from, drawn with from the next notice on, and a broken line reported.
    void layoutText()
    {
        MessageRecorder rec;
        frm收款通知打印 w;
        w.show();
        open(w);
        const QString folder = AppSettings::dataFolder();
        const QString before = *notices::noticefile::readElementText(folder, kType);
        w.Command11_Click();
        QVERIFY(ui::control<NoticeLayoutText>(&w, S("PicTxt"))->isVisible());
        shoot(w, "layouttext");
        // Saved without edits: the file stays as it was.
        ui::control<NoticeLayoutText>(&w, S("PicTxt"))->Command8_Click(0);
        QCOMPARE(*notices::noticefile::readElementText(folder, kType), before);
        QVERIFY(rec.texts().isEmpty());

        QString text = ui::control<QPlainTextEdit>(&w, S("Text4"))->toPlainText();
        text.replace(S("付 款 通 知 单"), S("缴 费 通 知 单"));
        ui::control<QPlainTextEdit>(&w, S("Text4"))->setPlainText(text + S("坏行,4,-1\n"));
        // Another type chosen meanwhile: the text still goes to the type it came from.
        ui::control<QComboBox>(&w, S("Combo1"))->addItem(S("别的通知"), 0);
        ui::control<QComboBox>(&w, S("Combo1"))->setCurrentIndex(ui::control<QComboBox>(&w, S("Combo1"))->count() - 1);
        ui::control<NoticeLayoutText>(&w, S("PicTxt"))->Command8_Click(0);
        QVERIFY(notices::noticefile::readElementText(folder, kType)->contains(S("缴 费 通 知 单")));
        QVERIFY(!QFile::exists(notices::noticefile::findFile(folder, notices::noticefile::elementFileName(S("别的通知")))));
        QCOMPARE(rec.texts().size(), 1);
        QVERIFY(rec.last().contains(S("第%1行").arg(text.count(QLatin1Char('\n')) + 1)));
        QVERIFY(ui::control<NoticeLayoutText>(&w, S("PicTxt"))->isVisible());
        ui::control<NoticeLayoutText>(&w, S("PicTxt"))->Command8_Click(1);
        QVERIFY(!ui::control<NoticeLayoutText>(&w, S("PicTxt"))->isVisible());

        // Chosen again, the type draws the saved text.
        choose(ui::control<QComboBox>(&w, S("Combo1")), kType);
        w.Combo1_Click();
        w.Combo3_Click();
        QVERIFY(ui::control<NoticePreview>(&w, S("picPrint"))->page()->findText(S("缴 费 通 知 单")));

        // A type without an element file opens no pane.
        ui::control<QComboBox>(&w, S("Combo1"))->setCurrentIndex(ui::control<QComboBox>(&w, S("Combo1"))->findText(S("别的通知")));
        w.Command11_Click();
        QCOMPARE(rec.last(), S("未找到别的通知Print.INI,请设置这个格式\n你无法修改格式文件"));
        QCOMPARE(rec.messages.last().icon, MsgIcon::None);
        QVERIFY(!ui::control<NoticeLayoutText>(&w, S("PicTxt"))->isVisible());
        // A file without lines opens an empty box, and an empty box is never written.
        const QString empty = notices::noticefile::findFile(folder, notices::noticefile::elementFileName(S("别的通知")));
        QVERIFY(notices::noticefile::writeElementText(folder, S("别的通知"), QString()));
        w.Command11_Click();
        QVERIFY(ui::control<NoticeLayoutText>(&w, S("PicTxt"))->isVisible());
        QCOMPARE(ui::control<QPlainTextEdit>(&w, S("Text4"))->toPlainText(), QString());
        ui::control<NoticeLayoutText>(&w, S("PicTxt"))->Command8_Click(0);
        QCOMPARE(QFileInfo(empty).size(), 0);
        ui::control<NoticeLayoutText>(&w, S("PicTxt"))->Command8_Click(1);
        QFile::remove(empty);
        QVERIFY(notices::noticefile::writeElementText(folder, kType, before));
    }
};

QTEST_MAIN(TestNoticePrinting)
#include "tst_noticeprinting.moc"
