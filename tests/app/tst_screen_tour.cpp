// Every screen opened from the menu as a user would, with the main window at the
// usual screen sizes: the boards and the customer and owner screens fill the main
// window, the others open centred and wholly inside it, and every control the
// screen shows lies within the window, where the user can reach it. Screenshots go
// to the temp folder.
#include <QtTest/QtTest>

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "app/mdiform1.h"
#include "app/modules.h"
#include "commission/frm收费提成标准设置.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/module.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "common/windowhost.h"
#include "collection/claimprint.h"
#include "contracts/contractrules.h"
#include "contracts/openers.h"
#include "fitout/fitoutfeechoices.h"
#include "fitout/frm装修登记.h"
#include "fitout/frm装修违章处理.h"
#include "fitout/violationattachments.h"
#include "fitout/violationeditor.h"
#include "fitout/violationlist.h"
#include "notices/dunningconditions.h"
#include "notices/dunningcontracts.h"
#include "notices/dunningtree.h"
#include "notices/frm催缴通知单.h"
#include "notices/frm催缴通知单打印.h"
#include "notices/frm打印控制.h"
#include "commission/frm收费标准设置.h"
#include "reports/frm综合月报表B.h"
#include "reports/frm综合月报表C.h"
#include "reports/monthlypanels.h"
#include "reports/monthlyscreen.h"
#include "support/demosession.h"
#include "support/dunningcaller.h"
#include "support/findcontrol.h"
#include "support/monthlyscreens.h"
#include "support/testdb.h"
#include "vouchers/frm收入凭证.h"
#include "vouchers/frm收款凭证打印.h"
#include "vouchers/voucherattachmentlist.h"
#include "vouchers/vouchercommandpanel.h"
#include "vouchers/voucherlistpanel.h"
#include "vouchers/voucherpageview.h"

using namespace monthlyscreens::byname;

namespace {
// The fit-out screen's panels and controls, found by their names.
template <class T>
T* fitoutControl(const QObject* owner, const char* name)
{
    return ui::control<T>(owner, QString::fromLatin1(name));
}
FitoutTreePanel* fitoutTreePanel(const QWidget& w)
{
    return fitoutControl<FitoutTreePanel>(&w, "treePanel");
}
FitoutFeePanel* fitoutFeePanel(const QWidget& w)
{
    return fitoutControl<FitoutFeePanel>(&w, "feePanel");
}
Grid* fitoutFeeGrid(const QWidget& w)
{
    return fitoutControl<Grid>(fitoutFeePanel(w), "MSFlexGrid1");
}
FitoutPartyPanel* fitoutPartyPanel(const QWidget& w)
{
    return fitoutControl<FitoutPartyPanel>(&w, "Picture4");
}
FitoutEndPanel* fitoutEndPanel(const QWidget& w)
{
    return fitoutControl<FitoutEndPanel>(&w, "Picture5");
}
FitoutRefundPanel* fitoutRefundPanel(const QWidget& w)
{
    return fitoutControl<FitoutRefundPanel>(&w, "Picture2");
}
Grid* violationList(const QWidget& w)
{
    return fitoutControl<Grid>(&w, "MSFlexGrid1");
}
// The violation's attachment tiles: the pictures Image1(i) and the documents Label2(i).
int violationTileCount(const QWidget& w)
{
    int count = 0;
    for (const QString& kind : {QStringLiteral("Image1_"), QStringLiteral("Label2_")})
        for (int i = 0; !w.findChildren<QLabel*>(kind + QString::number(i)).isEmpty(); ++i) ++count;
    return count;
}

// A shown control that its window cuts off: the first one, named by its object
// name (or class) and where it lies; empty when every control is whole. A control
// inside a scrolled area is reached by scrolling and is not counted.
QString firstControlCutOff(QWidget* sub)
{
    QWidget* top = sub->window();
    const QRect inner(sub->mapTo(top, QPoint(0, 0)), sub->size());
    const QList<QWidget*> all = sub->findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (!w->isVisibleTo(sub) || w->width() <= 0 || w->height() <= 0 || w->isWindow()) continue;
        QRect clip = inner;
        bool scrolled = false;
        for (QWidget* p = w->parentWidget(); p && p != sub; p = p->parentWidget()) {
            if (auto* sa = qobject_cast<QAbstractScrollArea*>(p->parentWidget()); sa && sa->viewport() == p) {
                scrolled = true;
                break;
            }
            clip &= QRect(p->mapTo(top, QPoint(0, 0)), p->size());
        }
        if (scrolled) continue;
        const QRect r(w->mapTo(top, QPoint(0, 0)), w->size());
        if (!clip.adjusted(-1, -1, 1, 1).contains(r)) {
            const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
            const QString text = w->property("text").toString();
            return QStringLiteral("%1%2 at %3,%4 %5x%6 outside %7,%8 %9x%10")
                .arg(name, text.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(text))
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height())
                .arg(clip.x())
                .arg(clip.y())
                .arg(clip.width())
                .arg(clip.height());
        }
    }
    return {};
}

// The main window's MDI client area.
QMdiArea* mdiClient(const MDIForm1& w)
{
    return ui::control<QMdiArea>(&w, QStringLiteral("MDIClient"));
}
} // namespace

// A shown button (a choice, a tick box, a push button) narrower than its caption needs,
// so that the caption is cut: the first one, with its width and the width it needs;
// empty when every caption is whole.
QString firstCaptionCut(QWidget* area)
{
    for (QAbstractButton* b : area->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(area) || b->text().isEmpty()) continue;
        if (b->width() < b->sizeHint().width())
            return QStringLiteral("%1 \"%2\" %3 wide, needs %4").arg(b->objectName(), b->text()).arg(b->width()).arg(b->sizeHint().width());
    }
    return {};
}

class TestScreenTour : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

    // The main window loaded and shown at the size a row of the tour tries.
    static bool showMainWindow(MDIForm1& w, const QSize& window)
    {
        w.MDIForm_Load();
        w.resize(window);
        w.show();
        return QTest::qWaitForWindowExposed(&w);
    }
    // The open child window holding the screen of this object name, or null.
    static QMdiSubWindow* childNamed(MDIForm1& w, const QString& form)
    {
        if (QMdiSubWindow* sub = w.openChild(form)) return sub;
        for (QMdiSubWindow* s : mdiClient(w)->subWindowList())
            if (s->widget() && s->widget()->objectName() == form) return s;
        return nullptr;
    }
    // A picture of what the user sees, for looking at after the run (in the temp folder).
    static void saveShot(QWidget& w, const QString& name, const QSize& window)
    {
        w.grab().save(QDir::temp().filePath(QStringLiteral("tour_%1_%2x%3.png").arg(name).arg(window.width()).arg(window.height())));
    }
    // The two main window sizes every screen is tried at, as rows of one column.
    static void addWindowSizes()
    {
        QTest::addColumn<QSize>("window");
        for (const QSize& size : {QSize(1024, 768), QSize(1920, 1080)})
            QTest::addRow("%dx%d", size.width(), size.height()) << size;
    }

    static void checkWithinWindow(MDIForm1& w, QMdiSubWindow* sub, const QString& form, bool maximised)
    {
        const QRect inner = mdiClient(w)->viewport()->rect();
        if (maximised) {
            QVERIFY(sub->isMaximized());
            QCOMPARE(sub->size(), inner.size());
        } else {
            QVERIFY(!sub->isMaximized());
            QVERIFY2(inner.contains(sub->geometry()), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 in %6x%7")
                                                                     .arg(form)
                                                                     .arg(sub->x())
                                                                     .arg(sub->y())
                                                                     .arg(sub->width())
                                                                     .arg(sub->height())
                                                                     .arg(inner.width())
                                                                     .arg(inner.height())));
            // Centred, to a pixel.
            QVERIFY(qAbs(sub->geometry().center().x() - inner.center().x()) <= 1);
            QVERIFY(qAbs(sub->geometry().center().y() - inner.center().y()) <= 1);
        }
        const QString cut = firstControlCutOff(sub);
        QVERIFY2(cut.isEmpty(), qPrintable(form + QLatin1Char(' ') + cut));
    }

    // Runs a monthly report (B or C), drills the first row with a figure in the column (else
    // the first row) and opens the month sheet panel, the detail and output panels each
    // wholly inside the screen. With gridShot the drilled cell is scrolled into view and the
    // grid shot with its drill button.
    static void runDrillAndOutput(MDIForm1& w, reports::monthlyform::MonthlyScreen* screen, MessageRecorder& rec, int column,
                                  const QString& form, const QSize& window, bool gridShot)
    {
        const auto inside = [&](QWidget* part) {
            return screen->rect().contains(QRect(part->mapTo(screen, QPoint(0, 0)), part->size()));
        };
        screen->runClicked();
        QVERIFY(QTest::qWaitFor([&] { return !screen->isRunning(); }, 30000));
        QVERIFY2(rec.messages.isEmpty(), qPrintable(rec.last()));
        QVERIFY(ctl<Grid>(*screen, "MSFlexGrid1")->Rows() > 4);
        // A row with receivables of the month, else the first.
        int row = 3;
        for (int r = 3; r + 1 < ctl<Grid>(*screen, "MSFlexGrid1")->Rows(); ++r)
            if (ctl<Grid>(*screen, "MSFlexGrid1")->TextMatrix(r, column) != QStringLiteral("0.00") &&
                !ctl<Grid>(*screen, "MSFlexGrid1")->TextMatrix(r, column).isEmpty()) {
                row = r;
                break;
            }
        if (gridShot) {
            ctl<Grid>(*screen, "MSFlexGrid1")->scrollToItem(ctl<Grid>(*screen, "MSFlexGrid1")->item(row, column));
            QCoreApplication::processEvents();
        }
        screen->reportCellClicked(row, column);
        if (gridShot) {
            QVERIFY(ctl<QToolButton>(*screen, "Command10")->isVisible());
            saveShot(w, form + QStringLiteral("_grid"), window);
        }
        screen->drillClicked();
        QVERIFY(QTest::qWaitFor([&] { return !screen->isRunning(); }, 30000));
        QCoreApplication::processEvents();
        QVERIFY(drillPanel(*screen)->isVisible());
        QVERIFY(inside(drillPanel(*screen)));
        saveShot(w, form + QStringLiteral("_detail"), window);
        ctl<QPushButton>(*screen, "Command12")->click();
        screen->openMonthSheetClicked();
        QCoreApplication::processEvents();
        QVERIFY(inside(monthSheetPanel(*screen)));
        saveShot(w, form + QStringLiteral("_output"), window);
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
    }
    void cleanupTestCase() { m_db.reset(); }

    void screensOpenAtTheirSize_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("maximised");
        const struct {
            const char* entry;
            const char* form;
            bool maximised;
        } screens[] = {{"商铺信息处理", "frm房源信息", true},
                       {"楼域范围设置", "Frm楼域范围设置", false},
                       {"商户信息处理", "frm客户信息", true},
                       {"业主信息", "Frm业主信息", true},
                       {"客户属性设置", "frm客户属性设置", false},
                       {"业主属性设置", "frm业主属性设置", false},
                       {"收费项目设置", "frm收费项目设置", false},
                       {"管理项目设置", "frm管理处设置", false},
                       {"商铺一览表", "frm房源一览表", true},
                       {"商铺状态", "frm房产状态", true},
                       {"合同信息处理", "Frm合同信息", true},
                       {"合同审批处理", "Frm合同会签", true},
                       {"收款处理", "frm前台收款处理", true},
                       {"押金处理", "frm押金处理", true},
                       {"大额收款处理", "frm大业主收款处理", true},
                       {"商用自定义票据格式设置", "frm自定义票据格式设置", false},
                       {"付款通知单打印格式设置", "frm收款通知单格式设置", true},
                       {"付款通知单", "frm收款通知打印", true},
                       {"付款通知单打印", "frmPrint收款通知打印", true},
                       {"付款通知单打印格式对应收费项目设置", "frm收费通知单格式对应收费项目设置", false},
                       {"业主账单管理", "frm业主应收管理", true},
                       {"缴款通知书打印", "frm缴款通知书打印", true},
                       {"催缴通知单", "frm催缴通知单打印", true},
                       {"表具设置", "frm表具设置", false},
                       {"对应表具", "frm单元对应表具设置", false},
                       {"抄见数输入", "frm表具抄见数输入", true},
                       {"差额数量分摊", "frm总分表差额分摊处理", true},
                       {"单价测算处理", "frm电费单价测算", false},
                       {"使用数量输入", "frm使用数量输入", true},
                       {"能耗APP抄见数导入", "frm能耗APP抄见数导入", true},
                       {"能耗应收帐款调整", "frm应收帐调整", true},
                       {"停车应收帐款调整", "frm停车应收帐款调整", false},
                       {"提成模式设置", "frm提成模式设置", false},
                       {"提成标准调整处理", "frm提成标准调整处理", true},
                       {"商户营业额提成处理", "frm商户营业额输入", true},
                       {"客户信息一览表", "Frm客户信息一览表", true},
                       {"合同续签处理", "frm合同续签处理", true},
                       {"合同提醒设置", "Frm合同提醒设置", false},
                       {"合同到期提醒", "frm合同到期提醒", true},
                       {"应收帐款到期提醒", "frm应收帐款到期提醒", true},
                       {"开票明细统计", "frm开票数据统计", true},
                       {"合同结帐处理", "frm合同中止结账处理", true},
                       {"票据调换处理", "frm票据调换处理", true},
                       {"内部凭证换税控发票处理", "frm内部凭证换税控发票处理", true},
                       {"收入凭证获取", "frm收入凭证", true},
                       {"应收帐款分析", "frmRpt月应收帐款分析", true},
                       {"明细汇总表", "Frm明细汇总表", true},
                       {"综合月明细汇总表", "Frm综合月明细汇总表", true},
                       {"收缴考核", "frm考核统计", false},
                       {"客户分类统计", "frmrpt客户分类统计", false},
                       {"应收帐款综合统计", "frmrpt客户信息统计", false},
                       {"出租率统计", "frm出租率统计", false},
                       {"平均单价统计", "frm租金单价统计", false},
                       {"空置单元明细统计", "frmRpt空置单元明细表", true},
                       {"月报表", "Frm月报表", true},
                       {"实收明细统计", "frm收款日报表", true},
                       {"收款汇总表", "frm收款汇总表", true},
                       {"综合月报表B", "frm综合月报表B", true},
                       {"综合月报表C", "frm综合月报表C", true},
                       {"综合月分析报表", "frm月分析报表", true},
                       {"项目欠费汇总统计", "frm项目欠费汇总统计", true},
                       {"项目欠费统计", "frm项目欠费统计", false},
                       {"项目溢收汇总统计", "frm项目溢收汇总统计", false},
                       {"项目溢收统计", "frm项目溢收统计", false},
                       {"应收帐款明细统计", "frm应收明细", true},
                       {"应收帐款销帐情况", "frm租金收缴情况", true},
                       {"项目实收年度汇总", "frm项目实收年度汇总统计", true},
                       {"线上收费查询", "frm线上收费查询", false},
                       {"能耗分摊情况表", "frm能耗分摊情况表", true},
                       {"能耗分摊汇总统计", "frm能耗分摊汇总统计", true},
                       {"装修登记及违章处理", "frm装修登记", true},
                       // Hidden entries of the menu, run by name.
                       {"能耗环比分析图表", "frm能耗环比分析图表", true},
                       {"能耗同比分析图表", "frm能耗同比分析图表", true},
                       {"能耗分析统计图表", "frm能耗分析统计图表", true},
                       // No menu entry: opened by its form name.
                       {"", "frm应收款管理处月份统计", true},
                       {"", "frm应收帐款统计", true},
                       {"", "frm应收款处理", true},
                       {"", "frm收退款明细统计", true}};
        for (const QSize& size : {QSize(1024, 768), QSize(1920, 1080)})
            for (const auto& s : screens)
                QTest::addRow("%s %dx%d", s.form, size.width(), size.height())
                    << size << QString::fromUtf8(s.entry) << QString::fromUtf8(s.form) << s.maximised;
    }
    void screensOpenAtTheirSize()
    {
        QFETCH(QSize, window);
        QFETCH(QString, entry);
        QFETCH(QString, form);
        QFETCH(bool, maximised);
        MessageRecorder rec;
        MDIForm1 w;
        QVERIFY(showMainWindow(w, window));
        if (entry.isEmpty()) {
            allScreens(); // registers the program's screens, as the first menu entry does
            QVERIFY(ScreenRegistry::program());
            QWidget* screen = ScreenRegistry::program()->create(form);
            QVERIFY2(screen, qPrintable(form));
            showChildWindow(screen);
        } else {
            w.runMenuEntry(entry);
        }
        QCoreApplication::processEvents();
        QMdiSubWindow* sub = childNamed(w, form);
        QVERIFY2(sub, qPrintable(form));
        saveShot(w, form, window);
        checkWithinWindow(w, sub, form, maximised);
    }

    // Comprehensive monthly report B with its panels: the conditions under the grid, the
    // building picker, the detail panel of a drill over the grid and the output panel,
    // each wholly inside the screen.
    void monthlyReportPanelsOpenWhole_data()
    {
        addWindowSizes();
    }
    void monthlyReportPanelsOpenWhole()
    {
        QFETCH(QSize, window);
        MessageRecorder rec;
        MDIForm1 w;
        QVERIFY(showMainWindow(w, window));
        w.runMenuEntry(QStringLiteral("综合月报表B"));
        QCoreApplication::processEvents();
        QMdiSubWindow* sub = childNamed(w, QStringLiteral("frm综合月报表B"));
        QVERIFY(sub);
        auto* screen = dynamic_cast<frm综合月报表B*>(sub->widget());
        QVERIFY(screen);
        const auto inside = [&](QWidget* part) {
            return screen->rect().contains(QRect(part->mapTo(screen, QPoint(0, 0)), part->size()));
        };
        ctl<QListWidget>(*screen, "Combo1")->item(0)->setCheckState(Qt::Checked);
        ctl<QCheckBox>(*screen, "Check6")->click();
        screen->conditionsToggleClicked();
        QCoreApplication::processEvents();
        QVERIFY(conditionsPanel(*screen)->isVisible());
        QVERIFY(inside(conditionsPanel(*screen)));
        QVERIFY(inside(ctl<Grid>(*screen, "MSFlexGrid1")));
        // Every caption of the conditions whole beside the office and fee item lists,
        // with two offices ticked (the office breakdown shown).
        QVERIFY(ctl<QListWidget>(*screen, "Combo1")->count() >= 2);
        ctl<QListWidget>(*screen, "Combo1")->item(1)->setCheckState(Qt::Checked);
        QCoreApplication::processEvents();
        QVERIFY(officeFrame(*screen)->isVisible());
        QVERIFY(!ctl<QFrame>(*screen, "Picture2")->isHidden());
        saveShot(w, QStringLiteral("frm综合月报表B_two_offices"), window);
        QCOMPARE(firstCaptionCut(conditionsPanel(*screen)), QString());
        ctl<QListWidget>(*screen, "Combo1")->item(1)->setCheckState(Qt::Unchecked);
        ctl<QCheckBox>(*screen, "Check4")->click();
        ctl<QPushButton>(*screen, "Command5")->click();
        QCoreApplication::processEvents();
        QVERIFY(inside(placePicker(*screen)));
        saveShot(w, QStringLiteral("frm综合月报表B_conditions"), window);
        ctl<QPushButton>(*screen, "Command6_0")->click();

        ctl<QCheckBox>(*screen, "Check4")->click();
        runDrillAndOutput(w, screen, rec, 2, QStringLiteral("frm综合月报表B"), window, false);
    }

    // Report C's panels, its picker, its drill's detail panel and its output panel, each
    // wholly inside the screen.
    void monthlyReportCPanelsOpenWhole_data()
    {
        addWindowSizes();
    }
    void monthlyReportCPanelsOpenWhole()
    {
        QFETCH(QSize, window);
        MessageRecorder rec;
        MDIForm1 w;
        QVERIFY(showMainWindow(w, window));
        w.runMenuEntry(QStringLiteral("综合月报表C"));
        QCoreApplication::processEvents();
        QMdiSubWindow* sub = childNamed(w, QStringLiteral("frm综合月报表C"));
        QVERIFY(sub);
        auto* screen = dynamic_cast<frm综合月报表C*>(sub->widget());
        QVERIFY(screen);
        const auto inside = [&](QWidget* part) {
            return screen->rect().contains(QRect(part->mapTo(screen, QPoint(0, 0)), part->size()));
        };
        screen->leftChevronClicked(0);
        ctl<QListWidget>(*screen, "Combo1")->item(0)->setCheckState(Qt::Checked);
        ctl<QCheckBox>(*screen, "Check6")->click();
        ctl<QCheckBox>(*screen, "Check7")->click();
        QCoreApplication::processEvents();
        QVERIFY(inside(ctl<QFrame>(*screen, "Picture6")));
        saveShot(w, QStringLiteral("frm综合月报表C_left"), window);
        screen->bottomChevronClicked(0);
        QCoreApplication::processEvents();
        QVERIFY(conditionsPanel(*screen)->isVisible());
        QVERIFY(inside(conditionsPanel(*screen)));
        QVERIFY(inside(ctl<QFrame>(*screen, "Picture4")));
        saveShot(w, QStringLiteral("frm综合月报表C_conditions"), window);
        QCOMPARE(firstCaptionCut(conditionsPanel(*screen)), QString());
        ctl<QCheckBox>(*screen, "Check4")->click();
        ctl<QPushButton>(*screen, "Command5")->click();
        QCoreApplication::processEvents();
        QVERIFY(inside(placePicker(*screen)));
        saveShot(w, QStringLiteral("frm综合月报表C_picker"), window);
        ctl<QPushButton>(*screen, "Command6_0")->click();
        ctl<QCheckBox>(*screen, "Check4")->click();

        runDrillAndOutput(w, screen, rec, 28, QStringLiteral("frm综合月报表C"), window, true);
    }

    // The difference rates, opened from the app reading import's "差异率设置" button.
    void differenceRatesOpenWhole_data()
    {
        addWindowSizes();
    }
    void differenceRatesOpenWhole()
    {
        QFETCH(QSize, window);
        MessageRecorder rec;
        MDIForm1 w;
        QVERIFY(showMainWindow(w, window));
        w.runMenuEntry(QStringLiteral("能耗APP抄见数导入"));
        QCoreApplication::processEvents();
        QMdiSubWindow* import = childNamed(w, QStringLiteral("frm能耗APP抄见数导入"));
        QVERIFY(import);
        auto* button = import->widget()->findChild<QPushButton*>(QStringLiteral("Command4"));
        QVERIFY(button);
        button->click();
        QCoreApplication::processEvents();
        const QString form = QStringLiteral("frm抄表数据差异率设置");
        QMdiSubWindow* sub = childNamed(w, form);
        QVERIFY(sub);
        saveShot(w, form, window);
        // Opened over the maximised import screen, it takes the main window as that one does.
        checkWithinWindow(w, sub, form, true);
        sub->close();
    }

    // The fee standards of a contract, opened from the contract screen's lease-cost button.
    void feeStandardsOpenWhole_data()
    {
        addWindowSizes();
    }
    void feeStandardsOpenWhole()
    {
        QFETCH(QSize, window);
        MessageRecorder rec;
        MDIForm1 w;
        QVERIFY(showMainWindow(w, window));
        allScreens(); // the areas install the contract screen's openers
        QVERIFY(contracts::feeStandardScreen());
        // The summary the contract screen hands over, as long as a real contract's.
        const QString summary = contracts::leaseSummary(QStringLiteral("HT33-0001"), QStringLiteral("云杉咖啡二号店租赁合同"),
                                                        QStringLiteral("云杉咖啡有限公司"), QDate(2025, 1, 1), QDate(2027, 12, 31),
                                                        QStringLiteral("120.50"), QStringLiteral("1200000.00"));
        contracts::feeStandardScreen()({summary, QStringLiteral("HT33-0001"), QStringLiteral("120.50")});
        QCoreApplication::processEvents();
        const QString form = QStringLiteral("frm收费标准设置");
        QMdiSubWindow* sub = childNamed(w, form);
        QVERIFY(sub);
        // The screen waits for a fee item; the user picks the first one that has periods.
        auto* screen = dynamic_cast<frm收费标准设置*>(sub->widget());
        QVERIFY(screen);
        auto* setItems = screen->findChild<QComboBox*>(QStringLiteral("Combo4"));
        QVERIFY(setItems && setItems->count() > 0);
        screen->chooseItem(setItems->itemData(0).toString());
        QVERIFY(screen->findChild<Grid*>(QStringLiteral("MSFlexGrid1"))->Rows() > 1);
        QCoreApplication::processEvents();
        saveShot(w, form, window);
        checkWithinWindow(w, sub, form, true);
    }

    // The commission screens opened by their openers: the band screen from the mode
    // screen's button, the contract standards from a caller handing over contract and mode.
    void commissionOpenersOpenWhole_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("form");
        for (const QSize& size : {QSize(1024, 768), QSize(1920, 1080)})
            for (const char* form : {"frm提成模式详细设置", "frm收费提成标准设置"})
                QTest::addRow("%s %dx%d", form, size.width(), size.height()) << size << QString::fromUtf8(form);
    }
    void commissionOpenersOpenWhole()
    {
        QFETCH(QSize, window);
        QFETCH(QString, form);
        MessageRecorder rec;
        MDIForm1 w;
        QVERIFY(showMainWindow(w, window));
        if (form == QString::fromUtf8("frm提成模式详细设置")) {
            w.runMenuEntry(QStringLiteral("提成模式设置"));
            QCoreApplication::processEvents();
            QWidget* modes = w.openChild(QStringLiteral("frm提成模式设置"))->widget();
            auto* list = modes->findChild<QListWidget*>(QStringLiteral("List1"));
            QVERIFY(list && list->count() > 0);
            list->setCurrentRow(0);
            emit list->itemClicked(list->currentItem());
            modes->findChild<QPushButton*>(QStringLiteral("Command5"))->click();
        } else {
            auto* screen = new frm收费提成标准设置;
            screen->setContract(QStringLiteral("HT32-0001"));
            screen->setMode(QStringLiteral("TC01"), QString::fromUtf8("营业额阶梯提成"));
            showChildWindow(screen);
        }
        QCoreApplication::processEvents();
        QMdiSubWindow* sub = childNamed(w, form);
        QVERIFY2(sub, qPrintable(form));
        saveShot(w, form, window);
        checkWithinWindow(w, sub, form, form == QString::fromUtf8("frm收费提成标准设置"));
    }

    // The voucher screen from its menu entry with an income draft of the card payments:
    // lines, the handling fee's line and the attached receipts.
    void incomeDraftOpensWhole_data()
    {
        addWindowSizes();
    }
    void incomeDraftOpensWhole()
    {
        QFETCH(QSize, window);
        MessageRecorder rec;
        MDIForm1 w;
        QVERIFY(showMainWindow(w, window));
        w.runMenuEntry(QString::fromUtf8("收入凭证获取"));
        QCoreApplication::processEvents();
        const QString form = QString::fromUtf8("frm收入凭证");
        QMdiSubWindow* sub = childNamed(w, form);
        QVERIFY(sub);
        auto* screen = static_cast<frm收入凭证*>(sub->widget());
        auto* methods = ui::control<QComboBox>(screen, QStringLiteral("ImageCombo1"));
        methods->setCurrentIndex(methods->findText(QString::fromUtf8("刷卡")));
        ui::control<VoucherCommandPanel>(screen, QStringLiteral("Frame1"))->paymentMethodChosen();
        screen->fetchClicked();
        QCoreApplication::processEvents();
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(QLatin1Char('\n'))));
        QVERIFY(ui::control<QPushButton>(screen, QStringLiteral("Command3"))->isEnabled());
        QVERIFY(ui::control<Grid>(screen, QStringLiteral("MSFlexGrid3"))->Rows() > 2);
        const VoucherPageView* page = ui::control<VoucherPageView>(screen, QStringLiteral("Picture1"));
        QVERIFY(page->pages().lines().last().summary.endsWith(QString::fromUtf8("手续费")));
        saveShot(w, form + QStringLiteral("_draft"), window);
        checkWithinWindow(w, sub, form, true);
    }

    // The print windows of vouchers and payment claims as the voucher screen and the
    // settlement reach them: the two dialogs wholly on the desktop, nothing cut off, the
    // sheet a child window within the main window.
    void voucherPrintWindowsOpenWhole_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("form");
        for (const QSize& size : {QSize(1024, 768), QSize(1920, 1080)})
            for (const char* form : {"frm收款凭证打印", "frm财务凭证打印", "frm一事一报凭证打印"})
                QTest::addRow("%s %dx%d", form, size.width(), size.height()) << size << QString::fromUtf8(form);
    }
    void voucherPrintWindowsOpenWhole()
    {
        QFETCH(QSize, window);
        QFETCH(QString, form);
        MessageRecorder rec;
        MDIForm1 w;
        QVERIFY(showMainWindow(w, window));
        allScreens(); // the voucher area installs the settlement's opener
        const qint64 claim =
            Db::shared().scalar(QString::fromUtf8("SELECT MAX(报销单ID) FROM 报销单表 WHERE 一事一报 = 1")).toLongLong();
        QVERIFY(claim > 0);
        if (form == QString::fromUtf8("frm一事一报凭证打印")) {
            QVERIFY(collection::claims::claimPrintOpener()(form, claim));
            QCoreApplication::processEvents();
            QMdiSubWindow* sub = childNamed(w, form);
            QVERIFY(sub);
            QTest::qWait(50);
            saveShot(w, form, window);
            checkWithinWindow(w, sub, form, true);
            return;
        }
        QString seen, cut;
        QRect where;
        QTimer::singleShot(200, [&] {
            QWidget* d = QApplication::activeModalWidget();
            if (!d) return;
            seen = d->objectName();
            where = d->frameGeometry();
            cut = firstControlCutOff(d);
            saveShot(*d, form, window);
            d->close();
        });
        if (form == QString::fromUtf8("frm财务凭证打印")) {
            QVERIFY(collection::claims::claimPrintOpener()(form, claim));
        } else {
            w.runMenuEntry(QString::fromUtf8("收入凭证获取"));
            QCoreApplication::processEvents();
            auto* screen = static_cast<frm收入凭证*>(childNamed(w, QString::fromUtf8("frm收入凭证"))->widget());
            Grid* g = ui::control<Grid>(screen, QStringLiteral("MSFlexGrid1"));
            QVERIFY(g->Rows() > g->FixedRows());
            g->setRow(g->FixedRows());
            screen->voucherClicked();
            QVERIFY(ui::control<QPushButton>(screen, QStringLiteral("Command6"))->isEnabled());
            screen->printVoucherClicked();
        }
        QCOMPARE(seen, form);
        QVERIFY2(cut.isEmpty(), qPrintable(form + QLatin1Char(' ') + cut));
        QVERIFY(QRect(QPoint(0, 0), window).contains(QRect(where.topLeft() - w.geometry().topLeft(), where.size())) ||
                w.screen()->availableGeometry().contains(where));
    }

    // The fit-out screen from its menu entry with the demo registration: a fee typed and
    // ticked for printing, the refund, end and party panels, and the fixed receipt form
    // the print of a plain receipt type shows; each wholly in view.
    void fitOutPanelsOpenWhole_data()
    {
        addWindowSizes();
    }
    void fitOutPanelsOpenWhole()
    {
        QFETCH(QSize, window);
        MessageRecorder rec;
        MDIForm1 w;
        QVERIFY(showMainWindow(w, window));
        w.runMenuEntry(QString::fromUtf8("装修登记及违章处理"));
        QCoreApplication::processEvents();
        const QString form = QString::fromUtf8("frm装修登记");
        QMdiSubWindow* sub = childNamed(w, form);
        QVERIFY(sub);
        auto* screen = static_cast<frm装修登记*>(sub->widget());
        QComboBox* office = fitoutControl<QComboBox>(fitoutTreePanel(*screen), "Combo1");
        office->setCurrentIndex(office->findText(QStringLiteral("32"), Qt::MatchStartsWith));
        screen->officeChosen();
        QTreeWidgetItem* running = fitoutTreePanel(*screen)->nodeOf(QString::fromUtf8("装修中"));
        QVERIFY(running && running->childCount() > 0);
        QTreeWidget* tree = fitoutControl<QTreeWidget>(fitoutTreePanel(*screen), "TreeView1");
        tree->setCurrentItem(running->child(0));
        screen->registrationClicked(running->child(0));
        QVERIFY(screen->loadedId() != 0);
        // The node's whole address and name, reached by scrolling sideways.
        QCoreApplication::processEvents();
        QVERIFY(tree->columnWidth(0) >= tree->indentation() + tree->fontMetrics().horizontalAdvance(running->child(0)->text(0)));

        // A fee on the fit-out receipt type, ticked for printing.
        fitoutFeePanel(*screen)->clickFeeCell(2, 1);
        fitoutFeePanel(*screen)->feeItemChosen(1);
        fitoutFeePanel(*screen)->clickFeeCell(2, 5);
        QLineEdit* cellEditor = fitoutControl<QLineEdit>(fitoutFeePanel(*screen), "Text2");
        cellEditor->setText(QStringLiteral("800"));
        emit cellEditor->textEdited(QStringLiteral("800"));
        fitoutFeePanel(*screen)->clickFeeCell(2, 6);
        const QList<QListWidgetItem*> types = fitoutControl<QListWidget>(screen, "List2")->findItems(QStringLiteral("ZXSJ"), Qt::MatchStartsWith);
        QVERIFY(!types.isEmpty());
        fitoutFeePanel(*screen)->receiptTypeChosen(fitoutControl<QListWidget>(screen, "List2")->row(types.first()));
        fitoutFeePanel(*screen)->clickFeeCell(2, 7);
        QVERIFY(fitoutFeePanel(*screen)->rows().at(1).ticked);
        QCoreApplication::processEvents();
        // Every fee column in view, the sheet number too: nothing to scroll sideways for.
        QCOMPARE(fitoutFeeGrid(*screen)->horizontalScrollBar()->maximum(), 0);
        saveShot(w, form + QStringLiteral("_fees"), window);
        checkWithinWindow(w, sub, form, true);

        const auto panelWhole = [&](OverlayPanel* panel, const char* name) {
            QVERIFY2(panel->isVisible(), name);
            QCoreApplication::processEvents();
            saveShot(w, form + QLatin1Char('_') + QString::fromLatin1(name), window);
            QVERIFY2(sub->widget()->rect().contains(panel->geometry()), name);
            checkWithinWindow(w, sub, form, true);
            panel->close();
        };
        fitoutFeePanel(*screen)->clickFeeCell(1, 1);
        fitoutFeePanel(*screen)->refundClicked();
        panelWhole(fitoutRefundPanel(*screen), "refund");
        screen->endFitoutClicked();
        panelWhole(fitoutEndPanel(*screen), "end");

        // The plain receipt type prints on the fixed form; closing it writes nothing.
        QString seen, cut;
        QRect where;
        QTimer::singleShot(200, [&] {
            QWidget* d = QApplication::activeModalWidget();
            if (!d) return;
            seen = d->objectName();
            where = d->frameGeometry();
            cut = firstControlCutOff(d);
            saveShot(*d, QString::fromUtf8("frm票据打印"), window);
            d->close();
        });
        fitoutFeePanel(*screen)->printSaveClicked();
        QCOMPARE(seen, QString::fromUtf8("frm票据打印"));
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
        QVERIFY(QRect(QPoint(0, 0), window).contains(QRect(where.topLeft() - w.geometry().topLeft(), where.size())) ||
                w.screen()->availableGeometry().contains(where));
        QVERIFY(fitoutFeePanel(*screen)->rows().at(1).isNew());

        screen->newRegistrationClicked();
        // Every contract number and location whole in the chooser.
        const Grid* parties = fitoutControl<Grid>(fitoutPartyPanel(*screen), "MSFlexGrid2");
        QVERIFY(parties->Rows() > 1);
        for (int r = 1; r < parties->Rows(); ++r)
            for (int c : {1, 3})
                QVERIFY2(parties->columnWidth(c) > parties->fontMetrics().horizontalAdvance(parties->TextMatrix(r, c)),
                         qPrintable(parties->TextMatrix(r, c)));
        panelWhole(fitoutPartyPanel(*screen), "party");
        // The owners' side lists the demo owners too, each whole.
        fitoutPartyPanel(*screen)->cancelClicked(); // the chooser cancelled: "新登记" again
        screen->newRegistrationClicked();
        fitoutControl<QCheckBox>(fitoutPartyPanel(*screen), "Check2")->setChecked(true);
        fitoutPartyPanel(*screen)->ownersClicked();
        QVERIFY(parties->Rows() > 1);
        for (int r = 1; r < parties->Rows(); ++r)
            for (int c : {1, 2})
                QVERIFY2(parties->columnWidth(c) > parties->fontMetrics().horizontalAdvance(parties->TextMatrix(r, c)),
                         qPrintable(parties->TextMatrix(r, c)));
        panelWhole(fitoutPartyPanel(*screen), "owners");
    }

    // The violation screen from the fit-out screen's "违章处理" on the demo registration:
    // wholly on the desktop, no control cut, its tiles and state line shown.
    void fitOutViolationsOpenWhole_data()
    {
        addWindowSizes();
    }
    void fitOutViolationsOpenWhole()
    {
        QFETCH(QSize, window);
        MessageRecorder rec;
        MDIForm1 w;
        QVERIFY(showMainWindow(w, window));
        w.runMenuEntry(QString::fromUtf8("装修登记及违章处理"));
        QCoreApplication::processEvents();
        QMdiSubWindow* sub = childNamed(w, QString::fromUtf8("frm装修登记"));
        QVERIFY(sub);
        auto* screen = static_cast<frm装修登记*>(sub->widget());
        QComboBox* office = fitoutControl<QComboBox>(fitoutTreePanel(*screen), "Combo1");
        office->setCurrentIndex(office->findText(QStringLiteral("32"), Qt::MatchStartsWith));
        screen->officeChosen();
        QTreeWidgetItem* running = fitoutTreePanel(*screen)->nodeOf(QString::fromUtf8("装修中"));
        QVERIFY(running && running->childCount() > 0);
        screen->registrationClicked(running->child(0));
        QVERIFY(ui::control<QPushButton>(screen, QStringLiteral("Command16"))->isEnabled());
        QString seen, cut, state;
        QRect where;
        int tiles = 0;
        QTimer::singleShot(200, [&] {
            auto* d = dynamic_cast<frm装修违章处理*>(QApplication::activeModalWidget());
            if (!d) return;
            violationList(*d)->setRow(1);
            d->violationPicked();
            QCoreApplication::processEvents();
            seen = d->objectName();
            where = d->frameGeometry();
            cut = firstControlCutOff(d);
            state = fitoutControl<QLabel>(d, "Label3")->text();
            tiles = violationTileCount(*d);
            saveShot(*d, seen, window);
            d->printClicked();
            QCoreApplication::processEvents();
            saveShot(*d, seen + QStringLiteral("_sheet"), window);
            d->reject();
        });
        screen->violationsClicked();
        QCOMPARE(seen, QString::fromUtf8("frm装修违章处理"));
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
        QVERIFY(state.startsWith(QString::fromUtf8("此违章尚未处理")));
        QCOMPARE(tiles, 2);
        QVERIFY(QRect(QPoint(0, 0), window).contains(QRect(where.topLeft() - w.geometry().topLeft(), where.size())) ||
                w.screen()->availableGeometry().contains(where));
    }

    // The settings dialogs the menu opens modally: wholly on the main window's desktop.
    void dialogsOpenWhole_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("form");
        const struct {
            const char* entry;
            const char* form;
        } dialogs[] = {{"开票服务器及纳税人设置", "frm开票服务器及纳税人设置"},
                       {"开票部门对应税控钥匙设置", "frm开票部门对应税控钥匙设置"},
                       {"业态设置", "frm业态设置"},
                       {"提成应收账权限设置", "frm提成应收账权限设置"}};
        for (const QSize& size : {QSize(1024, 768), QSize(1920, 1080)})
            for (const auto& d : dialogs)
                QTest::addRow("%s %dx%d", d.form, size.width(), size.height())
                    << size << QString::fromUtf8(d.entry) << QString::fromUtf8(d.form);
    }
    void dialogsOpenWhole()
    {
        QFETCH(QSize, window);
        QFETCH(QString, entry);
        QFETCH(QString, form);
        MessageRecorder rec;
        MDIForm1 w;
        QVERIFY(showMainWindow(w, window));
        QString seen, cut;
        QRect where;
        QTimer::singleShot(200, [&] {
            QWidget* d = QApplication::activeModalWidget();
            if (!d) return;
            seen = d->objectName();
            where = d->frameGeometry();
            cut = firstControlCutOff(d);
            saveShot(*d, form, window);
            d->close();
        });
        w.runMenuEntry(entry);
        QCOMPARE(seen, form);
        QVERIFY2(cut.isEmpty(), qPrintable(form + QLatin1Char(' ') + cut));
        QVERIFY(QRect(QPoint(0, 0), window).contains(QRect(where.topLeft() - w.geometry().topLeft(), where.size())) ||
                w.screen()->availableGeometry().contains(where));
    }

    // The dunning windows from their openers: the print control window from the second
    // dunning screen's "打印" (the demo's arrears ticked), and the dunning sheet from the
    // demo caller.
    void dunningOpenersOpenWhole_data()
    {
        addWindowSizes();
    }
    void dunningOpenersOpenWhole()
    {
        QFETCH(QSize, window);
        MessageRecorder rec;
        MDIForm1 w;
        QVERIFY(showMainWindow(w, window));
        frm催缴通知单打印* second = nullptr;
        frm催缴通知单* sheet = openDunningSheet(QStringLiteral("32"), &second);
        QVERIFY(sheet);
        QCoreApplication::processEvents();
        QMdiSubWindow* sub = childNamed(w, QStringLiteral("frm催缴通知单"));
        QVERIFY(sub);
        QVERIFY(sheet->accountCount() > 0);
        saveShot(w, QStringLiteral("frm催缴通知单"), window);
        // Opened over the maximised second screen, it takes the whole area as the child windows do.
        checkWithinWindow(w, sub, QStringLiteral("frm催缴通知单"), true);
        closeScreen(sheet);

        if (QTreeWidgetItem* item = notices::dunningtree::nodeOf(ui::control<QTreeWidget>(second, QStringLiteral("TreeView3")), QStringLiteral("X01"))) item->setCheckState(0, Qt::Checked);
        second->Command2_Click();
        for (QTreeWidgetItem* n : notices::dunningtree::nodesOf(ui::control<QTreeWidget>(second, QStringLiteral("TreeView1")))) n->setCheckState(0, Qt::Checked);
        QString cut;
        QRect where;
        second->showControl = [&](frm打印控制* control) {
            control->show();
            CenterChildForm(control);
            QCoreApplication::processEvents();
            where = control->frameGeometry();
            cut = firstControlCutOff(control);
            saveShot(*control, QStringLiteral("frm打印控制"), window);
            control->close();
        };
        QVERIFY(second->Command3_Click());
        QVERIFY(ui::control<QListWidget>(second->printControl(), QStringLiteral("List1"))->count() > 0);
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
        QVERIFY(QRect(QPoint(0, 0), window).contains(QRect(where.topLeft() - w.geometry().topLeft(), where.size())) ||
                w.screen()->availableGeometry().contains(where));
    }
};

QTEST_MAIN(TestScreenTour)
#include "tst_screen_tour.moc"
