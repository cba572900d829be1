// The buyer title library: entries with a tax number by name, the keyword search
// with "%" and "_" taken literally, and the panel copying a title into the buyer
// boxes (a Null column leaves its box as it was).
#include <QtTest>
#include <QLineEdit>
#include <QListWidget>

#include "collection/buyertitlepanel.h"
#include "collection/buyertitles.h"
#include "collection/receiptchoices.h"
#include "common/db.h"
#include "common/messages.h"
#include "support/deskcontrols.h"
#include "support/testdb.h"

using namespace collection;

namespace {

QStringList names(const QList<BuyerTitle>& titles)
{
    QStringList out;
    for (const BuyerTitle& t : titles) out << t.name;
    return out;
}

} // namespace

class TestBuyerTitles : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(false);
        Db& db = Db::shared();
        const char* rows[][4] = {{"乙_公司", "T2", "地址乙", "账号乙"},
                                 {"甲100%公司", "T1", nullptr, "账号甲"},
                                 {"甲1000公司", "T3", "地址丙", "账号丙"},
                                 {"丁无税号", nullptr, "地址丁", nullptr}};
        for (const auto& r : rows) {
            QVariantList binds;
            for (const char* v : r) binds << (v ? QVariant(QString::fromUtf8(v)) : QVariant());
            db.execute(QStringLiteral("INSERT INTO 发票请求流水号 (购方名称, 购方税号, 购方地址电话, 购方银行账号) VALUES (?, ?, ?, ?)"),
                       binds);
        }
    }
    void cleanupTestCase() { m_db.reset(); }

    void search_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("percent is a wildcard") << "100%" << true << QStringList{"甲1000公司", "甲100%公司"};
        QTest::newRow("underscore is a wildcard") << " _ " << true << QStringList{"乙_公司", "甲1000公司", "甲100%公司"};
        QTest::newRow("plain") << "甲" << true << QStringList{"甲1000公司", "甲100%公司"};
        QTest::newRow("only rows without tax number") << "丁" << true << QStringList{};
        QTest::newRow("no match") << "戊" << false << QStringList{};
        QTest::newRow("blanks") << "   " << false << QStringList{};
    }
    void search()
    {
        QFETCH(QString, keyword);
        QFETCH(bool, found);
        QFETCH(QStringList, listed);
        const auto r = searchBuyerTitles(Db::shared(), keyword);
        QCOMPARE(r.has_value(), found);
        if (!found) return;
        // The order is the server's collation of the names; the set is what counts here.
        QStringList got = names(*r);
        got.sort();
        listed.sort();
        QCOMPARE(got, listed);
    }

    void panelCopiesTheChosenTitle()
    {
        QWidget screen;
        screen.resize(1024, 768);
        BuyerTitlePanel panel(&screen);
        // The desk's receipt choices take the title, as the desk wires them.
        ReceiptChoices choices(&screen);
        choices.setBuyerText(BuyerBox::Address, QStringLiteral("原地址"));
        panel.titleTaken = [&](const BuyerTitle& t) { choices.takeBuyerTitle(t.name, t.taxNo, t.address, t.account); };
        screen.show();
        QVERIFY(panel.openLibrary());
        QVERIFY(panel.isVisible());
        QCOMPARE(desk::titleList(panel)->count(), 3);
        QCOMPARE(desk::titleKeyword(panel)->text(), desk::titleList(panel)->item(0)->text());

        // A search without a match keeps the list.
        desk::titleKeyword(panel)->setText(QStringLiteral("戊"));
        panel.searchClicked();
        QCOMPARE(desk::titleList(panel)->count(), 3);
        // Rows without a tax number only: the list empties, the keyword stays.
        desk::titleKeyword(panel)->setText(QStringLiteral("丁"));
        panel.searchClicked();
        QCOMPARE(desk::titleList(panel)->count(), 0);
        QCOMPARE(desk::titleKeyword(panel)->text(), QStringLiteral("丁"));
        panel.okClicked(); // nothing selected: nothing happens
        QVERIFY(panel.isVisible());

        // "%" keeps its pattern meaning: both names with "100" in them.
        desk::titleKeyword(panel)->setText(QStringLiteral("100%"));
        panel.searchClicked();
        QCOMPARE(desk::titleList(panel)->count(), 2);
        const QList<QListWidgetItem*> chosen = desk::titleList(panel)->findItems(QStringLiteral("甲100%公司"), Qt::MatchExactly);
        QCOMPARE(chosen.size(), 1);
        // The keyword box follows the current line, however it moves (here as the keys move it).
        const int other = desk::titleList(panel)->row(chosen.first()) == 0 ? 1 : 0;
        desk::titleList(panel)->setCurrentRow(other);
        QCOMPARE(desk::titleKeyword(panel)->text(), desk::titleList(panel)->item(other)->text());
        desk::titleList(panel)->setCurrentItem(chosen.first());
        QCOMPARE(desk::titleKeyword(panel)->text(), QStringLiteral("甲100%公司"));
        const QString dir = qEnvironmentVariable("CORVANTA_SCREENSHOTS");
        for (const QSize& size : {QSize(1024, 768), QSize(1920, 1080)}) {
            screen.resize(size);
            QCoreApplication::processEvents();
            QVERIFY(screen.rect().contains(panel.geometry()));
            if (!dir.isEmpty()) screen.grab().save(dir + QStringLiteral("/buyertitles_%1.png").arg(size.width()));
        }
        panel.okClicked();
        QVERIFY(!panel.isVisible());
        const Buyer buyer = choices.values().buyer;
        QCOMPARE(buyer.name, QStringLiteral("甲100%公司"));
        QCOMPARE(buyer.taxNumber, QStringLiteral("T1"));
        QCOMPARE(buyer.address, QStringLiteral("原地址")); // Null address: the box keeps its text
        QCOMPARE(buyer.account, QStringLiteral("账号甲"));
    }
    // Last: it empties the library.
    void emptyLibrarySaysSoAndStaysClosed()
    {
        Db::shared().execute(QStringLiteral("DELETE FROM 发票请求流水号"));
        QWidget screen;
        BuyerTitlePanel panel(&screen);
        MessageRecorder rec;
        QVERIFY(!panel.openLibrary());
        QCOMPARE(rec.last(), QStringLiteral("专票抬头库为空，抬头库资料在开票后保存！"));
        QVERIFY(!panel.isVisible());
    }
};

QTEST_MAIN(TestBuyerTitles)
#include "tst_buyertitles.moc"
