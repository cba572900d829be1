// The fee standards screen over a demo contract: the periods of a fee item with
// their totals, the receivables of the chosen period and their generation.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QtTest>

#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "receivables/frm收费标准设置.h"
#include "support/testdb.h"

class TestFeeStandardScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase() { m_db = std::make_unique<TestDb>(true); }
    void cleanupTestCase() { m_db.reset(); }

    void listsPeriodsTotalsAndReceivables()
    {
        frm收费标准设置 w;
        w.setContract(QStringLiteral("HT33-0001"), QStringLiteral("HT33-0001"));
        auto* items = w.findChild<QComboBox*>(QStringLiteral("Combo3"));
        QVERIFY(items);
        items->setCurrentIndex(items->findData(QStringLiteral("02")));
        auto* periods = w.findChild<Grid*>(QStringLiteral("MSFlexGrid1"));
        QCOMPARE(periods->Rows(), 2);
        QCOMPARE(periods->TextMatrix(1, 3), QStringLiteral("每一个计费间隔按固定标准×实际天数收费"));
        // 731 days less the 10 counted rent-free days at 25.00 a day.
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("Text6"))->text(), QStringLiteral("18025.00"));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Label3"))->text(), QStringLiteral("731"));
        auto* rows = w.findChild<Grid*>(QStringLiteral("MSFlexGrid2"));
        QCOMPARE(rows->Rows(), 9);
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Label4(0)"))->text(), QStringLiteral("生成了8份应收帐"));
        for (const QSize& size : {QSize(1024, 768), QSize(1920, 1080)}) {
            w.resize(size);
            w.grab().save(QDir::temp().filePath(QStringLiteral("corvanta_feestandards_%1.png").arg(size.width())));
        }

        // Regenerating asks first; the rows come back the same.
        MessageRecorder rec;
        QVERIFY(rec.texts().isEmpty());
        w.findChild<QPushButton*>(QStringLiteral("Command6"))->click();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("该时段已经生成了应收帐，您确定要重新生成吗？")});
        QCOMPARE(rows->Rows(), 9);
    }
};

QTEST_MAIN(TestFeeStandardScreen)
#include "tst_feestandardscreen.moc"
