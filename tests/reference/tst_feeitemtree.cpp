#include <QtTest/QtTest>

#include <QTreeWidgetItemIterator>

#include "common/db.h"
#include "common/reportframe.h"
#include "reference/feeitemtree.h"
#include "support/testdb.h"

namespace feeitems = reference::feeitems;

// The fee-item tree of the condition panels: which items, their order, the node keys
// and texts, and the looks the screens choose.
class TestFeeItemTree : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

    // "category:leaf key=text,…" per category.
    static QStringList shape(const QList<reference::feeitems::TreeCategory>& tree)
    {
        QStringList out;
        for (const reference::feeitems::TreeCategory& c : tree) {
            QStringList leaves;
            for (const reference::feeitems::TreeLeaf& l : c.leaves) leaves << l.key + QLatin1Char('=') + l.text;
            out << c.name + QLatin1Char(':') + leaves.join(QLatin1Char(','));
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(false);
        // Codes "10" and "2" tell text order from length order; "9" is retired; "7" has no
        // category; "11" has no display name, and "12" shares one with "2".
        Db::shared().execute(QStringLiteral(
            "INSERT INTO SetupSFXM (DH, XM, 显示名称, 收费类别, 对应科目, 终止日期) VALUES "
            "('2', '租金', '租金', '日常收费', '1', NULL), ('10', '物业费', '物业', '日常收费', '1', NULL), "
            "('9', '旧电费', '电费', '代收费', '1', '2020-01-01'), ('3', '水费', '水费', '代收费', '1', NULL), "
            "('7', '无类', '无类', NULL, '1', NULL), ('11', '押金', NULL, '押金', '1', NULL), "
            "('12', '租金二', '租金', '日常收费', '1', NULL)"));
    }
    void cleanupTestCase() { m_db.reset(); }

    void readsTheItemsInTheirOrder_data()
    {
        QTest::addColumn<int>("leaves");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("every item by code as text")
            << int(reference::feeitems::TreeLeaves::All)
            << QStringList{"代收费:3=水费,9=旧电费", "押金:11=押金", "日常收费:10=物业费,12=租金二,2=租金"};
        QTest::newRow("current items by code length")
            << int(reference::feeitems::TreeLeaves::Current)
            << QStringList{"代收费:3=水费", "押金:11=押金", "日常收费:2=租金,10=物业费,12=租金二"};
        // A category whose items have no display name keeps its node, empty.
        QTest::newRow("display names once each") << int(reference::feeitems::TreeLeaves::DisplayNames)
                                                 << QStringList{"代收费:水费=水费,电费=电费", "押金:", "日常收费:物业=物业,租金=租金"};
    }
    void readsTheItemsInTheirOrder()
    {
        QFETCH(int, leaves);
        QFETCH(QStringList, expected);
        QCOMPARE(shape(reference::feeitems::treeCategories(Db::shared(), reference::feeitems::TreeLeaves(leaves))), expected);
    }

    // Keys, texts, ticks, icons and expansion as a screen fills its tree; a second fill
    // replaces the first.
    void fillsTheTreeAsAsked_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("icons");
        QTest::addColumn<bool>("expanded");
        QTest::newRow("plain") << "S" << false << false;
        QTest::newRow("icons, open, other prefix") << "L" << true << true;
    }
    void fillsTheTreeAsAsked()
    {
        QFETCH(QString, prefix);
        QFETCH(bool, icons);
        QFETCH(bool, expanded);
        TickTree tree;
        reference::feeitems::fillTree(&tree, Db::shared(), reference::feeitems::TreeLeaves::Current);
        reference::feeitems::fillTree(&tree, Db::shared(), reference::feeitems::TreeLeaves::All,
                                      {.categoryPrefix = prefix, .icons = icons, .expanded = expanded});

        QStringList nodes;
        for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
            QTreeWidgetItem* n = *it;
            const bool category = n->parent() == nullptr;
            nodes << QString(category ? "" : "  ") + n->data(0, TickTree::kKeyRole).toString() + QLatin1Char(' ') + n->text(0);
            QCOMPARE(n->checkState(0), Qt::Unchecked);
            QCOMPARE(n->icon(0).isNull(), !icons);
            if (category) QCOMPARE(n->isExpanded(), expanded);
        }
        QCOMPARE(nodes, (QStringList{prefix + "代收费 代收费", "  X3 水费", "  X9 旧电费", prefix + "押金 押金", "  X11 押金",
                                     prefix + "日常收费 日常收费", "  X10 物业费", "  X12 租金二", "  X2 租金"}));

        // The tree's cascade reaches the filled leaves.
        tree.setTicked(prefix + "代收费", true);
        QCOMPARE(tree.tickedKeys(QStringLiteral("X")), (QStringList{"3", "9"}));
    }
};

QTEST_MAIN(TestFeeItemTree)
#include "tst_feeitemtree.moc"
