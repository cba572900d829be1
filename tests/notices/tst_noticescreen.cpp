// The payment notice screen on the demo database, as a user works it: office, month
// and type chosen, the contracts due listed and ticked, notices generated, one
// deleted and made again, the same in parking mode, and the missing fee period check.
// Screenshots at the usual window sizes go to the temp folder.
#include <QtTest/QtTest>
#include <QWidget>
#include <QLabel>
#include <memory>
#include <QScrollBar>
#include <QProgressBar>
#include <QTreeWidgetItemIterator>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTreeWidget>

#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "common/settings.h"
#include "notices/frm收款通知打印.h"
#include "notices/frmPrint收款通知打印.h"
#include "notices/layoutfile.h"
#include "notices/noticepreview.h"
#include "notices/notices_module.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

namespace {
// Control names, table names and messages are Chinese or are compared with Chinese text, so
// literals are decoded explicitly as UTF-8.
QString S(const char* s)
{
    return QString::fromUtf8(s);
}
// Runs a query that yields a single number, to compare the database before and after an action on
// the screen.
int count(const char* sql, const QVariantList& binds = {})
{
    return Db::shared().scalar(S(sql), binds).toInt();
}
// Picks the first entry that starts with the text, so "32" finds an office by its leading number.
// setCurrentIndex does not emit the signal for a user's choice, which is why the tests call the
// matching Click method afterwards. QFAIL marks the test as failed but returns from this helper
// only.
void choose(QComboBox* box, const QString& startsWith)
{
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).startsWith(startsWith)) {
            box->setCurrentIndex(i);
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no entry %1").arg(startsWith)));
}
// Counts nodes at any depth whose stored key starts with the prefix. The tests use H for the lease
// tree and W for the parking tree; other nodes carry other keys and are not counted.
int contractNodes(QTreeWidget* tree, QChar prefix)
{
    int n = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString().startsWith(prefix)) ++n;
    return n;
}
} // namespace

// The slots run in the order they are declared and share one demo database and one data folder,
// while each builds a fresh screen. What a slot changes in the database is still there for the
// next, so the lease and parking tests delete a notice and generate it again. Controls are looked
// up by name, and the screen's Click methods are mostly called directly.
class TestNoticeScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

    // Resizes the window to both sizes, checks that the visible main parts lie wholly inside it
    // and saves a picture such as notice_lease_1024x768.png. The window stays at the larger size
    // afterwards, so a test that depends on the size must set it again.
    void shoot(frm收款通知打印& w, const char* name)
    {
        for (const QSize& size : {QSize(1024, 768), QSize(1920, 1080)}) {
            w.resize(size);
            // The layout reacts to a resize through events; without this the old geometry would be
            // checked and photographed.
            QCoreApplication::processEvents();
            for (QWidget* part : {static_cast<QWidget*>(ui::control<QWidget>(&w, S("Picture2"))), static_cast<QWidget*>(ui::control<QWidget>(&w, S("PicBOX"))), static_cast<QWidget*>(ui::control<QTreeWidget>(&w, S("TreeView1")))})
                if (part->isVisible()) QVERIFY(w.rect().contains(QRect(part->mapTo(&w, QPoint(0, 0)), part->size())));
            w.grab().save(QDir::temp().filePath(QStringLiteral("notice_%1_%2x%3.png").arg(S(name)).arg(size.width()).arg(size.height())));
        }
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        Session::current().CurrentUserNo = QStringLiteral("admin");
        Session::current().CurrentDeptNo = QStringLiteral("0101");
        // The demo's layout files went into the folder of the database's template.
        const QString type = S("商铺租金通知单");
        // Tests that choose this type need both files, the paper size of 210 by 148 and the
        // elements, in the folder the screen reads from.
        notices::noticefile::writePaper(AppSettings::dataFolder(), type, {S("210"), S("148")});
        notices::noticefile::writeElements(AppSettings::dataFolder(), type, demoNoticeLayout());
    }
    // Releases the database as soon as the last test has run, not only when the test object is
    // destroyed.
    void cleanupTestCase() { m_db.reset(); }

    // The rows fix the order of the checks: month, office, type. The first row breaks all three
    // and expects the month's message alone; the later rows pass one check more and fail at the
    // next.
    void checksBeforeListing_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<bool>("office");
        QTest::addColumn<QString>("message");
        QTest::newRow("month 13 before the office") << "202413" << false << S("应收年月不正确！");
        QTest::newRow("five characters") << "20241" << true << S("应收年月不正确！");
        QTest::newRow("no office") << "202402" << false << S("请选择区域！");
        QTest::newRow("no type") << "202402" << true << S("请选择格式！");
    }
    void checksBeforeListing()
    {
        QFETCH(QString, month);
        QFETCH(bool, office);
        QFETCH(QString, message);
        // The recorder is created before the screen, so a message shown while the screen opens
        // would be recorded too and would fail the exact comparison below.
        MessageRecorder rec;
        frm收款通知打印 w;
        ui::control<QLineEdit>(&w, S("Text5_0"))->setText(month);
        if (office) {
            choose(ui::control<QComboBox>(&w, S("Combo2")), S("32"));
            w.Combo2_Click();
        }
        w.Command4_Click();
        // Comparing the whole list proves that exactly one message came and that the checks stop
        // at the first failure.
        QCOMPARE(rec.texts(), QStringList{message});
        QVERIFY(!ui::control<QPushButton>(&w, S("Command10"))->isEnabled());
    }

    // The screen's plain notes: OK only, no icon, the program's own title ("年月非法" and
    // "请确定区域": its file name).
    void plainNotes_data()
    {
        // The step number decides both how the screen is prepared and which button is pressed; the
        // three places that test it in plainNotes have to agree with these rows.
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("fileNameTitle");
        QTest::newRow("building chosen without a type") << 0 << S("请选择通知单格式!") << false;
        QTest::newRow("generation, month 13") << 1 << S("年月非法") << true;
        QTest::newRow("generation, no office") << 2 << S("请确定区域") << true;
        QTest::newRow("generation, type without items") << 3 << S("无项目格式未设置对应收费项目") << false;
        QTest::newRow("check, type without items") << 4 << S("无项目格式未设置对应收费项目") << false;
        QTest::newRow("holders, type without items") << 5 << S("格式没有设置对应的收费项目") << false;
    }
    void plainNotes()
    {
        QFETCH(int, step);
        QFETCH(QString, message);
        QFETCH(bool, fileNameTitle);
        MessageRecorder rec;
        frm收款通知打印 w;
        // Only step 1 gets the impossible month. Steps 0 and 2 keep the valid one and stop for
        // want of a type or an office.
        ui::control<QLineEdit>(&w, S("Text5_0"))->setText(step == 1 ? S("202413") : S("202402"));
        if (step >= 3) {
            choose(ui::control<QComboBox>(&w, S("Combo2")), S("32"));
            w.Combo2_Click();
            // A type chosen whose items were never loaded: the item list is empty.
            ui::control<QComboBox>(&w, S("Combo1"))->addItem(S("无项目"), 0);
            ui::control<QComboBox>(&w, S("Combo1"))->setCurrentIndex(ui::control<QComboBox>(&w, S("Combo1"))->count() - 1);
        }
        // Step 5 asks for holders, which exist in parking mode only. Checking the radio button is
        // followed by its Click method, as with the combo boxes.
        if (step == 5) {
            ui::control<QRadioButton>(&w, S("Option1_1"))->setChecked(true);
            w.Option1_Click();
        }
        switch (step) {
        case 0: w.Combo3_Click(); break;
        // Steps 1 to 3 press the same button; the state prepared above decides which message
        // appears.
        case 1:
        case 2:
        case 3: w.Command2_Click(); break;
        case 4: w.Command10_Click(); break;
        case 5: w.Command4_Click(); break;
        }
        QCOMPARE(rec.texts(), QStringList{message});
        // The comparison above returns from the test on a mismatch, so from here on there is
        // exactly one message to index.
        QCOMPARE(rec.messages[0].icon, MsgIcon::None);
        QCOMPARE(rec.messages[0].title, fileNameTitle ? Messages::programName() : Messages::appTitle());
        QCOMPARE(rec.messages[0].buttons, MsgButtons::Ok);
        QVERIFY(!ui::control<MissingPeriodPanel>(&w, S("Picture4"))->isVisible());
    }

    // Goes through lease mode in one sitting: list, delete, list the contracts due, check periods,
    // generate, then zoom and scroll the preview. Each part starts from the state the previous one
    // left, so the order of the blocks matters.
    void leaseRoad()
    {
        MessageRecorder rec;
        frm收款通知打印 w;
        w.show();
        choose(ui::control<QComboBox>(&w, S("Combo2")), S("32"));
        w.Combo2_Click();
        choose(ui::control<QComboBox>(&w, S("Combo1")), S("商铺租金通知单"));
        w.Combo1_Click();
        QVERIFY(ui::control<QPushButton>(&w, S("Command3"))->isEnabled());
        QCOMPARE(ui::control<QListWidget>(&w, S("List1"))->count(), 2);
        QVERIFY(ui::control<QComboBox>(&w, S("Combo3"))->count() > 0);
        ui::control<QCheckBox>(&w, S("Check2"))->setChecked(false);
        // The demo's notices of this month, building by building.
        int listed = 0;
        // Stops at the first building with notices and leaves it chosen, so the later row counts
        // refer to the same building. Row 0 holds the headings, hence the minus 1.
        for (int i = 0; i < ui::control<QComboBox>(&w, S("Combo3"))->count() && listed == 0; ++i) {
            ui::control<QComboBox>(&w, S("Combo3"))->setCurrentIndex(i);
            w.Combo3_Click();
            listed = ui::control<Grid>(&w, S("MSFlexGrid1"))->Rows() - 1;
        }
        QVERIFY(listed > 0);
        // The number over all buildings, taken before the deletion; it must be back at this value
        // after the generation.
        const int notices = count("SELECT COUNT(*) FROM 收费通知单信息");

        // Delete the first, then list and generate it again.
        rec.answers << MsgAnswer::Yes;
        // The deletion asks for confirmation, so the answer has to be queued before the button is
        // pressed. Row 1 is the first notice below the headings.
        ui::control<Grid>(&w, S("MSFlexGrid1"))->setRow(1);
        w.Command16_Click();
        // Only the start is compared, because the customer's details follow it.
        QVERIFY(rec.last().startsWith(S("确定要删除客户【")));
        QCOMPARE(count("SELECT COUNT(*) FROM 收费通知单信息"), notices - 1);
        // The deletion refreshes the list by itself; no building is chosen again in between.
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid1"))->Rows() - 1, listed - 1);
        w.Command4_Click();
        // With its notice gone, the contract is due again and must turn up in the tree.
        QVERIFY(contractNodes(ui::control<QTreeWidget>(&w, S("TreeView1")), QLatin1Char('H')) > 0);
        QVERIFY(ui::control<QPushButton>(&w, S("Command2"))->isEnabled());
        QVERIFY(ui::control<QPushButton>(&w, S("Command10"))->isEnabled());
        // The check pane over the screen, the contract tree beside it.
        ui::control<QTabBar>(&w, S("TabStrip1"))->setCurrentIndex(1);
        w.Command10_Click();
        QVERIFY(ui::control<MissingPeriodPanel>(&w, S("Picture4"))->isVisible());
        // More than one row means that at least one missing period stands below the headings.
        QVERIFY(ui::control<Grid>(&w, S("MSFlexGrid2"))->Rows() > 1);
        shoot(w, "lease");
        // A real click goes through the button's connection, so this also proves that the button
        // is wired to close the pane.
        ui::control<QPushButton>(&w, S("Command12"))->click();
        QVERIFY(!ui::control<MissingPeriodPanel>(&w, S("Picture4"))->isVisible());

        // Ticks all payers, which the caption confirms by changing to the opposite action.
        ui::control<PayerSelection>(&w, S("payerSelection"))->Command1_Click();
        QCOMPARE(ui::control<QPushButton>(&w, S("Command1"))->text(), S("全部不选"));
        // Every node of the tree moves the bar, over the first panel of the status bar.
        QList<int> steps;
        int nodes = 0;
        // Counts nodes of every level, not just contracts, because the bar moves once for each
        // node.
        for (QTreeWidgetItemIterator it(ui::control<QTreeWidget>(&w, S("TreeView1"))); *it; ++it) ++nodes;
        bool shownOverPanel = false;
        // The position has to be read while the generation runs, since the bar is hidden again at
        // the end. The flag keeps the state at the last change. The bar's x() is relative to its
        // parent and the label's is mapped to the window, so the comparison relies on the bar
        // being placed directly on the window.
        connect(ui::control<QProgressBar>(&w, S("ProgressBar1")), &QProgressBar::valueChanged, &w, [&](int v) {
            steps << v;
            shownOverPanel = ui::control<QProgressBar>(&w, S("ProgressBar1"))->isVisible() && ui::control<QProgressBar>(&w, S("ProgressBar1"))->x() == ui::control<QLabel>(&w, S("StatusBar1_panel1"))->mapTo(&w, QPoint(0, 0)).x() &&
                             ui::control<QProgressBar>(&w, S("ProgressBar1"))->geometry().intersects(QRect(ui::control<QStatusBar>(&w, S("StatusBar1"))->mapTo(&w, QPoint(0, 0)), ui::control<QStatusBar>(&w, S("StatusBar1"))->size()));
        });
        w.Command2_Click();
        QList<int> expected;
        // With 5 nodes the steps must be exactly 1, 2, 3, 4, 5; a skipped or repeated step fails
        // as well.
        for (int i = 1; i <= nodes; ++i) expected << i;
        steps.removeIf([](int v) { return v < 1; }); // the reset afterwards
        QCOMPARE(steps, expected);
        QVERIFY(shownOverPanel);
        QVERIFY(!ui::control<QProgressBar>(&w, S("ProgressBar1"))->isVisible());
        // Qt marks a reset bar with a value one below its minimum, for example -1 for a minimum of
        // 0.
        QCOMPARE(ui::control<QProgressBar>(&w, S("ProgressBar1"))->value(), ui::control<QProgressBar>(&w, S("ProgressBar1"))->minimum() - 1); // reset
        // All payers were ticked, yet the total is only back at its old value: just the deleted
        // notice was made, and none was doubled.
        QCOMPARE(count("SELECT COUNT(*) FROM 收费通知单信息"), notices);
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid1"))->Rows() - 1, listed);
        ui::control<QTabBar>(&w, S("TabStrip1"))->setCurrentIndex(0);
        shoot(w, "list");

        // A click on the page halves it and a second one restores it; paging or a grid
        // click at half size restores the full size first.
        w.resize(1024, 768);
        QCoreApplication::processEvents();
        const QSize full = ui::control<NoticePreview>(&w, S("picPrint"))->size();
        // The zoom counts in halves: 2 is full size, 1 is half size.
        QCOMPARE(ui::control<NoticePreviewPanel>(&w, S("previewPanel"))->zoom(), 2);
        QTest::mouseClick(ui::control<NoticePreview>(&w, S("picPrint")), Qt::LeftButton);
        QCOMPARE(ui::control<NoticePreviewPanel>(&w, S("previewPanel"))->zoom(), 1);
        QCOMPARE(ui::control<QLabel>(&w, S("StatusBar1_panel4"))->text(), S("50%"));
        // Halving an odd width loses a fraction: 595 becomes 297 or 298, and doubling that gives
        // 594 or 596, so one pixel either way is allowed.
        QVERIFY(qAbs(ui::control<NoticePreview>(&w, S("picPrint"))->width() * 2 - full.width()) <= 1 && qAbs(ui::control<NoticePreview>(&w, S("picPrint"))->height() * 2 - full.height()) <= 1);
        shoot(w, "half");
        QTest::mouseClick(ui::control<NoticePreview>(&w, S("picPrint")), Qt::LeftButton);
        QCOMPARE(ui::control<NoticePreviewPanel>(&w, S("previewPanel"))->zoom(), 2);
        QCOMPARE(ui::control<QLabel>(&w, S("StatusBar1_panel4"))->text(), S("100%"));
        QCOMPARE(ui::control<NoticePreview>(&w, S("picPrint"))->size(), full);
        // Goes to half size again, so that the paging that follows has something to restore.
        w.picPrint_Click();
        w.Command6_Click(2);
        QCOMPARE(ui::control<NoticePreviewPanel>(&w, S("previewPanel"))->zoom(), 2);
        QCOMPARE(ui::control<QLabel>(&w, S("StatusBar1_panel4"))->text(), S("100%"));
        w.picPrint_Click();
        w.MSFlexGrid1_Click();
        QCOMPARE(ui::control<NoticePreviewPanel>(&w, S("previewPanel"))->zoom(), 2);
        QCOMPARE(ui::control<NoticePreview>(&w, S("picPrint"))->size(), full);

        // A viewport shorter than the page: the page starts at the top with a vertical
        // bar that scrolls it; at half size it fits again and is centred without bars.
        ui::control<QWidget>(&w, S("PicBOX"))->setFixedHeight(ui::control<NoticePreview>(&w, S("picPrint"))->height() * 3 / 4);
        QCoreApplication::processEvents();
        QVERIFY(ui::control<QScrollBar>(&w, S("VScroll1"))->isVisible());
        QCOMPARE(ui::control<NoticePreview>(&w, S("picPrint"))->y(), 0);
        QVERIFY(ui::control<QScrollBar>(&w, S("VScroll1"))->maximum() > 0);
        ui::control<QScrollBar>(&w, S("VScroll1"))->setValue(ui::control<QScrollBar>(&w, S("VScroll1"))->maximum());
        // Scrolling down moves the page up inside the viewport, so its top becomes negative.
        QVERIFY(ui::control<NoticePreview>(&w, S("picPrint"))->y() < 0);
        w.picPrint_Click();
        QVERIFY(!ui::control<QScrollBar>(&w, S("VScroll1"))->isVisible());
        QVERIFY(!ui::control<QScrollBar>(&w, S("HScroll1"))->isVisible());
        // The centred position is a whole number of pixels, so an odd remainder may shift it by
        // one.
        QVERIFY(qAbs(ui::control<NoticePreview>(&w, S("picPrint"))->x() - (ui::control<QWidget>(&w, S("PicBOX"))->width() - ui::control<NoticePreview>(&w, S("picPrint"))->width()) / 2) <= 1);
    }

    // The opening's timings are plain numbers of seconds, not a fixed 0.
    void openingTimings()
    {
        frm收款通知打印 w;
        bool ok3 = false, ok4 = false;
        const double fromOffices = ui::control<QLabel>(&w, S("StatusBar1_panel3"))->text().toDouble(&ok3);
        const double afterRange = ui::control<QLabel>(&w, S("StatusBar1_panel4"))->text().toDouble(&ok4);
        QVERIFY(ok3 && ok4);
        QVERIFY(fromOffices > 0);
        // The second timing covers a later and shorter stretch of the opening, so it may be 0 but
        // can't exceed the first. A click on the preview later puts the zoom percentage into the
        // same panel.
        QVERIFY(afterRange >= 0 && afterRange <= fromOffices);
    }

    // Both notice screens open on the lease list's headings, before anything is listed.
    void listHeadingsAtOpening_data()
    {
        // The two screens share the grid and differ in the headings of the place and payer
        // columns.
        QTest::addColumn<bool>("second");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("payer");
        QTest::newRow("收款通知打印") << false << S("坐落") << S("客户姓名");
        QTest::newRow("付费通知单打印") << true << S("商铺") << S("客户名称");
    }
    void listHeadingsAtOpening()
    {
        QFETCH(bool, second);
        QFETCH(QString, place);
        QFETCH(QString, payer);
        // Both branches of the conditional need one pointer type, hence the cast to the base
        // class. The second screen derives from the first, so the same checks run on either.
        std::unique_ptr<frm收款通知打印> w(second ? static_cast<frm收款通知打印*>(new frmPrint收款通知打印) : new frm收款通知打印);
        const Grid* g = ui::control<Grid>(w.get(), S("MSFlexGrid1"));
        QCOMPARE(g->Cols(), 6);
        QCOMPARE(g->Rows(), 1);
        QCOMPARE(g->TextMatrix(0, 0), S("序"));
        QCOMPARE(g->TextMatrix(0, 1), place);
        QCOMPARE(g->TextMatrix(0, 2), payer);
        QCOMPARE(g->TextMatrix(0, 3), S("合计金额"));
        QCOMPARE(g->TextMatrix(0, 4), S("账单日期"));
    }

    // The parking counterpart of the lease test. Here the type is chosen before the office, so the
    // two tests together cover both orders.
    void parkingRoad()
    {
        MessageRecorder rec;
        frm收款通知打印 w;
        w.show();
        choose(ui::control<QComboBox>(&w, S("Combo1")), S("商铺租金通知单"));
        w.Combo1_Click();
        choose(ui::control<QComboBox>(&w, S("Combo2")), S("32"));
        w.Combo2_Click();
        ui::control<QRadioButton>(&w, S("Option1_1"))->setChecked(true);
        w.Option1_Click();
        // Switching the mode renames the listing button and the second tab for car owners.
        QCOMPARE(ui::control<QPushButton>(&w, S("Command4"))->text(), S("车主筛选"));
        QCOMPARE(ui::control<QTabBar>(&w, S("TabStrip1"))->tabText(1), S("车主选择"));
        QVERIFY(ui::control<QComboBox>(&w, S("Combo4"))->count() > 0);
        ui::control<QComboBox>(&w, S("Combo4"))->setCurrentIndex(0);
        w.Combo4_Click();
        const int listed = ui::control<Grid>(&w, S("MSFlexGrid1"))->Rows() - 1;
        QVERIFY(listed > 0);
        // Listing enables no deletion, a click on a row does; the amount shows as stored.
        QVERIFY(!ui::control<QPushButton>(&w, S("Command16"))->isEnabled());
        // Writes a known amount straight into the notice behind row 1; the row carries the
        // notice's ID. The list has to be loaded again before the amount shows.
        Db::shared().execute(S("UPDATE 收费通知单信息 SET 本月应收 = ? WHERE ID = ?"),
                             {QVariant::fromValue(Decimal::fromText(S("88.5"))), ui::control<Grid>(&w, S("MSFlexGrid1"))->RowData(1)});
        w.Combo4_Click();
        // The amount appears as 88.5, not padded to 88.50.
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid1"))->TextMatrix(1, 2), S("88.5"));
        w.MSFlexGrid1_Click();
        QVERIFY(ui::control<QPushButton>(&w, S("Command16"))->isEnabled());
        rec.answers << MsgAnswer::Yes;
        ui::control<Grid>(&w, S("MSFlexGrid1"))->setRow(1);
        w.Command16_Click();
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid1"))->Rows() - 1, listed - 1);
        // Lists the holders due; the one whose notice was just deleted must be among them.
        w.Command4_Click();
        QVERIFY(contractNodes(ui::control<QTreeWidget>(&w, S("TreeView2")), QLatin1Char('W')) > 0);
        QVERIFY(ui::control<QPushButton>(&w, S("Command2"))->isEnabled());
        // Ticks the holders in the parking tree, as Command1 does for the lease tree.
        ui::control<PayerSelection>(&w, S("payerSelection"))->Command5_Click();
        w.Command2_Click();
        // Generation reloads the list by itself, and the number is back to what it was before the
        // deletion.
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid1"))->Rows() - 1, listed);
        // Holders who got their notice leave the tree, so none may be left to generate twice.
        QCOMPARE(contractNodes(ui::control<QTreeWidget>(&w, S("TreeView2")), QLatin1Char('W')), 0);
    }

    void detailItemChoice()
    {
        frm收款通知打印 w;
        ui::control<QComboBox>(&w, S("Combo1"))->addItem(S("测试"), 0);
        ui::control<QComboBox>(&w, S("Combo1"))->setCurrentIndex(ui::control<QComboBox>(&w, S("Combo1"))->count() - 1);
        // Each entry gives the code, the name and the text shown. The filter is built from the
        // codes and the text field from the names.
        ui::control<NoticeDetailList>(&w, S("PicMX"))->setItems({{S("003"), S("电费"), S("003 电费")}, {S("005"), S("煤气"), S("005 煤气")}, {S("007"), S("水费"), S("007 水费")}});
        ui::control<QListWidget>(&w, S("List3"))->item(0)->setSelected(true);
        ui::control<QListWidget>(&w, S("List3"))->item(2)->setSelected(true);
        // The first and third items are selected and the middle one is not, so 005 must be missing
        // from the filter and its name from the text.
        QCOMPARE(ui::control<NoticeDetailList>(&w, S("PicMX"))->itemFilter(), S("'003','007'"));
        QCOMPARE(ui::control<QLineEdit>(&w, S("Text2"))->text(), S("电费,水费"));
        ui::control<QListWidget>(&w, S("List3"))->clearSelection();
        // No selection gives an empty filter, not a pair of empty quotes.
        QCOMPARE(ui::control<NoticeDetailList>(&w, S("PicMX"))->itemFilter(), QString());
        QCOMPARE(ui::control<QLineEdit>(&w, S("Text2"))->text(), QString());
    }

    // Choosing a type without layout files after a good one must not leave the old type's items or
    // drawing behind. The good type is loaded first so that there is something to clear.
    void typeWithoutLayoutEmptiesTheItems()
    {
        MessageRecorder rec;
        frm收款通知打印 w;
        choose(ui::control<QComboBox>(&w, S("Combo1")), S("商铺租金通知单"));
        w.Combo1_Click();
        QCOMPARE(ui::control<QListWidget>(&w, S("List2"))->count(), 2);
        ui::control<QComboBox>(&w, S("Combo1"))->addItem(S("无格式通知"), 0);
        ui::control<QComboBox>(&w, S("Combo1"))->setCurrentIndex(ui::control<QComboBox>(&w, S("Combo1"))->count() - 1);
        w.Combo1_Click();
        QCOMPARE(rec.last(), S("未找到无格式通知Print.INI,请设置这个格式\n你不能打印单据"));
        QCOMPARE(rec.messages.last().icon, MsgIcon::None);
        QVERIFY(!ui::control<QPushButton>(&w, S("Command3"))->isEnabled());
        // Counts can't be negative, so a sum of 0 means that all three lists are empty.
        QCOMPARE(ui::control<QListWidget>(&w, S("List1"))->count() + ui::control<QListWidget>(&w, S("List2"))->count() + ui::control<QListWidget>(&w, S("List3"))->count(), 0);
        QVERIFY(w.drawing.layout().isEmpty());
    }

    // A type with its elements but no paper size: told once, the size file made
    // 100 by 100, the page that size, and printing on.
    void typeWithoutPaperSize()
    {
        MessageRecorder rec;
        frm收款通知打印 w;
        const QString folder = AppSettings::dataFolder();
        const QString type = S("无尺寸通知");
        QVERIFY(notices::noticefile::writeElements(folder, type, demoNoticeLayout()));
        const QString sizeFile = notices::noticefile::findFile(folder, notices::noticefile::paperFileName(type));
        // A size file may or may not exist at this point. Removing an absent file merely returns
        // false, so the result is not looked at.
        QFile::remove(sizeFile);
        ui::control<QComboBox>(&w, S("Combo1"))->addItem(type, 0);
        ui::control<QComboBox>(&w, S("Combo1"))->setCurrentIndex(ui::control<QComboBox>(&w, S("Combo1"))->count() - 1);
        w.Combo1_Click();
        QCOMPARE(rec.texts(), QStringList{S("收费通知单纸张尺寸未设置\n将采用默认的100mm×100mm尺寸纸张")});
        QCOMPARE(rec.messages.last().title, Messages::appTitle());
        QCOMPARE(rec.messages.last().icon, MsgIcon::None);
        QFile f(sizeFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The default is written to disk, not just used in memory. Trimming makes the comparison
        // independent of a line end.
        QCOMPARE(f.readAll().trimmed(), QByteArray("100,100"));
        QCOMPARE(ui::control<NoticePreviewPanel>(&w, S("previewPanel"))->paperWidth(), 100.0);
        QCOMPARE(ui::control<NoticePreviewPanel>(&w, S("previewPanel"))->paperHeight(), 100.0);
        // Unlike a type without any layout, a missing paper size does not block printing.
        QVERIFY(ui::control<QPushButton>(&w, S("Command3"))->isEnabled());
        QVERIFY(!w.drawing.layout().isEmpty());
        // The second choice finds the file written by the first, so the recorder still holds a
        // single message.
        w.Combo1_Click();
        QCOMPARE(rec.texts().size(), 1);
    }
};

// The screens are widgets, so the main() made here has to set up a full QApplication before the
// first test runs.
QTEST_MAIN(TestNoticeScreen)
#include "tst_noticescreen.moc"
