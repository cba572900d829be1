// The one-matter-one-report sheet: the approval chain's rows, wraps and pages, the
// reason's printed lines, and the screen on the demo claim (drawn, resized, printed).
#include <QtTest/QtTest>

#include <QPrintDialog>
#include <QPushButton>
#include <QAbstractScrollArea>

#include "common/db.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/session.h"
#include "common/text.h"
#include "support/demosession.h"
#include "support/findcontrol.h"
#include "support/testdb.h"
#include "vouchers/claimsheet.h"
#include "vouchers/frm一事一报凭证打印.h"
#include "vouchers/surfaceview.h"

using vouchers::SheetItem;

namespace {

QList<SheetItem> ofKind(const QList<SheetItem>& items, SheetItem::Kind kind)
{
    QList<SheetItem> out;
    for (const SheetItem& i : items)
        if (i.kind == kind) out << i;
    return out;
}

// The separators the chain adds: rules across the sheet between y 205.8 and 266.7.
QList<SheetItem> separators(const QList<SheetItem>& items)
{
    QList<SheetItem> out;
    for (const SheetItem& i : ofKind(items, SheetItem::Rule))
        if (i.page == 1 && i.y == i.y2 && i.y > 205.8 && i.y < 266.7) out << i;
    return out;
}

vouchers::ClaimSheetData withLevels(const QStringList& levels)
{
    vouchers::ClaimSheetData d;
    int n = 0;
    for (const QString& l : levels) d.steps << vouchers::SheetStep{l, S("审批人%1").arg(++n), QString(), QDate(2024, 5, n)};
    return d;
}

class JammedPrinter : public RecordingSurface {
protected:
    void drawLine(const QPointF&, const QPointF&, int, const QColor&) override { throw PrintError("out of paper"); }
};

// The sheet's page (Picture3) and the frame it lies on (Picture1), found by their names.
SurfacePageView* sheetPage(const QWidget& w)
{
    return ui::control<SurfacePageView>(&w, QStringLiteral("Picture3"));
}

QAbstractScrollArea* sheetFrame(const QWidget& w)
{
    return ui::control<QAbstractScrollArea>(&w, QStringLiteral("Picture1"));
}

} // namespace

class TestClaimSheet : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
        AppContext::current().CompanyName = S("某某商业管理有限公司");
    }
    void cleanupTestCase() { m_db.reset(); }

    void chainRows_data()
    {
        QTest::addColumn<QStringList>("levels");
        QTest::addColumn<QList<double>>("levelTops");
        QTest::addColumn<QList<QPointF>>("approvers");
        QTest::addColumn<int>("separatorCount");
        QTest::newRow("A A B") << QStringList{S("A"), S("A"), S("B")} << QList<double>{207.4, 214.8}
                               << QList<QPointF>{{49.2, 207.4}, {84.2, 207.4}, {49.2, 214.8}} << 1;
        QTest::newRow("A B A") << QStringList{S("A"), S("B"), S("A")} << QList<double>{207.4, 214.8, 222.2}
                               << QList<QPointF>{{49.2, 207.4}, {49.2, 214.8}, {49.2, 222.2}} << 2;
        QTest::newRow("five of one level") << QStringList(5, S("A")) << QList<double>{207.4}
                                           << QList<QPointF>{{49.2, 207.4}, {84.2, 207.4}, {119.2, 207.4}, {154.2, 207.4}, {49.2, 214.8}}
                                           << 0;
        QTest::newRow("empty level first") << QStringList{QString(), QString(), S("B")} << QList<double>{207.4, 214.8}
                                           << QList<QPointF>{{49.2, 207.4}, {84.2, 207.4}, {49.2, 214.8}} << 1;
    }
    void chainRows()
    {
        QFETCH(QStringList, levels);
        QFETCH(QList<double>, levelTops);
        QFETCH(QList<QPointF>, approvers);
        QFETCH(int, separatorCount);
        const vouchers::ClaimSheetData d = withLevels(levels);
        const QList<SheetItem> items = vouchers::sheetItems(&d, S("公司"));
        const QList<SheetItem> levelItems = ofKind(items, SheetItem::Level);
        QCOMPARE(levelItems.size(), levelTops.size());
        for (int i = 0; i < levelTops.size(); ++i) QVERIFY(qAbs(levelItems.at(i).y - levelTops.at(i)) < 1e-9);
        const QList<SheetItem> approverItems = ofKind(items, SheetItem::Approver);
        QCOMPARE(approverItems.size(), approvers.size());
        for (int i = 0; i < approvers.size(); ++i) {
            QVERIFY(qAbs(approverItems.at(i).x - approvers.at(i).x()) < 1e-9);
            QVERIFY(qAbs(approverItems.at(i).y - approvers.at(i).y()) < 1e-9);
        }
        const QList<SheetItem> rules = separators(items);
        QCOMPARE(rules.size(), separatorCount);
        if (separatorCount) QVERIFY(qAbs(rules.first().y - (207.4 + 1.5 * 3.7)) < 1e-9);
        QCOMPARE(vouchers::sheetPageCount(items), 1);
    }

    void aLongChainGoesOnASecondPage()
    {
        QStringList levels;
        for (int i = 0; i < 10; ++i) levels << S("L%1").arg(i);
        const vouchers::ClaimSheetData d = withLevels(levels);
        const QList<SheetItem> items = vouchers::sheetItems(&d, S("公司"));
        QCOMPARE(vouchers::sheetPageCount(items), 2);
        const QList<SheetItem> levelItems = ofKind(items, SheetItem::Level);
        // Eight rows fit above the bottom border; the ninth begins page 2.
        QCOMPARE(levelItems.at(7).page, 1);
        QVERIFY(qAbs(levelItems.at(7).y - 259.2) < 1e-9);
        QCOMPARE(levelItems.at(8).page, 2);
        QVERIFY(levelItems.at(8).y < 100);
        RecordingSurface s;
        QVERIFY(vouchers::printSheet(s, items).isEmpty());
        QCOMPARE(s.pageCount(), 2);
        QVERIFY(s.findText(S("付款申请书"), 2));
        QVERIFY(s.findText(S("L9"), 2));
    }

    void reasonLines()
    {
        RecordingSurface s;
        s.setScaleMode(UnitMillimeters);
        s.setFont(S("宋体"), 11.25);
        auto width = [&](const QString& t) { return s.TextWidth(t); };
        // Twenty characters with one CR LF: two lines without the break.
        const QString twenty = S("一二三四五六七八九十") + S("\r\n") + S("甲乙丙丁戊己庚辛壬癸");
        QCOMPARE(vouchers::reasonLines(twenty, width), (QStringList{S("一二三四五六七八九十"), S("甲乙丙丁戊己庚辛壬癸")}));
        // A long reason: every line just reaches 146 mm, no character lost.
        const QString longText = QString(200, QChar(0x7406));
        const QStringList lines = vouchers::reasonLines(longText, width);
        QVERIFY(lines.size() > 2);
        QCOMPARE(lines.join(QString()), longText);
        for (int i = 0; i + 1 < lines.size(); ++i) {
            QVERIFY(width(lines.at(i)) >= 146);
            QVERIFY(width(lines.at(i).chopped(1)) < 146);
        }
        // A single character after a break stands on its own last line.
        QCOMPARE(vouchers::reasonLines(S("理由\r\n止"), width).last(), S("止"));
        // A CR without its LF ends the line and loses no character after it.
        QCOMPARE(vouchers::reasonLines(S("理由\r止步"), width), (QStringList{S("理由"), S("止步")}));
    }

    void reasonPrintsInLinesAtItsSize()
    {
        vouchers::ClaimSheetData d;
        d.reason = S("一二三四五六七八九十\r\n甲乙丙丁戊己庚辛壬癸");
        RecordingSurface s;
        QVERIFY(vouchers::printSheet(s, vouchers::sheetItems(&d, QString())).isEmpty());
        const PrintOp* first = s.findText(S("一二三四五六七八九十"));
        const PrintOp* second = s.findText(S("甲乙丙丁戊己庚辛壬癸"));
        QVERIFY(first && second);
        s.setScaleMode(UnitMillimeters);
        s.setFont(S("宋体"), 11.25);
        const double h = s.TextHeight(S("的"));
        QVERIFY(qAbs((second->p1.y() - first->p1.y()) * 25.4 / 1440 - 1.2 * h) < 0.01);
        QCOMPARE(first->fontSize, 11.25);
        // "№" alone without a claim number; captions print, values are the claim's.
        QVERIFY(s.findText(S("№")));
        QVERIFY(s.findText(S("第三部分：复核及审批资料")));
    }

    // The heading is bold on the screen; the printer takes only face and size from an
    // item, so the paper is regular weight throughout.
    void paperIsRegularWeight()
    {
        const vouchers::ClaimSheetData d = withLevels({S("A")});
        const QList<SheetItem> items = vouchers::sheetItems(&d, S("某某商业管理有限公司"));
        RecordingSurface screen;
        vouchers::drawSheetPage(screen, items, 1, vouchers::SheetInk::Screen);
        const PrintOp* title = screen.findText(S("付款申请书"));
        QVERIFY(title && title->bold && title->fontSize == 15);
        RecordingSurface paper;
        QVERIFY(vouchers::printSheet(paper, items).isEmpty());
        for (const PrintOp& op : paper.texts(1)) QVERIFY2(!op.bold, qPrintable(op.text));
        QCOMPARE(paper.findText(S("付款申请书"))->fontSize, 15.0);
    }

    void amountsEndWhereTheirDesignEnds()
    {
        vouchers::ClaimSheetData d;
        d.budget = S("50000.00");
        d.contractTotal = S("0.00");
        d.number = S("0101-00000001");
        RecordingSurface s;
        QVERIFY(vouchers::printSheet(s, vouchers::sheetItems(&d, QString())).isEmpty());
        s.setScaleMode(UnitMillimeters);
        s.setFont(S("宋体"), 11.25);
        const double end = 175.7 + s.TextWidth(S("0.00"));
        const PrintOp* budget = s.findText(S("50000.00"));
        QVERIFY(budget);
        QVERIFY(qAbs((budget->p1.x() + budget->width) * 25.4 / 1440 - end) < 0.05);
        // The claim number ends at the right border.
        const PrintOp* number = s.findText(S("№0101-00000001"));
        QVERIFY(number);
        QVERIFY((number->p1.x() + number->width) * 25.4 / 1440 <= 191.05);
    }

    void screenShowsTheDemoClaim()
    {
        const qint64 id = Db::shared().scalar(S("SELECT MAX(报销单ID) FROM 报销单表 WHERE 一事一报 = 1")).toLongLong();
        QVERIFY(id > 0);
        RecordingSurface printer;
        MessageRecorder rec;
        auto* w = new frm一事一报凭证打印;
        w->setPrintSurface(&printer);
        w->setClaim(id);
        w->resize(1024, 700);
        w->show();
        QTRY_VERIFY(w->sheetLoaded());
        QVERIFY(rec.texts().isEmpty());
        // Three approved steps on two levels: two rows, one separator.
        QCOMPARE(ofKind(w->items(), SheetItem::Level).size(), 2);
        QCOMPARE(ofKind(w->items(), SheetItem::Approver).size(), 3);
        QCOMPARE(separators(w->items()).size(), 1);
        // The claim's texts are blue on the screen, the captions black.
        const RecordingSurface& shown = sheetPage(*w)->surface();
        QVERIFY(shown.findText(S("部门审核")));
        QCOMPARE(shown.findText(S("部门审核"))->color, QColor(0, 0, 255));
        QCOMPARE(shown.findText(S("付款申请书"))->color, QColor(Qt::black));
        // The page at the top of its frame, centred. A drag moves it freely with the
        // pointer, also across and past the frame, which is wider than the page; a
        // resize puts it back.
        QWidget* page = sheetPage(*w);
        const QPoint home((sheetFrame(*w)->viewport()->width() - page->width()) / 2, 0);
        QVERIFY(home.x() > 0);
        QCOMPARE(page->pos(), home);
        auto mouse = [&](QEvent::Type type, const QPoint& onPage) {
            const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
            QMouseEvent e(type, onPage, page->mapToGlobal(onPage), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                          Qt::NoModifier);
            QApplication::sendEvent(page, &e);
        };
        mouse(QEvent::MouseButtonPress, {200, 300});
        mouse(QEvent::MouseMove, {150, 350}); // left and down
        QCOMPARE(page->pos(), home + QPoint(-50, 50));
        mouse(QEvent::MouseMove, {180, 50}); // the pressed point moved on, up past the frame's top
        QCOMPARE(page->pos(), home + QPoint(-70, -200));
        mouse(QEvent::MouseButtonRelease, {200, 300});
        mouse(QEvent::MouseMove, {400, 400});
        QCOMPARE(page->pos(), home + QPoint(-70, -200));
        w->resize(1000, 690);
        QCOMPARE(page->pos(), QPoint((sheetFrame(*w)->viewport()->width() - page->width()) / 2, 0));
        // The reason's size keeps to at least 1 pt.
        for (int i = 0; i < 20; ++i) w->reasonSizeClicked(0);
        QCOMPARE(w->reasonSize(), 1.0);
        w->reasonSizeClicked(1);
        QCOMPARE(w->reasonSize(), 2.0);
        for (int i = 0; i < 9; ++i) w->reasonSizeClicked(1);
        sheetPage(*w)->grab().save(QDir::temp().filePath(S("corvanta-claimsheet.png")));
        w->printClicked();
        QCOMPARE(printer.pageCount(), 1);
        QVERIFY(printer.findText(S("部门审核")));
        QCOMPARE(printer.findText(S("部门审核"))->color, QColor(Qt::black));
        QVERIFY(printer.findText(S("财务审核")));
        w->close();
    }

    // 打印 asks for the printer first; a cancel there prints nothing and tells nothing.
    void printingAsksForThePrinter()
    {
        const qint64 id = Db::shared().scalar(S("SELECT MAX(报销单ID) FROM 报销单表 WHERE 一事一报 = 1")).toLongLong();
        MessageRecorder rec;
        frm一事一报凭证打印 w;
        w.setClaim(id);
        w.Form_Activate();
        bool asked = false;
        QTimer::singleShot(0, &w, [&] {
            if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
                asked = true;
                dialog->reject();
            }
        });
        w.printClicked();
        QVERIFY(asked);
        QVERIFY(rec.texts().isEmpty());
    }

    void aPrintFailureIsTold()
    {
        const vouchers::ClaimSheetData d = withLevels({S("A")});
        JammedPrinter printer;
        const QString failure = vouchers::printSheet(printer, vouchers::sheetItems(&d, QString()));
        QVERIFY2(failure.contains(S("out of paper")), qPrintable(failure));
        QCOMPARE(printer.documentsKilled(), 1);
        QCOMPARE(printer.documentsEnded(), 0);
    }

    // The design's "单位名称" heads the page until the sheet is filled; from then on the
    // company's name as it stands, nothing when the name is empty.
    void headingIsTheCompanyOnceFilled()
    {
        struct Restore {
            QString name = AppContext::current().CompanyName;
            ~Restore() { AppContext::current().CompanyName = name; }
        } restore;
        AppContext::current().CompanyName.clear();
        frm一事一报凭证打印 w;
        w.setClaim(Db::shared().scalar(S("SELECT MAX(报销单ID) FROM 报销单表 WHERE 一事一报 = 1")).toLongLong());
        QVERIFY(sheetPage(w)->surface().findText(S("单位名称")));
        w.Form_Activate();
        QVERIFY(!sheetPage(w)->surface().findText(S("单位名称")));
        QCOMPARE(ofKind(w.items(), SheetItem::Caption).first().text, QString());
        QVERIFY(sheetPage(w)->surface().findText(S("付款申请书")));
    }

    void screenTellsAMissingClaim()
    {
        MessageRecorder rec;
        frm一事一报凭证打印 w;
        w.setClaim(987654);
        w.Form_Activate();
        QVERIFY(rec.last().contains(S("987654")));
        QCOMPARE(ofKind(w.items(), SheetItem::Field).size(), 1); // the heading's claim number only
        QVERIFY(ofKind(w.items(), SheetItem::Approver).isEmpty());
    }
};

QTEST_MAIN(TestClaimSheet)
#include "tst_claimsheet.moc"
