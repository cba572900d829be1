#include <QtTest/QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <QStatusBar>

#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/session.h"
#include "receipts/frm票据查询.h"
#include "receipts/preissuedpanel.h"
#include "receipts/receiptbookcolumn.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

namespace {
QString S(const char* s)
{
    return QString::fromUtf8(s);
}

int rowOf(QListWidget* l, const QString& word)
{
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->text().contains(word)) return i;
    return -1;
}

// The screen's controls and its book column, found by their names.
QListWidget* sheets(const frm票据查询& w)
{
    return ui::control<QListWidget>(&w, S("List1"));
}
QComboBox* books(const frm票据查询& w)
{
    return ui::control<QComboBox>(&w, S("Combo4"));
}
QPushButton* command(const frm票据查询& w, const char* name)
{
    return ui::control<QPushButton>(&w, S(name));
}
ReceiptBookColumn* bookColumn(const frm票据查询& w)
{
    return ui::control<ReceiptBookColumn>(&w, S("bookColumn"));
}
} // namespace

// The cashier's road on the demo: the pre-issued list leads to a receipt that is
// collected; another is re-opened and a third voided.
class TestReceiptQueryScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        Session& s = Session::current();
        s.CurrentDeptNo = QStringLiteral("0101");
        s.CurrentDeptName = S("商业管理部");
        s.CurrentUserName = S("管理员");
        s.CurrentPostName = S("收款员");
    }
    void cleanupTestCase() { m_db.reset(); }

    void cashierCollectsReopensAndVoids()
    {
        MessageRecorder rec;
        frm票据查询 w;
        ui::control<QCheckBox>(&w, S("Check1"))->setChecked(true);
        w.resize(984, 648);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        bookColumn(w)->LoadReceiptBooks();
        QVERIFY(books(w)->count() >= 2);
        QCOMPARE(ui::control<QLabel>(&w, S("Label19"))->text(), S("第 001 组 共 001 组"));
        QStringList panels;
        for (QLabel* l : ui::control<QStatusBar>(&w, S("StatusBar1"))->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            panels << l->text();
        QCOMPARE(panels, (QStringList{S("操作员"), S("管理员"), S("部门"), S("商业管理部"), S("岗位"), S("收款员")}));

        // The pre-issued list leads to the receipt to collect; a click chooses its whole row.
        w.preIssuedClicked();
        Grid* list = ui::control<Grid>(&w, S("MSFlexGrid2"));
        QVERIFY(list->Rows() > 1);
        QVERIFY(!ui::control<QPushButton>(&w, S("Command12"))->isEnabled());
        const QString number = list->TextMatrix(1, 2);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 3)).center());
        QVERIFY(ui::control<QPushButton>(&w, S("Command12"))->isEnabled());
        QCOMPARE(list->Row(), 1);
        QCOMPARE(list->selectedRanges().size(), 1);
        QCOMPARE(list->selectedRanges().first().leftColumn(), 0);
        QCOMPARE(list->selectedRanges().first().rightColumn(), list->Cols() - 1);
        ui::control<PreIssuedPanel>(&w, S("Picture2"))->collectClicked();
        QVERIFY(sheets(w)->currentItem());
        QCOMPARE(sheets(w)->currentItem()->text(), number + S(" (预开)"));
        QVERIFY(ui::control<Grid>(&w, S("MSFlexGrid1"))->Rows() > 1);
        QVERIFY(command(w, "Command2")->isEnabled());
        QCOMPARE(ui::control<QLabel>(&w, S("Label4"))->text(), number);

        const QString shots = qEnvironmentVariable("CORVANTA_SHOTS");
        if (!shots.isEmpty()) {
            for (const QSize& size : {QSize(1024, 768), QSize(1920, 1080)}) {
                w.resize(size.width() - 40, size.height() - 120);
                QTest::qWait(50);
                w.grab().save(QStringLiteral("%1/receiptquery_%2.png").arg(shots).arg(size.width()));
            }
        }

        // Collect it: first without a collector, told in a plain box.
        ui::control<QComboBox>(&w, S("Combo2"))->setCurrentIndex(0);
        QVERIFY(ui::control<QComboBox>(&w, S("Combo2"))->currentData().toLongLong() > 0);
        ui::control<QComboBox>(&w, S("Combo3"))->setCurrentIndex(-1);
        ui::control<QLineEdit>(&w, S("DTPicker1"))->setText(QDate::currentDate().toString(DateBox::kDisplayFormat));
        rec.answers << MsgAnswer::Yes;
        w.collectClicked();
        QCOMPARE(rec.last(), S("请确定收款人"));
        QCOMPARE(rec.messages.last().icon, MsgIcon::None);
        QVERIFY(sheets(w)->currentItem()->text().endsWith(S(" (预开)")));
        ui::control<QComboBox>(&w, S("Combo3"))->setCurrentIndex(0);
        rec.answers << MsgAnswer::Yes;
        w.collectClicked();
        QCOMPARE(sheets(w)->currentItem()->text(), number + S(" (已使用)"));
        QVERIFY(!command(w, "Command2")->isEnabled());
        QVERIFY(!Db::shared().scalar(S("SELECT 收款日期 FROM 票据 WHERE 票据编号 = ? AND 入库单编号 = 'SK0001'"), {number}).isNull());

        // Re-open another pre-issued one.
        const int other = rowOf(sheets(w), S("预开"));
        QVERIFY(other >= 0);
        const QString second = sheets(w)->item(other)->text().section(QLatin1Char(' '), 0, 0);
        sheets(w)->setCurrentRow(other);
        QVERIFY(command(w, "Command3")->isEnabled());
        rec.answers << MsgAnswer::Yes;
        const int before = sheets(w)->count();
        w.reopenClicked();
        QCOMPARE(sheets(w)->count(), before - 1);
        // No other receipt takes its place: the detail stays empty until one is clicked.
        QCOMPARE(sheets(w)->currentRow(), -1);
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid1"))->Rows(), 1);
        QVERIFY(ui::control<QLineEdit>(&w, S("Text3_0"))->text().isEmpty());
        QVERIFY(Db::shared().scalar(S("SELECT 开票日期 FROM 票据 WHERE 票据编号 = ? AND 入库单编号 = 'SK0001'"), {second}).isNull());

        // Change the payment method of a used one, then void it.
        const int used = rowOf(sheets(w), S("已使用"));
        sheets(w)->setCurrentRow(used);
        w.methodPanelClicked();
        QVERIFY(ui::control<QComboBox>(&w, S("Combo5"))->count() > 0);
        QCOMPARE(ui::control<QComboBox>(&w, S("Combo5"))->currentData(), ui::control<QComboBox>(&w, S("Combo2"))->itemData(0));
        w.changeMethodClicked();
        QCOMPARE(rec.last(), S("收款方式修改成功！"));
        QCOMPARE(rec.messages.last().icon, MsgIcon::None);
        QVERIFY(command(w, "Command1")->isEnabled());
        ui::control<QComboBox>(&w, S("Combo1"))->setEditText(S("数据错误"));
        rec.answers << MsgAnswer::Yes;
        w.voidClicked();
        QVERIFY(sheets(w)->item(used)->text().endsWith(S(" (已作废)")));
        // As the detail shows a voided receipt: nothing more to do with it.
        for (QPushButton* b : {command(w, "Command1"), command(w, "Command2"), command(w, "Command3")}) QVERIFY(!b->isEnabled());
        QVERIFY(command(w, "Command6")->isHidden());

        // A number the department never issued.
        ui::control<QLineEdit>(&w, S("Text1"))->setText(QStringLiteral("99999999"));
        bookColumn(w)->findClicked();
        QCOMPARE(rec.last(), S("未找到相应票据！"));

        // A later activation that finds no books leaves nothing pointing at the old ones.
        Session::current().CurrentDeptNo = QStringLiteral("NONE");
        bookColumn(w)->LoadReceiptBooks();
        QCOMPARE(books(w)->count(), 0);
        QCOMPARE(sheets(w)->count(), 0);
        QCOMPARE(ui::control<QLabel>(&w, S("Label19"))->text(), S("第 000 组 共 000 组"));
        Session::current().CurrentDeptNo = QStringLiteral("0101");
    }

    // Enter in the number box runs the search; elsewhere it presses no button of the screen.
    void enterPressesNoButton()
    {
        MessageRecorder rec;
        frm票据查询 w;
        ui::control<QCheckBox>(&w, S("Check1"))->setChecked(true);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (sheets(w)->count() > 0) sheets(w)->setCurrentRow(0);
        rec.clear();
        sheets(w)->setFocus();
        QTest::keyClick(sheets(w), Qt::Key_Return);
        QTest::qWait(300);
        QVERIFY(w.isVisible());
        QCOMPARE(rec.texts(), QStringList());
        ui::control<QLineEdit>(&w, S("Text1"))->setText(QStringLiteral("99999999"));
        ui::control<QLineEdit>(&w, S("Text1"))->setFocus();
        QTest::keyClick(ui::control<QLineEdit>(&w, S("Text1")), Qt::Key_Return);
        QTest::qWait(300);
        QCOMPARE(rec.texts(), QStringList{S("未找到相应票据！")});
    }

    // Coming back to the screen after one of its message boxes keeps the chosen book;
    // coming back after another window of the program closed lists the books afresh.
    void booksReloadOnlyAfterAnotherWindowClosed()
    {
        // The window the program takes as active, not a transient child of it.
        const auto bringToFront = [](QWidget& window) {
            window.activateWindow();
            return QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }, 2000);
        };
        frm票据查询 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(bringToFront(w));
        QVERIFY(books(w)->count() >= 2);
        QCOMPARE(books(w)->currentIndex(), 0);
        books(w)->setCurrentIndex(1);
        bookColumn(w)->bookChosen();

        QMessageBox box(QMessageBox::Information, S("系统提示"), S("票据作废成功！"), QMessageBox::Ok, &w);
        box.show();
        QVERIFY(bringToFront(box));
        box.close();
        QVERIFY(bringToFront(w));
        QCOMPARE(books(w)->currentIndex(), 1);
        // The same with the system's own modal message, answered once it is in front.
        QElapsedTimer waited;
        waited.start();
        QTimer answer;
        answer.setInterval(20);
        connect(&answer, &QTimer::timeout, &w, [&] {
            auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (shown && (QApplication::activeWindow() == shown || waited.elapsed() > 2000)) shown->accept();
        });
        answer.start();
        Messages::tell(S("票据作废成功！"));
        answer.stop();
        QVERIFY(bringToFront(w));
        QCOMPARE(books(w)->currentIndex(), 1);

        QWidget other;
        other.resize(200, 100);
        other.show();
        QVERIFY(bringToFront(other));
        other.close();
        QVERIFY(bringToFront(w));
        QCOMPARE(books(w)->currentIndex(), 0);
    }

    // A summary wider than its column is cut to no line: the cell wraps it with
    // full-width commas on a row tall enough for every line.
    void longSummaryShowsEveryWrappedLine()
    {
        MessageRecorder rec;
        frm票据查询 w;
        w.resize(984, 648);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        bookColumn(w)->LoadReceiptBooks();
        // The first book that holds an issued receipt (one with lines).
        int used = -1;
        for (int b = 0; b < books(w)->count() && used < 0; ++b) {
            books(w)->setCurrentIndex(b);
            for (const char* word : {"已使用", "预开", "已作废"})
                if (used < 0) used = rowOf(sheets(w), S(word));
        }
        QVERIFY(used >= 0);
        const QString number = sheets(w)->item(used)->text().section(QLatin1Char(' '), 0, 0);
        const QString summary = S("一月租金,二月租金,三月租金,四月租金,五月租金,六月租金,七月租金,八月租金");
        Db::shared().execute(S("UPDATE 票据开票数据 SET 摘要 = ? WHERE 票据ID IN (SELECT ID FROM 票据 WHERE 票据编号 = ?)"),
                             {summary, number});
        sheets(w)->setCurrentRow(-1);
        sheets(w)->setCurrentRow(used);
        Grid* g = ui::control<Grid>(&w, S("MSFlexGrid1"));
        QVERIFY(g->Rows() > 1);
        QVERIFY(g->CellWordWrap());
        QCOMPARE(g->TextMatrix(1, 1), QString(summary).replace(QLatin1Char(','), S("，")));
        const QFontMetrics fm(w.font());
        const int lines = (fm.horizontalAdvance(g->TextMatrix(1, 1)) * Grid::kTwipsPerPixel + 90) / g->ColWidth(1) + 1;
        QVERIFY(lines >= 3);
        QVERIFY(g->RowHeight(1) >= lines * fm.height() * Grid::kTwipsPerPixel);
        // The text the cell draws reaches its lower half (a clipped single line would not).
        QTest::qWait(20);
        const QRect cell = g->visualRect(g->model()->index(1, 1));
        const QImage img = g->viewport()->grab(cell).toImage();
        bool inkBelow = false;
        for (int y = img.height() * 3 / 4; y < img.height() - 2 && !inkBelow; ++y)
            for (int x = 2; x < img.width() - 2 && !inkBelow; ++x) inkBelow = qGray(img.pixel(x, y)) < 128;
        QVERIFY(inkBelow);
        const QString shots = qEnvironmentVariable("CORVANTA_SHOTS");
        if (!shots.isEmpty())
            for (const QSize& size : {QSize(1024, 768), QSize(1920, 1080)}) {
                w.resize(size.width() - 40, size.height() - 120);
                QTest::qWait(50);
                w.grab().save(QStringLiteral("%1/receiptquery_summary_%2.png").arg(shots).arg(size.width()));
            }
    }
};

QTEST_MAIN(TestReceiptQueryScreen)
#include "tst_receiptqueryscreen.moc"
