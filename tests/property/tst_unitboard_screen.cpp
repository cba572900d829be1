// The shop list board and the shop status board on a small fixture: picking for a
// contract across a rebuild and a resize, the status board's sold units and its
// message without a building range, the statistics cards, the detail panel on the
// board's own date, and the colour modes.
#include <QtTest/QtTest>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "common/fields.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/session.h"
#include "property/board_data.h"
#include "property/boardlegends.h"
#include "property/boardstatistics.h"
#include "property/boardunitdetails.h"
#include "property/businesstypelegend.h"
#include "property/frm房产状态.h"
#include "property/frm房源一览表.h"
#include "property/tst_board_fixture.h"
#include "common/overlaypanel.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

namespace {

// The board's controls, found by their control names.
QComboBox* officeBox(const UnitBoard& w)
{
    return ui::control<QComboBox>(&w, QStringLiteral("Combo1"));
}
DateBox* dateBox(const UnitBoard& w)
{
    return ui::control<DateBox>(&w, QStringLiteral("boardDate"));
}
Grid* boardGrid(const UnitBoard& w)
{
    return ui::control<Grid>(&w, QStringLiteral("MSFlexGrid1"));
}
QRadioButton* colourMode(const UnitBoard& w, int i)
{
    return ui::control<QRadioButton>(&w, QStringLiteral("Option1(%1)").arg(i));
}
QPushButton* boardButton(const UnitBoard& w, const char* name)
{
    return ui::control<QPushButton>(&w, QString::fromLatin1(name));
}
QLabel* markerLabel(const UnitBoard& w)
{
    return ui::control<QLabel>(&w, QStringLiteral("Picture3"));
}
// The board's panels and what the tests read on them, found by their names.
BoardUnitDetails* detailsPanel(const UnitBoard& w)
{
    return ui::control<BoardUnitDetails>(&w, QStringLiteral("Picture4"));
}
QLabel* detailField(const UnitBoard& w, int i)
{
    return ui::control<QLabel>(detailsPanel(w), QStringLiteral("Label4(%1)").arg(i));
}
BoardStatistics* statisticsPanel(const UnitBoard& w)
{
    return ui::control<BoardStatistics>(&w, QStringLiteral("Picture5"));
}
QScrollBar* cardScroll(const UnitBoard& w)
{
    return ui::control<QScrollBar>(statisticsPanel(w), QStringLiteral("FlatScrollBar1"));
}
BusinessTypeLegend* legendPanel(const UnitBoard& w)
{
    return ui::control<BusinessTypeLegend>(&w, QStringLiteral("Picture12"));
}
QLabel* selectedArea(const UnitBoard& w)
{
    return ui::control<QLabel>(&w, QStringLiteral("pickedArea"));
}

} // namespace

using namespace fixture;

class TestUnitBoardScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    int m_building = 0;
    QHash<QString, qint64> m_units;

    property::board::Position where(const UnitBoard& w, const QString& no) const { return *w.layout().find(m_units.value(no)); }
    void click(UnitBoard& w, const QString& no) const
    {
        const property::board::Position p = where(w, no);
        w.clickCell(p.row, p.col);
    }
    QColor shown(const UnitBoard& w, const QString& no) const
    {
        const property::board::Position p = where(w, no);
        return boardGrid(w)->CellBackColor(p.row, p.col);
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>();
        Db& db = Db::shared();
        businessTypes(db);
        if (!db.exists(QStringLiteral("SELECT 1 FROM 设置管理处 WHERE GYD_DH = '32'")))
            db.execute(QStringLiteral("INSERT INTO 设置管理处 (GYD_DH, GYD_Name) VALUES ('32', '购物中心一期')"));
        m_building = building(db, QStringLiteral("A"));
        grant(db, QStringLiteral("u1"), m_building);
        const struct {
            const char* no;
            int floor;
            const char* area;
            const char* state;
        } units[] = {{"101", 1, "85.5", "可出租"}, {"102", 1, "120", "可出租"},  {"103", 1, "40", "可出租"}, {"104", 1, "30", "保留用房"},
                     {"105", 1, "20", "可出租"},   {"106", 1, "25", "业主自用"}, {"107", 1, "35", "可出租"}, {"201", 2, "60", "自用"},
                     {"202", 2, "45", "可出租"},   {"203", 2, "15", "可出租"}};
        for (const auto& u : units) {
            const qint64 id = unit(db, m_building, QString::fromLatin1(u.no), u.floor, u.area);
            state(db, id, QString::fromUtf8(u.state));
            m_units.insert(QString::fromLatin1(u.no), id);
        }
        letTo(db, m_units.value(QStringLiteral("103")), QStringLiteral("K001"), QDate(2023, 3, 1), QDate(2024, 6, 30));
        // Held by an owner: 105 (also let), 107 (a holding that ended today: not current).
        db.execute(QStringLiteral("INSERT INTO 业主信息 (业主编号, 业主姓名, 业主属性) VALUES ('YZ1', '业主甲', 'S-0001')"));
        letTo(db, m_units.value(QStringLiteral("105")), QStringLiteral("K002"), QDate(2023, 3, 1));
        db.execute(QStringLiteral("INSERT INTO 业主产业 (业主编号, S_ID, 起始日期) VALUES ('YZ1', ?, ?)"),
                   {m_units.value(QStringLiteral("105")), kStart});
        db.execute(QStringLiteral("INSERT INTO 业主产业 (业主编号, S_ID, 起始日期, 中止日期) VALUES ('YZ1', ?, ?, ?)"),
                   {m_units.value(QStringLiteral("107")), kStart, QDate::currentDate()});
        // The status board lists the department's offices.
        db.execute(QStringLiteral("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES ('D1', '32')"));
        Session::current().CurrentUserNo = QStringLiteral("u1");
        Session::current().CurrentUserName = QStringLiteral("测试员");
        Session::current().CurrentDeptNo = QStringLiteral("D1");
        AppContext::current().HasSpecialReview = true;
    }
    void cleanupTestCase() { m_db.reset(); }

    // The contract screen's road: picking opens on the office and start date; picks
    // hold the unit through a resize and a rebuild, a unit let meanwhile drops out,
    // a second click unpicks; confirming hands back units, never positions.
    void pickingForContractAcrossRebuildAndResize()
    {
        QList<property::board::PickedUnit> got;
        int calls = 0;
        auto* w = openUnitPicker(QStringLiteral("32"), QDate(2024, 1, 10), [&](const QList<property::board::PickedUnit>& u) {
            got = u;
            ++calls;
        });
        QPointer<UnitBoard> alive(w);
        w->resize(1100, 600);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(dateBox(*w)->date(), QDate(2024, 1, 10));
        QVERIFY(w->picking());
        QVERIFY(boardButton(*w, "Command1")->isVisible());
        QCOMPARE(boardButton(*w, "Command1")->text(), QStringLiteral("取消房源选择"));
        QVERIFY(w->layout().unitCount > 0);

        // In the business-type colours a vacant unit no longer shows the vacant colour:
        // it is not picked.
        colourMode(*w, 1)->setChecked(true);
        w->colourModeClicked(1);
        click(*w, QStringLiteral("101"));
        QCOMPARE(w->picker().count(), 0);
        w->colourModeClicked(0);

        click(*w, QStringLiteral("103")); // let on that date: refused
        click(*w, QStringLiteral("104")); // reserved: refused
        click(*w, QStringLiteral("101"));
        click(*w, QStringLiteral("102"));
        click(*w, QStringLiteral("202"));
        click(*w, QStringLiteral("102")); // unpicks
        click(*w, QStringLiteral("102")); // picked again, now last
        QCOMPARE(w->picker().count(), 3);
        QCOMPARE(selectedArea(*w)->text(), QStringLiteral("所选面积合计：250.50"));
        QCOMPARE(shown(*w, QStringLiteral("101")), QColor(0, 128, 128));

        const int wide = w->layout().columns;
        w->resize(520, 600); // other columns: rebuilt, the picks follow their units
        QCoreApplication::processEvents();
        QVERIFY(w->layout().columns < wide);
        QCOMPARE(w->picker().count(), 3);
        QCOMPARE(shown(*w, QStringLiteral("202")), QColor(0, 128, 128));
        QCOMPARE(shown(*w, QStringLiteral("203")),
                 property::board::colourOf(property::board::Shade::Vacant, property::board::listLegend()));

        // 202 is let before the board is built again: it drops out.
        letTo(Db::shared(), m_units.value(QStringLiteral("202")), QStringLiteral("K003"), QDate(2023, 6, 1));
        w->officeChosen();
        QCOMPARE(w->picker().count(), 2);
        QCOMPARE(shown(*w, QStringLiteral("202")), property::board::colourOf(property::board::Shade::Let, property::board::listLegend()));

        w->pickConfirmClicked();
        QCOMPARE(calls, 1);
        QCOMPARE(got.size(), 2);
        QCOMPARE(got.at(0).unitId, m_units.value(QStringLiteral("101")));
        QCOMPARE(got.at(1).unitId, m_units.value(QStringLiteral("102")));
        QCOMPARE(got.at(0).address, QStringLiteral("A座"));
        QCOMPARE(got.at(0).lettingState, QStringLiteral("可出租"));
        QCOMPARE(property::board::contractGridCells(got.at(0), 3),
                 QStringList({"3", "A座", "101", "85.5", "餐饮", "可出租", QString::number(m_units.value(QStringLiteral("101"))), ""}));
        QCOMPARE(property::board::contractGridCells(got.at(1), 4).at(3), QStringLiteral("120"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive);
    }

    // A second "商铺选择" while the picking board is open brings the same board forward,
    // on the new date and with its picks: one picker, whose confirmation reaches the
    // latest caller only. Once it has closed, the next one opens a fresh board.
    void secondPickingReusesTheBoard()
    {
        int first = 0, second = 0;
        QList<property::board::PickedUnit> got;
        frm房源一览表* a =
            openUnitPicker(QStringLiteral("32"), QDate(2024, 1, 10), [&](const QList<property::board::PickedUnit>&) { ++first; });
        QPointer<frm房源一览表> alive(a);
        a->resize(1100, 600);
        QVERIFY(QTest::qWaitForWindowExposed(a));
        click(*a, QStringLiteral("101"));
        frm房源一览表* b = openUnitPicker(QStringLiteral("32"), QDate(2024, 2, 1), [&](const QList<property::board::PickedUnit>& u) {
            ++second;
            got = u;
        });
        QCOMPARE(b, a);
        int boards = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (dynamic_cast<frm房源一览表*>(top) && top->isVisible()) ++boards;
        QCOMPARE(boards, 1);
        QCOMPARE(dateBox(*b)->date(), QDate(2024, 2, 1));
        QVERIFY(b->picking());
        QCOMPARE(b->picker().count(), 1);
        click(*b, QStringLiteral("102"));
        b->pickConfirmClicked();
        QCOMPARE(first, 0);
        QCOMPARE(second, 1);
        QCOMPARE(got.size(), 2);

        // Closed, not yet deleted: not picked up again.
        frm房源一览表* c = openUnitPicker(QStringLiteral("32"), QDate(2024, 2, 1), [](const QList<property::board::PickedUnit>&) {});
        QVERIFY(alive);
        QVERIFY(c != alive.data());
        QVERIFY(c->picking());
        QCOMPARE(c->picker().count(), 0);
        c->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive);
    }

    // Opened from the menu the board offers no picking: a click marks the unit, a
    // click on the mark opens its details on the board's own date.
    void menuBoardMarksAndShowsDetails()
    {
        frm房源一览表 w;
        w.resize(1133, 633);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(!boardButton(w, "Command1")->isVisible());
        QCOMPARE(officeBox(w)->count(), 1);
        QVERIFY(w.OperatorBuildingList() == QString::number(m_building));
        dateBox(w)->setDate(QDate(2024, 6, 1));
        officeBox(w)->setCurrentIndex(0);
        w.officeChosen();
        QCOMPARE(shown(w, QStringLiteral("103")), property::board::colourOf(property::board::Shade::Let, property::board::listLegend()));
        QCOMPARE(shown(w, QStringLiteral("201")), QColor(192, 192, 255)); // own use

        click(w, QStringLiteral("103"));
        QVERIFY(markerLabel(w)->isVisible());
        QCOMPARE(w.markedUnit(), m_units.value(QStringLiteral("103")));
        QCOMPARE(w.picker().count(), 0);
        // The contract ends on 2024-06-30; a later date in the picker does not change
        // the details of the board built for 2024-06-01.
        dateBox(w)->setDate(QDate(2024, 8, 1));
        MessageRecorder rec;
        w.markerClicked();
        QVERIFY(detailsPanel(w)->isVisible());
        QCOMPARE(detailField(w, 8)->text(), QStringLiteral("HT-K001"));
        QCOMPARE(detailField(w, 13)->text(), QStringLiteral("K001店"));
        QCOMPARE(detailField(w, 4)->text(), QStringLiteral("商铺已出租"));
        QCOMPARE(detailField(w, 1)->text(), QStringLiteral("K001公司"));
        QCOMPARE(detailField(w, 0)->text(), QStringLiteral("40"));
        QVERIFY(rec.messages.isEmpty());

        click(w, QStringLiteral("104"));
        w.markerClicked();
        QCOMPARE(detailField(w, 4)->text(), QStringLiteral("保留用房"));
        QVERIFY(detailField(w, 8)->text().isEmpty());

        // A resize builds the board again, on the date picked since.
        const int columns = boardGrid(w)->Cols();
        w.resize(1133, 700);
        QCoreApplication::processEvents();
        QCOMPARE(boardGrid(w)->Cols(), columns);
        QVERIFY(shown(w, QStringLiteral("103")) != property::board::colourOf(property::board::Shade::Let, property::board::listLegend()));

        // On the link's last day the board no longer shows the unit let, but its details
        // still name the contract.
        dateBox(w)->setDate(QDate(2024, 6, 30));
        w.officeChosen();
        QCOMPARE(shown(w, QStringLiteral("103")), property::board::colourOf(property::board::Shade::Vacant, property::board::listLegend()));
        click(w, QStringLiteral("103"));
        w.markerClicked();
        QCOMPARE(detailField(w, 4)->text(), QStringLiteral("商铺可出租"));
        QCOMPARE(detailField(w, 8)->text(), QStringLiteral("HT-K001"));
    }

    // A click with the mouse, press and release, on a unit and then on its mark: the
    // details open and stay open; the release under the mark is no second click on the
    // cell beneath it, and a double click on the mark leaves them open too.
    void markClickedWithTheMouseKeepsTheDetailsOpen()
    {
        for (const bool list : {true, false}) {
            std::unique_ptr<UnitBoard> w;
            if (list)
                w = std::make_unique<frm房源一览表>();
            else
                w = std::make_unique<frm房产状态>();
            w->resize(1133, 633);
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.get()));
            officeBox(*w)->setCurrentIndex(0);
            w->officeChosen();
            const property::board::Position p = where(*w, QStringLiteral("101"));
            const QRect cell = boardGrid(*w)->visualRect(boardGrid(*w)->model()->index(p.row, p.col));
            QTest::mouseClick(boardGrid(*w)->viewport(), Qt::LeftButton, {}, cell.center());
            QVERIFY(markerLabel(*w)->isVisible());
            QCOMPARE(w->markedUnit(), m_units.value(QStringLiteral("101")));

            QTest::mouseClick(markerLabel(*w), Qt::LeftButton);
            QVERIFY2(detailsPanel(*w)->isVisible(), list ? "list board" : "status board");
            QVERIFY(markerLabel(*w)->isVisible());
            QTest::mouseDClick(markerLabel(*w), Qt::LeftButton);
            QTest::mouseRelease(markerLabel(*w), Qt::LeftButton);
            QVERIFY(detailsPanel(*w)->isVisible());
            QCOMPARE(w->markedUnit(), m_units.value(QStringLiteral("101")));

            // A click on another cell still marks that one and closes the details.
            const property::board::Position q = where(*w, QStringLiteral("102"));
            const QRect other = boardGrid(*w)->visualRect(boardGrid(*w)->model()->index(q.row, q.col));
            QTest::mouseClick(boardGrid(*w)->viewport(), Qt::LeftButton, {}, other.center());
            QVERIFY(!detailsPanel(*w)->isVisible());
            QCOMPARE(w->markedUnit(), m_units.value(QStringLiteral("102")));
        }
    }

    // Both boards as child windows: maximised again whenever they become the active
    // child, after the user has restored them and worked in another window.
    void maximisedWhenActivatedAgain_data()
    {
        QTest::addColumn<bool>("status");
        QTest::newRow("list board") << false;
        QTest::newRow("status board") << true;
    }
    void maximisedWhenActivatedAgain()
    {
        QFETCH(bool, status);
        MessageRecorder rec;
        QMdiArea mdi;
        mdi.resize(1024, 768);
        mdi.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mdi));
        QWidget* w = status ? static_cast<QWidget*>(new frm房产状态) : new frm房源一览表;
        QMdiSubWindow* sub = mdi.addSubWindow(w);
        sub->show();
        mdi.setActiveSubWindow(sub);
        QVERIFY(sub->isMaximized());
        sub->showNormal();
        QMdiSubWindow* other = mdi.addSubWindow(new QWidget);
        other->show();
        mdi.setActiveSubWindow(other);
        other->showNormal();
        QVERIFY(!sub->isMaximized());
        mdi.setActiveSubWindow(sub);
        QVERIFY(sub->isMaximized());
    }

    // The letting-state legend under the swatches' own names, the caption "图例："
    // apart; the status board's "出售" between "已出租" and "装修中".
    void legendSwatchesByName_data()
    {
        QTest::addColumn<bool>("status");
        QTest::addColumn<QStringList>("captions"); // Picture2(0), (1), ... with their captions
        QTest::newRow("list board") << false
                                    << QStringList{"0 保留用房 16777215", "5 自用 16761024", "1 未出租 12647094", "2 已出租 9227773",
                                                   "3 装修中 8191225", "4 异常 8421631"};
        QTest::newRow("status board") << true
                                      << QStringList{"0 保留用房 16777215", "5 自用 16761024", "1 未出租 12647094", "2 已出租 9227773",
                                                     "6 出售 16761087", "3 装修中 8191225", "4 异常 8421631"};
    }
    void legendSwatchesByName()
    {
        QFETCH(bool, status);
        QFETCH(QStringList, captions);
        MessageRecorder rec;
        std::unique_ptr<UnitBoard> w(status ? static_cast<UnitBoard*>(new frm房产状态) : new frm房源一览表);
        const QList<QLabel*> named = w->findChildren<QLabel*>(QStringLiteral("Label2(5)"));
        QCOMPARE(named.size(), 1);
        QCOMPARE(named.first()->text(), QStringLiteral("图例："));
        for (const QString& entry : captions) {
            const QStringList p = entry.split(QLatin1Char(' '));
            auto* sw = w->findChild<QLabel*>(QStringLiteral("Picture2(%1)").arg(p.at(0)));
            QVERIFY2(sw, qPrintable(entry));
            const QColor c = sw->palette().color(QPalette::Window);
            QCOMPARE(QString::number(c.red() + 256 * c.green() + 65536 * c.blue()), p.at(2));
            // The caption stands right after its swatch.
            auto* box = sw->parentWidget()->layout();
            const int at = box->indexOf(sw);
            auto* caption = qobject_cast<QLabel*>(box->itemAt(at + 1)->widget());
            QVERIFY(caption);
            QCOMPARE(caption->text(), p.at(1));
        }
    }

    // Business-type colours repaint from the board; the letting state rebuilds; a mode
    // before any office only asks for one.
    void colourModes()
    {
        frm房源一览表 w;
        w.resize(1133, 633);
        w.show();
        MessageRecorder rec;
        w.colourModeClicked(1);
        QCOMPARE(rec.last(), QStringLiteral("请选择管理处！"));
        QVERIFY(colourMode(w, 0)->isChecked());
        QVERIFY(!colourMode(w, 1)->isEnabled());
        officeBox(w)->setCurrentIndex(0);
        w.officeChosen();
        QVERIFY(colourMode(w, 1)->isEnabled());
        colourMode(w, 1)->setChecked(true);
        w.colourModeClicked(1);
        QCOMPARE(shown(w, QStringLiteral("101")), QColor(255, 192, 192)); // 12632319
        QCOMPARE(boardGrid(w)->CellBackColor(0, 0), property::board::headerColour());
        // The business-type legend panel stays open through a build for an office or a
        // resize; choosing the letting state closes it.
        legendPanel(w)->openCentred();
        w.officeChosen();
        QVERIFY(legendPanel(w)->isVisible());
        w.colourModeClicked(0);
        QVERIFY(colourMode(w, 0)->isChecked());
        QVERIFY(!legendPanel(w)->isVisible());
        QCOMPARE(shown(w, QStringLiteral("101")), property::board::colourOf(property::board::Shade::Vacant, property::board::listLegend()));
    }

    // A business type whose colour is empty ends the legend list there with its
    // message; the types before it stay listed and the board's load goes on.
    void businessTypesEndAtAMissingColour()
    {
        Db& db = Db::shared();
        db.execute(QStringLiteral("INSERT INTO 业态表设置 (业态编号, 业态名称, 颜色) VALUES ('YT-003', '无色业态', NULL), "
                                  "('YT-004', '家居', 8421631)"));
        const auto restore = qScopeGuard([&] { db.execute(QStringLiteral("DELETE FROM 业态表设置 WHERE 业态编号 IN ('YT-003', 'YT-004')")); });
        MessageRecorder rec;
        frm房源一览表 w;
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("加载业态颜色出错！\r\n错误代码： 错误描述：业态【YT-003 无色业态】的颜色为空或不是数字")});
        QCOMPARE(rec.messages.first().title, Messages::systemTitle());
        const Grid* types = ui::control<Grid>(legendPanel(w), QStringLiteral("MSFlexGrid4"));
        QCOMPARE(types->Rows(), 2);
        QCOMPARE(types->TextMatrix(1, 0), QStringLiteral("服装"));
        QCOMPARE(officeBox(w)->count(), 1);
    }

    // An attribute whose colour is empty or not a number ends the board's load with its
    // message: the entries read before it stay in the legends, and the tenant legend is
    // read after the owner one.
    void attributesEndAtAMissingColour_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QVariant>("colour");
        QTest::addColumn<QStringList>("owners");
        QTest::addColumn<QStringList>("tenants");
        const QVariant empty(QMetaType(QMetaType::Int));
        const QStringList allOwners{"业主一类", "业主二类", "业主三类"};
        QTest::newRow("tenant colour empty") << "客户属性" << empty << allOwners << QStringList{"甲类"};
        QTest::newRow("owner colour empty") << "业主属性" << empty << QStringList{"业主一类"} << QStringList{};
        if (!TestDb::isPostgres()) // an integer column of PostgreSQL holds no text
            QTest::newRow("tenant colour a word") << "客户属性" << QVariant(QStringLiteral("红色")) << allOwners << QStringList{"甲类"};
    }
    void attributesEndAtAMissingColour()
    {
        QFETCH(QString, table);
        QFETCH(QVariant, colour);
        QFETCH(QStringList, owners);
        QFETCH(QStringList, tenants);
        Db& db = Db::shared();
        const auto fill = [&](const QString& t, const QStringList& names) {
            for (int i = 0; i < names.size(); ++i)
                db.execute(QStringLiteral("INSERT INTO %1 (编号, 性质, 颜色) VALUES (?, ?, ?)").arg(t),
                           {QStringLiteral("A%1").arg(i + 1), names.at(i), t == table && i == 1 ? colour : QVariant(255 + i)});
        };
        fill(QStringLiteral("业主属性"), {QStringLiteral("业主一类"), QStringLiteral("业主二类"), QStringLiteral("业主三类")});
        fill(QStringLiteral("客户属性"), {QStringLiteral("甲类"), QStringLiteral("乙类"), QStringLiteral("丙类")});
        const auto restore = qScopeGuard([&] {
            db.execute(QStringLiteral("DELETE FROM 业主属性"));
            db.execute(QStringLiteral("DELETE FROM 客户属性"));
        });
        const auto shownNames = [](const QWidget* strip) {
            QStringList out;
            for (const QLabel* l : strip->findChildren<QLabel*>())
                if (!l->text().isEmpty() && l->text() != QStringLiteral("图例：") && l->text() != QStringLiteral("无")) out << l->text();
            return out;
        };
        MessageRecorder rec;
        frm房产状态 w;
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("程序启动未知错误！\r\n错误代码： 错误描述：%1【A2】的颜色为空或不是数字").arg(table)});
        QCOMPARE(shownNames(ui::control<QWidget>(&w, QStringLiteral("Picture8"))), owners);
        QCOMPARE(shownNames(ui::control<QWidget>(&w, QStringLiteral("Picture10"))), tenants);
    }

    // The statistics: one card per building with its table and pie; the button
    // toggles; a rebuild closes the panel.
    void statisticsCards()
    {
        frm房源一览表 w;
        w.resize(1133, 633);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        dateBox(w)->setDate(QDate(2024, 6, 1));
        officeBox(w)->setCurrentIndex(0);
        w.officeChosen();
        QVERIFY(boardButton(w, "Command9")->isEnabled());
        w.statisticsClicked();
        QVERIFY(statisticsPanel(w)->isVisible());
        QCOMPARE(boardButton(w, "Command9")->text(), QStringLiteral("关闭统计信息"));
        QCOMPARE(statisticsPanel(w)->cardCount(), 1);
        QVERIFY(!cardScroll(w)->isEnabled());
        auto* table = w.findChild<Grid*>(QStringLiteral("MSFlexGrid2(0)"));
        QVERIFY(table);
        QCOMPARE(table->TextMatrix(1, 0), QStringLiteral("已出租"));
        QCOMPARE(table->TextMatrix(2, 0), QStringLiteral("未出租"));
        // Let on 2024-06-01: 103 (40) and 105 (20); 202 (45) from the picking test.
        QCOMPARE(table->TextMatrix(1, 1), QStringLiteral("105.00"));
        const QImage img = statisticsPanel(w)->cardImage(0);
        QVERIFY(!img.isNull());
        bool letDrawn = false;
        for (int y = 0; y < img.height() && !letDrawn; ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) == QColor(253, 205, 140)) {
                    letDrawn = true;
                    break;
                }
        QVERIFY(letDrawn);
        w.statisticsClicked();
        QVERIFY(!statisticsPanel(w)->isVisible());
        QCOMPARE(boardButton(w, "Command9")->text(), QStringLiteral("统计信息"));
        w.statisticsClicked();
        w.officeChosen();
        QVERIFY(!statisticsPanel(w)->isVisible());
    }

    // The status board as of today: a lettable unit an owner holds is sold and
    // carries the owner, not the tenant; "业主自用" is sold without an owner; a
    // holding that ended today is not current.
    void statusBoardSoldUnits()
    {
        // A holding whose owner is not on record holds nothing: 102 stays lettable.
        Db::shared().execute(QStringLiteral("INSERT INTO 业主产业 (业主编号, S_ID, 起始日期) VALUES ('YZ-GONE', ?, ?)"),
                             {m_units.value(QStringLiteral("102")), kStart});
        const auto dropOrphan = qScopeGuard(
            [] { Db::shared().execute(QStringLiteral("DELETE FROM 业主产业 WHERE 业主编号 = 'YZ-GONE'")); });
        frm房产状态 w;
        w.resize(1133, 633);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(!w.findChild<DateBox*>(QStringLiteral("boardDate")));
        officeBox(w)->setCurrentIndex(0);
        w.officeChosen();
        const QColor sold(255, 192, 255);
        QCOMPARE(shown(w, QStringLiteral("105")), sold);
        QCOMPARE(shown(w, QStringLiteral("106")), sold);
        QCOMPARE(shown(w, QStringLiteral("107")),
                 property::board::colourOf(property::board::Shade::Vacant, property::board::statusLegend()));
        QCOMPARE(shown(w, QStringLiteral("102")),
                 property::board::colourOf(property::board::Shade::Vacant, property::board::statusLegend()));
        const property::board::Cell* held = w.layout().cellAt(where(w, QStringLiteral("105")).row, where(w, QStringLiteral("105")).col);
        QCOMPARE(held->holderName, QStringLiteral("业主甲"));
        QVERIFY(held->customerNo.isEmpty());
        QVERIFY(!held->lettable);
        const property::board::BuildingSummary& s = w.layout().summaries.first();
        QCOMPARE(s.sold.toString(2), QStringLiteral("45.00"));
        QVERIFY(s.let.toDouble() >= 0 && s.vacant.toDouble() >= 0);

        click(w, QStringLiteral("105"));
        w.markerClicked();
        QCOMPARE(detailField(w, 4)->text(), QStringLiteral("业主自用"));
        QCOMPARE(detailField(w, 6)->text(), QStringLiteral("业主甲"));
        click(w, QStringLiteral("106"));
        w.markerClicked();
        QCOMPARE(detailField(w, 4)->text(), QStringLiteral("单元不可出租"));

        w.statisticsClicked();
        auto* table = w.findChild<Grid*>(QStringLiteral("MSFlexGrid2(0)"));
        QCOMPARE(table->Rows(), 6);
        QCOMPARE(table->TextMatrix(5, 0), QStringLiteral("出售"));
        QCOMPARE(table->TextMatrix(5, 1), QStringLiteral("45.00"));
    }

    // Without a building range the status board says so at every build; the list board stays empty.
    void noBuildingRange()
    {
        Session::current().CurrentUserNo = QStringLiteral("nobody");
        frm房产状态 status;
        frm房源一览表 list;
        Session::current().CurrentUserNo = QStringLiteral("u1");
        MessageRecorder rec;
        officeBox(status)->setCurrentIndex(0);
        status.officeChosen();
        QCOMPARE(rec.last(), QStringLiteral("尚未设置对应的楼域范围，请设置楼域范围！"));
        status.officeChosen();
        QCOMPARE(rec.messages.size(), 2);
        // A build that stopped early lets the letting-state mode build again.
        status.colourModeClicked(0);
        QCOMPARE(rec.messages.size(), 3);
        officeBox(list)->setCurrentIndex(0);
        list.officeChosen();
        QCOMPARE(boardGrid(list)->Rows(), 0);
        QCOMPARE(rec.messages.size(), 3);
        list.colourModeClicked(1);
        QCOMPARE(rec.messages.size(), 3);
        QVERIFY(colourMode(list, 1)->isChecked());
    }

    // Six buildings make six cards and a scroll bar that moves them a card at a time.
    void statisticsScrollWithSixBuildings()
    {
        Db& db = Db::shared();
        for (const char* b : {"B", "C", "D", "E", "F"}) grant(db, QStringLiteral("u1"), building(db, QString::fromLatin1(b)));
        frm房源一览表 w;
        w.resize(1133, 633);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        officeBox(w)->setCurrentIndex(0);
        w.officeChosen();
        w.statisticsClicked();
        QCOMPARE(statisticsPanel(w)->cardCount(), 6);
        QVERIFY(cardScroll(w)->isEnabled());
        QCOMPARE(cardScroll(w)->maximum(), 1);
        auto* first = w.findChild<QWidget*>(QStringLiteral("Picture6(0)"));
        auto* second = w.findChild<QWidget*>(QStringLiteral("Picture6(1)"));
        const int step = second->x() - first->x();
        QCOMPARE(step, 231); // a card (3405 twips) and 60 twips
        QCOMPARE(first->x(), 2); // 30 twips
        cardScroll(w)->setValue(1);
        QCOMPARE(second->x(), first->x() + step);
        QCOMPARE(first->x(), 2 - step);
        // A building without units: a card with zeros and its title.
        auto* table = w.findChild<Grid*>(QStringLiteral("MSFlexGrid2(5)"));
        QCOMPARE(table->TextMatrix(1, 2), QStringLiteral("0.00%"));
    }

    // A let unit's fee list: the contract's periods charged a fixed amount by item code and
    // start, named as the fee item list names them, the rate empty where none is stored;
    // then its turnover rows billed, by month.
    void detailsListFixedPeriodsThenBilledTurnover()
    {
        Db& db = Db::shared();
        db.execute(QStringLiteral("INSERT INTO SetupSFXM (DH, XM) VALUES ('FL1', '租金'), ('FL2', '物业管理费'), ('FL3', '推广费')"));
        const auto period = [&db](const char* contract, const char* item, const QVariant& from, const QVariant& to, const QVariant& price,
                                  const QVariant& fixed) {
            db.execute(QStringLiteral("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 单价, 固定金额) "
                                      "VALUES (?, ?, '旧名称', ?, ?, ?, ?)"),
                       {QString::fromLatin1(contract), QString::fromLatin1(item), from, to, price, fixed});
        };
        const auto money = [](const char* v) { return QVariant::fromValue(Decimal::fromText(QString::fromLatin1(v))); };
        const QVariant none;
        period("HT-FL", "FL2", QDate(2024, 1, 1), QDate(2024, 12, 31), none, money("1200"));
        period("HT-FL", "FL1", QDate(2024, 7, 1), QDate(2025, 6, 30), money("12.345"), money("5000.5"));
        period("HT-FL", "FL1", QDate(2024, 1, 1), QDate(2024, 6, 30), money("0"), money("4800"));
        period("HT-FL", "FL1", QDate(2025, 7, 1), QDate(2025, 12, 31), money("10"), money("0")); // by area: not listed
        period("HT-FL", "FL1", QDate(2026, 1, 1), QDate(2026, 12, 31), money("10"), none);       // no fixed amount: not listed
        period("HT-FL", "FL3", none, QDate(2024, 12, 31), money("2"), money("300"));             // no start: no period shown
        period("HT-FL", "XX9", QDate(2024, 1, 1), QDate(2024, 12, 31), none, money("99"));      // an item no longer listed
        period("HT-OTHER", "FL1", QDate(2024, 1, 1), QDate(2024, 12, 31), none, money("1"));
        const auto turnover = [&db](const char* month, const QVariant& fixed, const QVariant& rate, const QVariant& sales,
                                    const QVariant& due, int billed) {
            db.execute(QStringLiteral("INSERT INTO 商户营业额采集信息 (合同编号, 收费项目代号, 数据年月, 营业额, 提成比例, 提成固定额, "
                                      "应收金额, 单据生成, 提成模式编号) VALUES ('HT-FL', 'FL1', ?, ?, ?, ?, ?, ?, 'M-FL')"),
                       {QString::fromLatin1(month), sales, rate, fixed, due, billed});
        };
        db.execute(QStringLiteral("INSERT INTO 提成模式设置 (编号, 名称) VALUES ('M-FL', '费用清单提成')"));
        turnover("2024-03", none, money("5"), money("40000"), money("2000"), 1);
        turnover("2024-02", money("800"), none, money("50000"), money("800"), 1);
        turnover("2024-04", none, money("5"), money("30000"), money("1500"), 0); // not billed yet

        QList<QStringList> got;
        for (const property::boarddata::FeeLine& l : property::boarddata::feeLines(db, QStringLiteral("HT-FL")))
            got.append({l.item, l.period, l.price, l.amount});
        const QList<QStringList> expected{
            {QStringLiteral("租金"), QStringLiteral("2024/01/01至2024/06/30"), QStringLiteral("0.00"), QStringLiteral("4800.00")},
            {QStringLiteral("租金"), QStringLiteral("2024/07/01至2025/06/30"), QStringLiteral("12.35"), QStringLiteral("5000.50")},
            {QStringLiteral("物业管理费"), QStringLiteral("2024/01/01至2024/12/31"), QString(), QStringLiteral("1200.00")},
            {QStringLiteral("推广费"), QString(), QStringLiteral("2.00"), QStringLiteral("300.00")},
            {QStringLiteral("租金"), QStringLiteral("提成固定额：800，营业额：50000.00"), QStringLiteral("800.00"), QStringLiteral("800.00")},
            {QStringLiteral("租金"), QStringLiteral("提成比例：5.00%，营业额：40000.00"), QStringLiteral("2000.00"), QStringLiteral("2000.00")}};
        QCOMPARE(got, expected);
        QVERIFY(property::boarddata::feeLines(db, QStringLiteral("HT-NONE")).isEmpty());
    }

    // A contract whose tenant is not on record lets nothing on the board, and the
    // unit's details name no contract either.
    void contractWithoutItsTenantIsNotShown()
    {
        Db& db = Db::shared();
        const qint64 unit = m_units.value(QStringLiteral("203"));
        const qint64 contract =
            db.insert(QStringLiteral("INSERT INTO 合同信息 (客户编号, 合同编号, 合同名称, 起租日期, 终止日期) VALUES ('K-GONE', 'HT-GONE', '租赁合同', ?, ?)"),
                      {kStart, kStart.addYears(5)});
        db.execute(QStringLiteral("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES (?, ?, ?)"), {contract, unit, kStart});
        const auto drop = qScopeGuard([&db, contract] {
            db.execute(QStringLiteral("DELETE FROM 合同单元信息 WHERE 合同ID = ?"), {contract});
            db.execute(QStringLiteral("DELETE FROM 合同信息 WHERE ID = ?"), {contract});
        });
        const QDate day(2024, 6, 1);
        QVERIFY(!property::boarddata::contractDetail(db, unit, day));
        const property::board::Layout l = property::board::Engine(property::board::listRules())
                                              .build(property::boarddata::load(db, QStringLiteral("32"), {m_building}, day), day, 8);
        const auto p = l.find(unit);
        QVERIFY(p);
        QVERIFY(!l.cellAt(p->row, p->col)->hasContract());
    }

    // The status board reads in five statements, whatever the number of units.
    void oneRead()
    {
        const auto in =
            property::boarddata::load(Db::shared(), QStringLiteral("32"), {m_building}, QDate::currentDate(), QDateTime::currentDateTime());
        QCOMPARE(property::boarddata::lastLoadQueryCount(), 5);
        QCOMPARE(in.units.size(), m_units.size());
        QCOMPARE(in.holdings.size(), 1);
    }
};

QTEST_MAIN(TestUnitBoardScreen)
#include "tst_unitboard_screen.moc"
