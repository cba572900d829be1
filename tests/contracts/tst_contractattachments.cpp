// The attachment panel of the contract and approval screens: rows of a fixed number
// of tiles that stay in reach when the window is narrowed, and thumbnails that only
// show their picture while named boxes are selected and opened.
#include <QtTest/QtTest>

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/db.h"
#include "common/messages.h"
#include "contracts/contractattachments.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

using namespace contracts;

namespace {

QByteArray pngBytes()
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The panel's tiles, found by their control names, in list order.
QList<QLabel*> tiles(const ContractAttachments* panel)
{
    QList<QLabel*> found;
    for (const QString& name : panel->tileNames()) found << ui::control<QLabel>(panel, name);
    return found;
}

} // namespace

class TestContractAttachments : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    qint64 m_contract = 0;
    QStringList m_opened;

    void attach(const QString& name, const QByteArray& bytes, const QString& kind)
    {
        Db::shared().execute(QStringLiteral("INSERT INTO 合同信息附件 (合同ID, 名称, 附件, 类别) VALUES (?, ?, ?, ?)"),
                             {m_contract, name, bytes, kind});
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        m_contract = Db::shared().scalar(QStringLiteral("SELECT MIN(ID) FROM 合同信息")).toLongLong();
        QVERIFY(m_contract > 0);
        ContractAttachments::openFile() = [this](const QString& path) { m_opened << path; };
    }
    void cleanupTestCase()
    {
        ContractAttachments::openFile() = nullptr;
        m_db.reset();
    }
    void init()
    {
        Db::shared().execute(QStringLiteral("DELETE FROM 合同信息附件 WHERE 合同ID = ?"), {m_contract});
        m_opened.clear();
    }

    // Ten tiles a row on the contract screen, eleven on the approval screen, at any
    // width of the window; narrowed after the listing, every tile stays left of the
    // scroll bar and every row within its range.
    void rowsHoldAFixedNumberOfTiles_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<int>("perRow");
        QTest::newRow("contract screen") << int(ContractAttachments::kContractPanelTwips) << 10;
        QTest::newRow("approval screen") << int(ContractAttachments::kApprovalPanelTwips) << 11;
    }
    void rowsHoldAFixedNumberOfTiles()
    {
        QFETCH(int, panel);
        QFETCH(int, perRow);
        for (int i = 0; i < 12; ++i) attach(QStringLiteral("附件%1.pdf").arg(i + 1), QByteArray("%PDF-1.4"), QStringLiteral("文件"));
        QWidget host;
        auto* column = new QVBoxLayout(&host);
        auto* panelBox = new ContractAttachments(&host, panel);
        column->addWidget(panelBox);
        host.resize(1400, 200);
        host.show();
        QApplication::processEvents();
        panelBox->list(m_contract);
        const QList<QLabel*> listed = tiles(panelBox);
        QCOMPARE(listed.size(), 12);
        QCOMPARE(listed[perRow - 1]->y(), listed[0]->y());
        QCOMPARE(listed[perRow]->x(), listed[0]->x());
        QVERIFY(listed[perRow]->y() > listed[0]->y());
        auto* rowScroll = ui::control<QScrollBar>(panelBox, QStringLiteral("VScroll1"));
        QCOMPARE(rowScroll->maximum(), 1);
        QVERIFY(rowScroll->isEnabled());
        for (const int width : {300, 1400, 600}) {
            host.resize(width, 200);
            QApplication::processEvents();
            const int bar = rowScroll->x();
            for (QLabel* tile : listed) QVERIFY2(tile->x() + tile->width() <= bar, qPrintable(tile->toolTip()));
            QCOMPARE(rowScroll->maximum(), 1);
        }
    }

    // A thumbnail is neither selected nor opened; a named box is, and a picture that
    // cannot be shown is listed as a named box.
    void onlyNamedBoxesAnswerClicks()
    {
        attach(QStringLiteral("门头.png"), pngBytes(), QStringLiteral("图片"));
        attach(QStringLiteral("坏图.png"), QByteArray("not a picture"), QStringLiteral("图片"));
        attach(QStringLiteral("合同.pdf"), QByteArray("%PDF-1.4"), QStringLiteral("文件"));
        ContractAttachments panelBox(nullptr);
        panelBox.list(m_contract);
        const QList<QLabel*> listed = tiles(&panelBox);
        QCOMPARE(listed.size(), 3);
        QVERIFY(!listed[0]->pixmap().isNull());
        QCOMPARE(listed[1]->text(), QStringLiteral("坏图.png"));

        panelBox.tileClicked(0);
        QCOMPARE(panelBox.selectedAttachmentId(), 0);
        panelBox.tileDoubleClicked(0);
        QVERIFY(m_opened.isEmpty());

        MessageRecorder rec;
        for (const int named : {1, 2}) {
            panelBox.tileDoubleClicked(named);
            QVERIFY(panelBox.selectedAttachmentId() > 0);
            QCOMPARE(m_opened.size(), named);
            QVERIFY(m_opened.last().endsWith(listed[named]->toolTip()));
        }
        panelBox.tileClicked(0);
        QCOMPARE(listed[2]->backgroundRole(), QPalette::Highlight); // the selection stays on the box
    }
};

QTEST_MAIN(TestContractAttachments)
#include "tst_contractattachments.moc"
