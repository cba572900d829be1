// The receipt finder of the two exchange screens, without a database: found receipts
// listed under their books (or flat), a failed search or reading leaves what is
// shown, receipts leave the list and come back under their book, and the list widens
// and gives its width back.
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest/QtTest>

#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "exchange/receiptfinder.h"
#include "support/findcontrol.h"

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

ReceiptFinder::Setup setup()
{
    return {S("Label1_33"), 230, S("Picture1"), {{S("项目"), 1300}, {S("金额"), 1100}, {S("科目"), 1100}}, {2}};
}

// The finder's controls by their names: the list TreeView1, the lines MSFlexGrid1 and
// the widen mark Label2.
QTreeWidget* foundList(const ReceiptFinder& f)
{
    return ui::control<QTreeWidget>(&f, S("TreeView1"));
}

Grid* linesGrid(const ReceiptFinder& f)
{
    return ui::control<Grid>(&f, S("MSFlexGrid1"));
}

QPushButton* widenMark(const ReceiptFinder& f)
{
    return ui::control<QPushButton>(&f, S("Label2"));
}

QStringList texts(const QTreeWidgetItem* node)
{
    QStringList out;
    for (int i = 0; i < node->childCount(); ++i) out << node->child(i)->text(0);
    return out;
}

} // namespace

class TestReceiptFinder : public QObject {
    Q_OBJECT

private slots:
    void listsByBookAndKeepsTheListWhenASearchFails()
    {
        MessageRecorder rec;
        QWidget screen;
        ReceiptFinder f(setup(), &screen);
        QCOMPARE(screen.findChild<QLabel*>(S("Label1_33")), ui::control<QLabel>(&f, S("Label1_33")));
        QVERIFY(screen.findChild<QWidget*>(S("Picture1")));
        QVERIFY(f.find([] {
            return QList<ReceiptFinder::Found>{{1, S("ZZ0001"), S("00000001<甲>")},
                                               {2, S("ZZ0001"), S("00000004<乙>")},
                                               {3, S("ZZ0002"), S("00000002<>")}};
        }));
        QCOMPARE(foundList(f)->topLevelItemCount(), 2);
        QTreeWidgetItem* book = foundList(f)->topLevelItem(0);
        QCOMPARE(book->text(0), S("ZZ0001"));
        QVERIFY(book->isExpanded());
        QCOMPARE(f.receiptOf(book), 0);
        QCOMPARE(texts(book), QStringList({S("00000001<甲>"), S("00000004<乙>")}));
        QCOMPARE(f.receiptOf(book->child(1)), 2);
        QCOMPARE(f.receiptOf(nullptr), 0);

        // A receipt leaves the list and comes back under its own book, at its end.
        f.remove(1);
        QCOMPARE(texts(book), QStringList({S("00000004<乙>")}));
        f.add({1, S("ZZ0001"), S("00000001<甲>")});
        QCOMPARE(foundList(f)->topLevelItemCount(), 2);
        QCOMPARE(texts(book), QStringList({S("00000004<乙>"), S("00000001<甲>")}));

        // A failing search is told and leaves the receipts listed.
        QVERIFY(!f.find([]() -> QList<ReceiptFinder::Found> { throw DbError(S("连接中断")); }));
        QCOMPARE(rec.messages.size(), 1);
        QCOMPARE(foundList(f)->topLevelItemCount(), 2);

        // Without books the list is flat.
        QVERIFY(f.find([] { return QList<ReceiptFinder::Found>{{7, QString(), S("RK0001 00000049")}}; }));
        QCOMPARE(foundList(f)->topLevelItemCount(), 1);
        QCOMPARE(f.receiptOf(foundList(f)->topLevelItem(0)), 7);
    }

    void showsLinesAndKeepsThemWhenAReadingFails()
    {
        MessageRecorder rec;
        QWidget screen;
        ReceiptFinder f(setup(), &screen);
        QVERIFY(f.showLines([] { return QList<QStringList>{{S("租金"), S("100.00"), S("510101")}, {S("水费"), S("5.00")}}; }));
        QCOMPARE(linesGrid(f)->Rows(), 3);
        QCOMPARE(linesGrid(f)->TextMatrix(2, 0), S("水费"));
        QCOMPARE(linesGrid(f)->RowData(2).toInt(), 2);
        QCOMPARE(linesGrid(f)->CellBackColor(1, 2), QColor(230, 210, 240));
        QVERIFY(!f.showLines([]() -> QList<QStringList> { throw DbError(S("连接中断")); }));
        QCOMPARE(linesGrid(f)->Rows(), 3);
        f.clearLines();
        QCOMPARE(linesGrid(f)->Rows(), 1);
    }

    void widensAndRestores()
    {
        QWidget screen;
        screen.resize(1000, 600);
        ReceiptFinder f(setup(), &screen);
        f.resize(1000, 600);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QVERIFY(!f.widened());
        widenMark(f)->click();
        QVERIFY(f.widened());
        QCOMPARE(widenMark(f)->text(), S("恢复"));
        QVERIFY(foundList(f)->width() > 230);
        widenMark(f)->click();
        QCOMPARE(widenMark(f)->text(), S("展开"));
        QCOMPARE(foundList(f)->width(), 230);
    }
};

QTEST_MAIN(TestReceiptFinder)
#include "tst_receiptfinder.moc"
