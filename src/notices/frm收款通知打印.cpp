#include "notices/frm收款通知打印.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/dateparse.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/gridfit.h"
#include "common/guarded.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/printsurface.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "notices/noticecontent.h"
#include "notices/noticepreview.h"
#include "notices/noticerules.h"
#include "notices/noticetypes.h"
#include "property/buildingrange.h"
#include "reference/reference_data.h"

namespace {

constexpr int KeyRole = Qt::UserRole;
constexpr int TagRole = Qt::UserRole + 1;
// The notice list's place column (a lease notice's; a parking notice has none).
constexpr int kPlaceCol = 1;

void setupGrid(Grid* g, const QStringList& heads, const QList<int>& widths, const QList<int>& aligns)
{
    g->setRows(1);
    g->setCols(heads.size());
    g->setFixedRows(1);
    g->setFixedCols(0);
    for (int c = 0; c < heads.size(); ++c) {
        g->setTextMatrix(0, c, heads[c]);
        g->setColWidth(c, widths.value(c));
        g->setColAlignment(c, aligns.value(c));
    }
}

// Each kind of node has its own picture, told by its key: a building ("L<id>"), its
// group in force ("L<id> LX") or ended ("Z<id> ZZ"), a contract ("H"), a garage ("K")
// and a holder ("W").
QIcon nodeIcon(const QString& key)
{
    QStyle* style = QApplication::style();
    if (key.startsWith(QLatin1Char('H')) || key.startsWith(QLatin1Char('W'))) return style->standardIcon(QStyle::SP_FileIcon);
    if (key.startsWith(QLatin1Char('Z'))) return style->standardIcon(QStyle::SP_DirClosedIcon);
    if (key.startsWith(QLatin1Char('L')) && key.endsWith(QStringLiteral(" LX"))) return style->standardIcon(QStyle::SP_DirOpenIcon);
    if (key.startsWith(QLatin1Char('L'))) return style->standardIcon(QStyle::SP_DirHomeIcon);
    if (key.startsWith(QLatin1Char('K'))) return style->standardIcon(QStyle::SP_DriveHDIcon);
    return {};
}

QTreeWidgetItem* node(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& key, const QString& text, const QString& tag = {})
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, text);
    item->setIcon(0, nodeIcon(key));
    item->setData(0, KeyRole, key);
    item->setData(0, TagRole, tag);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    item->setExpanded(true);
    return item;
}

// Every node of a tree in the order it was added.
QList<QTreeWidgetItem*> allNodes(QTreeWidget* tree)
{
    QList<QTreeWidgetItem*> out;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) out << *it;
    return out;
}

// The device behind the program's printer, when it prints on one (not in tests).
QPrinter* programPrinter()
{
    PrintSurface& printer = PrintSurface::shared();
    if (auto* preview = dynamic_cast<PreviewSurface*>(&printer)) return preview->printer();
    if (auto* direct = dynamic_cast<PrinterSurface*>(&printer)) return direct->printer();
    return nullptr;
}

} // namespace

frm收款通知打印::frm收款通知打印(QWidget* parent) : frm收款通知打印(false, parent) {}

frm收款通知打印::frm收款通知打印(SecondScreen, QWidget* parent) : frm收款通知打印(true, parent) {}

frm收款通知打印::frm收款通知打印(bool second, QWidget* parent) : QWidget(parent), m_second(second)
{
    setObjectName(second ? S("frmPrint收款通知打印") : S("frm收款通知打印"));
    setWindowTitle(second ? S("付费通知单打印") : S("收款通知打印"));
    buildUi();
    if (second) {
        // No detail list here; "全选" ticks the contracts in place of the button.
        Command7->hide();
        Command1->hide();
        // The left column stays in place: neither picture button is shown here.
        Command29->hide();
        Command28->hide();
        Check3 = new QCheckBox(S("全选"), Picture1);
        Check3->setObjectName(S("Check3"));
        if (auto* row = qobject_cast<QHBoxLayout*>(Picture1->layout()->itemAt(1)->layout())) row->insertWidget(0, Check3);
        connect(Check3, &QCheckBox::clicked, this, [this] { Check3_Click(); });
        if (auto* pane = qobject_cast<QVBoxLayout*>(Picture1->layout())) pane->insertWidget(0, namedLabel(Picture1, S("合同列表"), S("Label5")));
        if (auto* l = findChild<QLabel*>(S("Label1_1"))) l->setText(S("商场"));
        Label3->setText(S("楼宇"));
        setupGrid(MSFlexGrid1, {S("序"), S("商铺"), S("客户名称"), S("合计金额"), S("账单日期"), QString()},
                  {350, 700, 1500, 1000, 1000, 0}, {1, 1, 1, 7, 1, 1});
        MSFlexGrid1->setFixedAlignment(-1, 4); // every heading centred
    }
    maximiseOnActivation(this);
    whenActivated(this, [this] { statusPanel(StatusPanel::Printer)->setText(S("默认打印机：") + QPrinterInfo::defaultPrinterName()); });

    // Opening.
    Text5->setText(QDate::currentDate().toString(QStringLiteral("yyyyMM")));
    TabStrip1->setCurrentIndex(0);
    // Panel 3: the time from reading the offices on; panel 4: the time after the
    // building range was read.
    QElapsedTimer fromOffices, afterRange;
    fromOffices.start();
    // Each list loads on its own: a failure is told and the opening goes on. The second
    // screen names what failed.
    Db& db = Db::shared();
    runGuarded([&] { for (const reference::OfficeChoice& o : reference::userOffices(db, Session::current())) Combo2->addItem(o.text(), o.code); },
               secondScreenFailure(S("加载商场信息出错！")));
    runGuarded(
        [&] {
            // The second screen offers the types the user's department uses now (every
            // type with the review right), each once.
            const bool allTypes = !m_second || AppContext::current().HasSpecialReview;
            for (const noticetypes::Type& t : noticetypes::forNotices(db, Session::current().CurrentDeptNo, allTypes))
                Combo1->addItem(t.name, t.byDisplayName ? 1 : 0);
        },
        secondScreenFailure(QString()));
    runGuarded([&] { m_buildingRange = buildingrange::buildingIds(db, Session::current().CurrentUserNo); });
    afterRange.start();
    Combo1->setCurrentIndex(-1);
    Combo2->setCurrentIndex(-1);
    resetResults();
    // The second screen keeps these panels for progress and the preview's scale.
    m_panel[2]->setText(m_second ? QString() : noticerules::secondsText(fromOffices.nsecsElapsed()));
    m_panel[3]->setText(m_second ? QString() : noticerules::secondsText(afterRange.nsecsElapsed()));
}

QLabel* frm收款通知打印::statusPanel(StatusPanel what) const
{
    // First screen: printer, position, progress, zoom; second: position, progress, zoom, printer.
    const int first[] = {0, 1, 2, 3}, second[] = {3, 0, 1, 2};
    return m_panel[(m_second ? second : first)[int(what)]];
}

bool frm收款通知打印::parkingMode() const
{
    return Option1[1]->isChecked();
}

QString frm收款通知打印::officeCode() const
{
    return Combo2->currentIndex() < 0 ? QString() : Combo2->currentData().toString();
}

void frm收款通知打印::setTypeItems(const QList<notices::TypeItem>& items)
{
    m_items = items;
    const QStringList entries = itemEntries();
    for (QListWidget* l : {List1, List2}) {
        l->clear();
        l->addItems(entries);
    }
    PicMX->setItems(items);
}

QStringList frm收款通知打印::itemEntries() const
{
    QStringList out;
    for (const notices::TypeItem& i : m_items) out << i.entry;
    return out;
}

notices::Choice frm收款通知打印::choice() const
{
    notices::Choice c;
    c.office = officeCode();
    c.month = Text5->text();
    c.typeName = Combo1->currentIndex() < 0 ? QString() : Combo1->currentText();
    c.byDisplayName = Combo1->currentIndex() >= 0 && Combo1->currentData().toInt() == 1;
    c.itemKeys = notices::itemKeys(m_items);
    return c;
}

void frm收款通知打印::resetResults()
{
    TreeView1->clear();
    TreeView2->clear();
    MSFlexGrid1->setRows(1);
    Command16->setEnabled(false);
    picPrint->clear();
}

void frm收款通知打印::Combo1_Click()
{
    if (Combo1->currentIndex() < 0) return;
    resetResults();
    List1->clear();
    List2->clear();
    m_items.clear();
    const QString type = Combo1->currentText();
    const bool byName = Combo1->currentData().toInt() == 1;
    const QString folder = AppSettings::dataFolder();
    if (!QFileInfo::exists(noticefile::findFile(folder, noticefile::elementFileName(type)))) {
        // No layout: nothing of the previous type stays, so nothing can be printed on it.
        if (m_second)
            Messages::tell(S("未找到【") + type + S("Print.ini】，请先去设置这个格式！") + QLatin1Char('\n') + S("你不能打印付款通知单！"));
        else
            Messages::info(S("未找到") + type + S("Print.INI,请设置这个格式") + QLatin1Char('\n') + S("你不能打印单据"), Messages::appTitle(),
                           MsgIcon::None);
        Command3->setEnabled(false);
        List2->clear();
        m_items.clear();
        PicMX->setItems({});
        m_detailCodes.clear();
        m_elements.clear();
        m_paperWidth = m_paperHeight = 0;
        placePage();
        return;
    }
    m_elements = noticefile::readElements(folder, type);
    std::optional<noticefile::Paper> paper = noticefile::readPaper(folder, type);
    if (!paper) {
        if (m_second)
            Messages::tell(S("收费通知单纸张尺寸未设置！") + QLatin1Char('\n') + S("将采用默认的100mm×100mm尺寸纸张！"));
        else
            Messages::info(S("收费通知单纸张尺寸未设置") + QLatin1Char('\n') + S("将采用默认的100mm×100mm尺寸纸张"), Messages::appTitle(),
                           MsgIcon::None);
        paper = noticefile::Paper{QStringLiteral("100"), QStringLiteral("100")};
        noticefile::writePaper(folder, type, *paper);
    }
    m_paperWidth = paper->width.toDouble();
    m_paperHeight = paper->height.toDouble();
    PreviewZoom = 2;
    if (m_second) statusPanel(StatusPanel::Zoom)->setText(QStringLiteral("100%"));
    placePage();
    Command3->setEnabled(true);
    runGuarded(
        [&] {
            setTypeItems(notices::typeItems(Db::shared(), type, byName));
            m_detailCodes.clear();
            if (m_second) m_detailCodes = notices::detailItemCodes(Db::shared(), type, byName);
        },
        secondScreenFailure(S("选择通知书格式出错！")));
}

FailureReport frm收款通知打印::secondScreenFailure(const QString& head) const
{
    if (!m_second) return {};
    return [head](const DbError& e) { Messages::tell(e.plainLead() + noticerules::loaderFailureText(head, e.nativeCode(), e.description())); };
}

void frm收款通知打印::Combo2_Click()
{
    resetResults();
    runGuarded([&] {
        fillBuildingsOrGarages();
        m_office = notices::officeContact(Db::shared(), officeCode());
    });
}

void frm收款通知打印::fillBuildingsOrGarages()
{
    Db& db = Db::shared();
    if (!parkingMode()) {
        Combo3->clear();
        m_buildingIds.clear();
        notices::Choice c;
        c.office = officeCode();
        // Buildings only: an empty item list lists no contract.
        for (const notices::BuildingNode& b : notices::contractTree(db, c, m_buildingRange, QStringList(), QDate::currentDate())) {
            Combo3->addItem(b.address, b.id);
            m_buildingIds << b.id;
        }
        Combo3->setCurrentIndex(-1);
    } else {
        Combo4->clear();
        for (const notices::GarageChoice& g : notices::garages(db, officeCode()))
            Combo4->addItem(g.code + QLatin1Char(' ') + g.name, g.code);
        Combo4->setCurrentIndex(-1);
    }
}

void frm收款通知打印::Combo3_Click()
{
    if (Combo1->currentIndex() < 0) {
        // The first screen's note is a plain box: no title of its own, no icon.
        if (m_second)
            Messages::info(S("请选择通知单格式！"), Messages::systemTitle());
        else
            Messages::info(S("请选择通知单格式!"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    runGuarded([&] { noticeList(); });
}

void frm收款通知打印::Combo4_Click()
{
    Combo3_Click();
}

void frm收款通知打印::Option1_Click()
{
    const bool parking = parkingMode();
    TabStrip1->setTabText(1, parking ? S("车主选择") : S("租赁合同选择"));
    Command4->setText(parking ? S("车主筛选") : S("合同筛选"));
    if (parking) {
        PicMX->hide();
        Command7->setText(S("显示明细"));
    }
    Label3->setVisible(!parking);
    Combo3->setVisible(!parking);
    garageCaption->setVisible(parking);
    Combo4->setVisible(parking);
    if (TabStrip1->currentIndex() == 1) m_panes->setCurrentWidget(parking ? Picture5 : Picture1);
    if (!officeCode().isEmpty()) {
        Combo2_Click();
    } else if (m_second) {
        Messages::tell(S("请选择商场！"));
        Combo2->setFocus();
    }
    resetResults();
}

void frm收款通知打印::noticeList()
{
    Db& db = Db::shared();
    QList<notices::NoticeRow> rows;
    const bool parking = parkingMode();
    if (!parking) {
        // The second screen lists every building's notices while no building is chosen.
        if (Combo3->currentIndex() < 0 && !m_second) return;
        const qint64 building = Combo3->currentIndex() < 0 ? 0 : Combo3->currentData().toLongLong();
        rows = notices::leaseNotices(db, officeCode(), Text5->text(), Combo1->currentText(), building);
        setupGrid(
            MSFlexGrid1,
            {S("序"), m_second ? S("商铺") : S("坐落"), m_second ? S("客户名称") : S("客户姓名"), S("合计金额"), S("账单日期"), QString()},
            {350, 700, 1500, 1000, 1000, 0}, {1, 1, 1, 7, 1, 1});
    } else {
        if (Combo4->currentIndex() < 0) return;
        rows = notices::parkingNotices(db, officeCode(), Text5->text(), Combo4->currentData().toString());
        setupGrid(MSFlexGrid1, {S("序"), S("车主"), S("合计金额"), S("账单日期"), QString()}, {350, 2200, 1000, 1000, 0}, {1, 1, 7, 1, 1});
    }
    MSFlexGrid1->setRedraw(false);
    m_headers = {noticeprint::Header{}};
    m_listed = rows;
    int r = 0;
    for (const notices::NoticeRow& n : rows) {
        ++r;
        QStringList cells{QString::number(r)};
        if (!parking) cells << noticerules::shortAddress(n.location);
        // A parking notice's amount as stored, a lease notice's with two decimals.
        cells << n.customerName << (parking ? n.amount.toPlainString() : n.amount.toString(2)) << userDateText(n.created)
              << QString::number(n.id);
        MSFlexGrid1->AddItem(cells);
        MSFlexGrid1->setRowData(r, n.id);
        // The second screen's lease columns grow to what they show.
        if (m_second && !parking) widenToRow(MSFlexGrid1, r, 0, 4, 90);
        m_headers << notices::noticeHeader(n);
    }
    MSFlexGrid1->setMergeMode(parking ? Grid::MergeNever : Grid::MergeRestrictColumns);
    MSFlexGrid1->setMergeCol(kPlaceCol, !parking);
    MSFlexGrid1->setRedraw(true);
    if (r > 0) {
        MSFlexGrid1->setRow(1);
        showPosition();
        // The second screen keeps the page's scale.
        if (PreviewZoom == 1 && !m_second) setZoom(2);
        if (loadPrintData()) ToPictrue();
        Command7->setEnabled(true);
        for (QPushButton* b : Command6) b->setEnabled(true);
    } else {
        // Nothing listed: no notice of an earlier list stays on the page.
        picPrint->clear();
    }
}

void frm收款通知打印::showPosition()
{
    statusPanel(StatusPanel::Position)->setText((m_second ? S("共有【%1】张单据，当前是第【%2】张！") : S("共有 %1 张单据,显示第 %2 张"))
                            .arg(MSFlexGrid1->Rows() - 1)
                            .arg(MSFlexGrid1->Row()));
}

void frm收款通知打印::MSFlexGrid1_Click()
{
    picPrint->clear();
    if (MSFlexGrid1->Rows() <= 1) return;
    // The second screen keeps the page's scale.
    if (PreviewZoom == 1 && !m_second) setZoom(2);
    const int row = MSFlexGrid1->Row();
    showPayer(row);
    Command16->setEnabled(true);
    showPosition();
    runGuarded([this] {
        if (loadPrintData()) ToPictrue();
    });
    if (m_second) {
        // The whole row chosen.
        MSFlexGrid1->setCol(0);
        MSFlexGrid1->setColSel(MSFlexGrid1->Cols() - 1);
    }
}

notices::NoticeRow frm收款通知打印::listedNotice(int row) const
{
    return row >= 1 && row <= m_listed.size() ? m_listed.at(row - 1) : notices::NoticeRow();
}

void frm收款通知打印::showPayer(int row)
{
    auto clean = [](QString s) { return s.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')); };
    const notices::NoticeRow n = listedNotice(row);
    PicMX->setPayerLine(parkingMode() ? S("车主名称：") + clean(n.customerName)
                                      : S("公司名称：") + clean(n.customerName) + S(" 坐落：") +
                                            clean(noticerules::shortAddress(n.location)) + S(" 单元"));
}

void frm收款通知打印::Command6_Click(int index)
{
    picPrint->clear();
    if (PreviewZoom == 1) setZoom(2);
    const int last = MSFlexGrid1->Rows() - 1;
    if (last < 1) return;
    int row = MSFlexGrid1->Row();
    switch (index) {
    case 0: row = 1; break;
    case 1: row = std::max(1, row - 1); break;
    case 2: row = std::min(last, row + 1); break;
    case 3: row = last; break;
    default: return;
    }
    MSFlexGrid1->setRow(row);
    showPosition();
    runGuarded([this] {
        if (loadPrintData()) ToPictrue();
    });
}

void frm收款通知打印::Command4_Click()
{
    const QString month = Text5->text();
    if (!noticerules::isValidMonth(month)) {
        Messages::tell(S("应收年月不正确！"));
        return;
    }
    if (officeCode().isEmpty()) {
        Messages::tell(m_second ? S("请选择商场！") : S("请选择区域！"));
        return;
    }
    if (Combo1->currentIndex() < 0) {
        Messages::tell(m_second ? S("请选择通知单格式！") : S("请选择格式！"));
        return;
    }
    runGuarded([&] {
        noticeList();
        if (!parkingMode()) {
            contractList();
            // The second screen leaves generation open unless the tree is one building
            // with its two headings and no contract.
            if (m_second) Command2->setEnabled(allNodes(TreeView1).size() != 3);
        } else {
            holderList();
            Command2->setEnabled(TreeView2->topLevelItemCount() > 0);
        }
    });
    if (MSFlexGrid1->Rows() <= 1) TabStrip1->setCurrentIndex(1);
    Command10->setEnabled(true);
}

void frm收款通知打印::contractList()
{
    TreeView1->clear();
    Command2->setEnabled(false);
    const notices::Choice c = choice();
    if (c.office.isEmpty()) return;
    Db& db = Db::shared();
    // The second screen lists on a connection opened afresh.
    if (m_second) db.reopen();
    if (c.itemKeys.isEmpty()) {
        Messages::tell(m_second ? S("【") + c.typeName + S("】格式没有设置对应的收费项目！") : c.typeName + S("格式没有设置对应的收费项目！"));
        return;
    }
    std::optional<QStringList> due;
    if (Check2->isChecked()) {
        m_due = notices::dueFeePeriods(db, c);
        QStringList contracts;
        for (const notices::DueFeePeriod& d : m_due) contracts << d.contractNo;
        if (contracts.isEmpty()) {
            Messages::tell(m_second ? S("应收年月【") + c.month + S("】没有要打印的客户！") : c.month + S("没有要打印的客户！"));
            return;
        }
        due = contracts;
    }
    m_ticking = true;
    bool anyContract = false;
    for (const notices::BuildingNode& b : notices::contractTree(db, c, m_buildingRange, due, QDate::currentDate())) {
        const QString id = QString::number(b.id);
        auto* building = node(TreeView1, nullptr, QLatin1Char('L') + id, b.address);
        auto* inForce = node(TreeView1, building, QLatin1Char('L') + id + S(" LX"), S("履行中合同"));
        for (const notices::ContractNode& n : b.inForce)
            node(TreeView1, inForce, notices::contractKey(n.contractNo, b.id), n.text(), n.location);
        auto* ended = node(TreeView1, building, QLatin1Char('Z') + id + S(" ZZ"), S("已中止合同"));
        for (const notices::ContractNode& n : b.ended) {
            notices::ContractNode plain = n;
            plain.overdue = false;
            node(TreeView1, ended, notices::contractKey(n.contractNo, b.id), plain.text(), n.location);
        }
        anyContract = anyContract || !b.inForce.isEmpty() || !b.ended.isEmpty();
    }
    m_ticking = false;
    Command2->setEnabled(anyContract);
}

void frm收款通知打印::holderList()
{
    const notices::Choice c = choice();
    if (c.itemKeys.isEmpty()) {
        Messages::info(S("格式没有设置对应的收费项目"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    TreeView2->clear();
    m_ticking = true;
    for (const notices::Garage& g : notices::holderTree(Db::shared(), c)) {
        auto* garage = node(TreeView2, nullptr, QLatin1Char('K') + g.code, g.name);
        for (const notices::Holder& h : g.holders) {
            auto* item = node(TreeView2, garage, QLatin1Char('W') + QString::number(h.registrationId), h.text(), h.customerNo);
            item->setData(0, Qt::UserRole + 2, h.name);
            item->setData(0, Qt::UserRole + 3, h.space);
            item->setData(0, Qt::UserRole + 4, h.plate);
        }
    }
    m_ticking = false;
}

void frm收款通知打印::tickChildren(QTreeWidgetItem* item)
{
    if (m_ticking || item->childCount() == 0) return;
    m_ticking = true;
    const Qt::CheckState state = item->checkState(0);
    if (m_second) {
        // The entries from the first child to the last child, in the order they were
        // added: a building ticks its two headings and the contracts in force between
        // them; the ended contracts after the last heading keep their state.
        const QList<QTreeWidgetItem*> nodes = allNodes(item->treeWidget());
        const qsizetype first = nodes.indexOf(item->child(0)), last = nodes.indexOf(item->child(item->childCount() - 1));
        for (qsizetype i = first; i >= 0 && i <= last; ++i) nodes[i]->setCheckState(0, state);
        m_ticking = false;
        return;
    }
    // A building reaches both groups and every contract under them.
    std::function<void(QTreeWidgetItem*)> down = [&](QTreeWidgetItem* parent) {
        for (int i = 0; i < parent->childCount(); ++i) {
            parent->child(i)->setCheckState(0, state);
            down(parent->child(i));
        }
    };
    down(item);
    m_ticking = false;
}

void frm收款通知打印::Command1_Click()
{
    const bool all = !m_customersAllTicked;
    m_ticking = true;
    for (QTreeWidgetItem* n : allNodes(TreeView1)) {
        if (all && n->data(0, KeyRole).toString().startsWith(QLatin1Char('H'))) n->setCheckState(0, Qt::Checked);
        if (!all) n->setCheckState(0, Qt::Unchecked);
    }
    m_ticking = false;
    m_customersAllTicked = all;
    Command1->setText(all ? S("全部不选") : S("选择全部客户"));
}

void frm收款通知打印::Check3_Click()
{
    const bool all = Check3->isChecked();
    m_ticking = true;
    for (QTreeWidgetItem* n : allNodes(TreeView1)) {
        if (all && n->data(0, KeyRole).toString().startsWith(QLatin1Char('H'))) n->setCheckState(0, Qt::Checked);
        if (!all) n->setCheckState(0, Qt::Unchecked);
    }
    m_ticking = false;
}

void frm收款通知打印::Command5_Click()
{
    const bool all = !m_ownersAllTicked;
    m_ticking = true;
    for (QTreeWidgetItem* n : allNodes(TreeView2)) {
        if (all && n->data(0, KeyRole).toString().startsWith(QLatin1Char('W'))) n->setCheckState(0, Qt::Checked);
        if (!all) n->setCheckState(0, Qt::Unchecked);
    }
    m_ticking = false;
    m_ownersAllTicked = all;
    Command5->setText(all ? S("全部不选") : S("选择全部车主"));
}

void frm收款通知打印::Command2_Click()
{
    if (!noticerules::isValidMonth(Text5->text())) {
        Messages::info(m_second ? S("年月非法！") : S("年月非法"), m_second ? Messages::systemTitle() : Messages::programName(),
                       m_second ? MsgIcon::Information : MsgIcon::None);
        return;
    }
    if (officeCode().isEmpty()) {
        Messages::info(m_second ? S("请确定区域！") : S("请确定区域"), m_second ? Messages::systemTitle() : Messages::programName(),
                       m_second ? MsgIcon::Information : MsgIcon::None);
        return;
    }
    const notices::Choice c = choice();
    if (c.itemKeys.isEmpty()) {
        if (m_second)
            Messages::tell(S("【") + c.typeName + S("】格式未设置对应收费项目！"));
        else
            Messages::info(c.typeName + S("格式未设置对应收费项目"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    statusPanel(StatusPanel::Progress)->setText(S("正在生成单据,请稍等..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Db& db = Db::shared();
    runGuarded([&] {
        if (!parkingMode()) {
            // An empty tree makes nothing; the second screen still lists the notices again.
            if (TreeView1->topLevelItemCount() == 0 && !m_second) return;
            QStringList contracts;
            // One entry per node, empty for a node that makes no notice, so that every
            // node moves the progress bar.
            for (QTreeWidgetItem* n : allNodes(TreeView1))
                contracts << (n->checkState(0) == Qt::Checked ? notices::contractOfKey(n->data(0, KeyRole).toString()) : QString());
            // The month counts come from the fee periods due now, not from an earlier list.
            m_due = notices::dueFeePeriods(db, c);
            ProgressBar1->setRange(0, int(contracts.size()));
            ProgressBar1->setValue(1);
            const int barHeight = std::min(ProgressBar1->sizeHint().height(), StatusBar1->height());
            const QPoint at = m_panel[0]->mapTo(this, QPoint(0, 0));
            const QPoint bar = StatusBar1->mapTo(this, QPoint(0, 0));
            ProgressBar1->setGeometry(at.x(), bar.y() + (StatusBar1->height() - barHeight) / 2, m_panel[0]->width(), barHeight);
            ProgressBar1->raise();
            ProgressBar1->show();
            ProgressBar1->setFocus();
            const auto hideBar = qScopeGuard([this] {
                ProgressBar1->hide();
                ProgressBar1->reset();
            });
            const auto step = [this](int i) {
                ProgressBar1->setValue(i);
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            };
            // The second screen gathers each due fee period's own item and months.
            const QList<qint64> made = m_second ? notices::generateDuePeriodNotices(db, c, contracts, m_due, QDate::currentDate(), step)
                                                : notices::generateContractNotices(db, c, contracts, m_due, QDate::currentDate(), step);
            if (m_second) {
                // A ticked contract that found nothing open to put on a notice is named.
                const QStringList without = notices::contractsWithoutNotice(db, contracts, made);
                if (!without.isEmpty())
                    Messages::tell(S("以下合同没有未收且未出通知单的应收帐，未生成通知单：") + QLatin1Char('\n') +
                                   without.join(QLatin1Char('\n')));
            }
        } else {
            QList<notices::Holder> listed;
            QSet<qint64> ticked;
            QList<QTreeWidgetItem*> holders;
            for (QTreeWidgetItem* n : allNodes(TreeView2)) {
                const QString key = n->data(0, KeyRole).toString();
                if (!key.startsWith(QLatin1Char('W'))) continue;
                notices::Holder h;
                h.registrationId = key.mid(1).toLongLong();
                h.name = n->data(0, Qt::UserRole + 2).toString();
                h.customerNo = n->data(0, TagRole).toString();
                listed << h;
                holders << n;
                if (n->checkState(0) == Qt::Checked) ticked.insert(h.registrationId);
            }
            const QList<notices::HolderGroup> groups = notices::holderGroups(listed, ticked, Check1->isChecked());
            statusPanel(StatusPanel::Progress)->setText(S("正在保存数据......"));
            notices::generateParkingNotices(db, c, groups, QDate::currentDate());
            // The handled holders leave the tree.
            QSet<qint64> handled;
            for (const notices::HolderGroup& g : groups)
                for (qint64 r : g.leaving) handled.insert(r);
            for (QTreeWidgetItem* n : holders)
                if (handled.contains(n->data(0, KeyRole).toString().mid(1).toLongLong())) delete n;
        }
        statusPanel(StatusPanel::Progress)->setText(S("正在刷新列表......"));
        noticeList();
    });
    QApplication::restoreOverrideCursor();
    statusPanel(StatusPanel::Progress)->setText(S("就绪"));
}

void frm收款通知打印::Command16_Click()
{
    if (MSFlexGrid1->Rows() <= 1) return;
    const int row = MSFlexGrid1->Row();
    const QString payer = listedNotice(row).customerName;
    if (!Messages::askYesNo(S("确定要删除客户【") + payer + S("】的通知单吗？"), m_second ? Messages::systemTitle() : S("提醒！"),
                            m_second ? MsgIcon::Question : MsgIcon::Information))
        return;
    const qint64 id = MSFlexGrid1->RowData(row).toLongLong();
    if (id == 0) return;
    runGuarded([&] {
        notices::deleteNotice(Db::shared(), id);
        picPrint->clear();
        MSFlexGrid1->setRows(1);
        noticeList();
    });
}

void frm收款通知打印::Command10_Click()
{
    if (!Picture4->check(choice(), m_items)) return;
    Picture4->openAt(checkPanePlace());
    Picture4->raise();
}

QPoint frm收款通知打印::checkPanePlace()
{
    // At the left of the screen, its bottom edge on the top of the bottom bar.
    Picture4->resize(std::min(760, width() - 8), std::min(320, Picture2->y() - 4));
    return QPoint(4, Picture2->y() - Picture4->height());
}

void frm收款通知打印::List3_Click()
{
    PicMX->List3_Click();
}

QString frm收款通知打印::detailItemFilter() const
{
    return PicMX->itemFilter();
}

void frm收款通知打印::picPrint_Click()
{
    picPrint->clear();
    setZoom(PreviewZoom == 2 ? 1 : 2);
    // The notice loaded last, redrawn at the new size without reloading it.
    if (MSFlexGrid1->Rows() > 1) drawPreview(PreviewZoom == 1 ? 2 : 1);
}

void frm收款通知打印::setZoom(int zoom)
{
    PreviewZoom = zoom;
    statusPanel(StatusPanel::Zoom)->setText(zoom == 1 ? QStringLiteral("50%") : QStringLiteral("100%"));
    placePage();
}

void frm收款通知打印::placePage()
{
    const double zoom = PreviewZoom == 1 ? 0.5 : 1.0;
    placePreviewPage(PicBOX, picPrint, HScroll1, VScroll1, m_paperWidth * zoom, m_paperHeight * zoom);
}

void frm收款通知打印::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (Picture4->isVisible()) Picture4->move(checkPanePlace());
    if (PicMX->isVisible()) PicMX->place();
    if (PicTxt->isVisible()) placeTextPane();
}

bool frm收款通知打印::eventFilter(QObject* o, QEvent* e)
{
    if (o == picPrint && e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton &&
        picPrint->rect().contains(static_cast<QMouseEvent*>(e)->position().toPoint()))
        picPrint_Click();
    if (o == PicBOX && e->type() == QEvent::Resize) {
        placePage();
        if (PicMX->isVisible()) PicMX->place();
        if (PicTxt->isVisible()) placeTextPane();
    }
    return QWidget::eventFilter(o, e);
}

// ---- the detail list ----

void frm收款通知打印::明细列表()
{
    PicMX->明细列表();
}

void frm收款通知打印::Command7_Click()
{
    PicMX->place();
    PicMX->show();
    PicMX->raise();
    PicMX->明细列表();
}

void frm收款通知打印::Command19_Click()
{
    PicMX->Command19_Click();
}

void frm收款通知打印::Command18_Click()
{
    PicMX->Command18_Click();
}

void frm收款通知打印::Command13_Click()
{
    PicMX->Command13_Click();
}

void frm收款通知打印::Command14_Click()
{
    PicMX->Command14_Click();
}

void frm收款通知打印::Command15_Click()
{
    PicMX->Command15_Click();
}

// ---- the layout text ----

void frm收款通知打印::placeTextPane()
{
    // Right edge under the right edge of 格式编辑, just below it.
    const QPoint b = layoutButton->mapTo(this, QPoint(0, 0));
    const int w = std::min(640, width() - 8);
    const int h = std::min(420, height() - (b.y() + layoutButton->height() + 1) - 4);
    PicTxt->setGeometry(std::max(4, b.x() + layoutButton->width() - w), b.y() + layoutButton->height() + 1, w, std::max(120, h));
}

void frm收款通知打印::Command11_Click()
{
    placeTextPane();
    if (PicTxt->isVisible()) {
        // Closing this way throws the edits away.
        PicTxt->hide();
        return;
    }
    PicTxt->open(Combo1->currentIndex() >= 0 ? Combo1->currentText() : QString());
}

void frm收款通知打印::Command8_Click(int index)
{
    PicTxt->Command8_Click(index);
}

// ---- the screen's controls ----

void frm收款通知打印::buildUi()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);
    root->setSpacing(2);
    buildChoiceStrip(root);
    QWidget* left = buildMiddle(root);
    buildDetailPanes();
    buildBottomBar(root);
    Picture4 = new MissingPeriodPanel(this);
    MSFlexGrid2 = Picture4->MSFlexGrid2;
    Command12 = Picture4->Command12;
    setupGrid(MSFlexGrid1, {S("序"), S("坐落"), S("客户姓名"), S("合计金额"), S("账单日期"), QString()}, {350, 700, 1500, 1000, 1000, 0},
              {1, 1, 1, 7, 1, 1});
    wireUp(left);
}

void frm收款通知打印::buildChoiceStrip(QVBoxLayout* root)
{
    // The strip of choices.
    auto* strip = new QHBoxLayout;
    strip->addWidget(namedLabel(this, S("通知单格式"), S("Label1_0")));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(S("Combo1"));
    Combo1->setMinimumWidth(160);
    strip->addWidget(Combo1);
    strip->addWidget(namedLabel(this, S("区域"), S("Label1_1")));
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(S("Combo2"));
    Combo2->setMinimumWidth(140);
    strip->addWidget(Combo2);
    Option1[0] = new QRadioButton(S("租赁费用"), this);
    Option1[1] = new QRadioButton(S("停车费用"), this);
    for (int i = 0; i < 2; ++i) {
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        strip->addWidget(Option1[i]);
    }
    Option1[0]->setChecked(true);
    layoutButton = namedButton(this, S("格式编辑"), S("Command11"));
    strip->addWidget(layoutButton);
    locationLabel = namedLabel(this, QString(), S("Label2"));
    locationLabel->setStyleSheet(QStringLiteral("color: rgb(0,0,192)"));
    strip->addWidget(locationLabel, 1);
    // Shown over the status bar's first panel while notices are generated.
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(S("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    root->addLayout(strip);
}

QWidget* frm收款通知打印::buildMiddle(QVBoxLayout* root)
{
    // Left column (tabs and panes), right the preview.
    auto* middle = new QHBoxLayout;
    Picture6 = new QWidget(this);
    Picture6->setObjectName(S("Picture6"));
    auto* p6 = new QVBoxLayout(Picture6);
    p6->setContentsMargins(0, 0, 0, 0);
    Command29 = namedButton(Picture6, S("◀"), S("Command29"));
    Command28 = namedButton(Picture6, S("▶"), S("Command28"));
    for (QPushButton* b : {Command29, Command28}) {
        b->setFixedWidth(22);
        p6->addWidget(b);
    }
    p6->addStretch();
    middle->addWidget(Picture6);

    auto* left = new QWidget(this);
    left->setObjectName(S("leftColumn"));
    left->setFixedWidth(340);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    TabStrip1 = new QTabBar(left);
    TabStrip1->setObjectName(S("TabStrip1"));
    TabStrip1->addTab(S("通知单"));
    TabStrip1->addTab(S("租赁合同选择"));
    leftLayout->addWidget(TabStrip1);
    m_panes = new QStackedWidget(left);
    leftLayout->addWidget(m_panes, 1);

    // Notice pane.
    noticePane = new QWidget;
    noticePane->setObjectName(S("Picture3"));
    auto* p3 = new QVBoxLayout(noticePane);
    auto* choose = new QHBoxLayout;
    Label3 = namedLabel(noticePane, S("楼域"), S("Label3"));
    Combo3 = new QComboBox(noticePane);
    Combo3->setObjectName(S("Combo3"));
    garageCaption = namedLabel(noticePane, S("车库"), S("Label4"));
    Combo4 = new QComboBox(noticePane);
    Combo4->setObjectName(S("Combo4"));
    choose->addWidget(Label3);
    choose->addWidget(Combo3, 1);
    choose->addWidget(garageCaption);
    choose->addWidget(Combo4, 1);
    p3->addLayout(choose);
    MSFlexGrid1 = new Grid(noticePane);
    MSFlexGrid1->setObjectName(S("MSFlexGrid1"));
    p3->addWidget(MSFlexGrid1, 1);
    m_panes->addWidget(noticePane);

    // Lease selection pane.
    Picture1 = new QWidget;
    Picture1->setObjectName(S("Picture1"));
    auto* p1 = new QVBoxLayout(Picture1);
    TreeView1 = new QTreeWidget(Picture1);
    TreeView1->setObjectName(S("TreeView1"));
    TreeView1->setHeaderHidden(true);
    p1->addWidget(TreeView1, 1);
    auto* row1 = new QHBoxLayout;
    Command1 = namedButton(Picture1, S("选择全部客户"), S("Command1"));
    Check2 = new QCheckBox(S("本月应打印客户"), Picture1);
    Check2->setObjectName(S("Check2"));
    Check2->setChecked(true);
    row1->addWidget(Command1);
    row1->addWidget(Check2);
    p1->addLayout(row1);
    auto* frame1 = new QGroupBox(S("对应收费项目"), Picture1);
    frame1->setObjectName(S("Frame1"));
    auto* f1 = new QVBoxLayout(frame1);
    List1 = new QListWidget(frame1);
    List1->setObjectName(S("List1"));
    List1->setMaximumHeight(110);
    f1->addWidget(List1);
    p1->addWidget(frame1);
    m_panes->addWidget(Picture1);

    // Parking selection pane.
    Picture5 = new QWidget;
    Picture5->setObjectName(S("Picture5"));
    auto* p5 = new QVBoxLayout(Picture5);
    TreeView2 = new QTreeWidget(Picture5);
    TreeView2->setObjectName(S("TreeView2"));
    TreeView2->setHeaderHidden(true);
    p5->addWidget(TreeView2, 1);
    auto* row5 = new QHBoxLayout;
    Command5 = namedButton(Picture5, S("选择全部车主"), S("Command5"));
    Check1 = new QCheckBox(S("相同车主合并"), Picture5);
    Check1->setObjectName(S("Check1"));
    row5->addWidget(Command5);
    row5->addWidget(Check1);
    p5->addLayout(row5);
    auto* frame2 = new QGroupBox(S("对应收费项目"), Picture5);
    frame2->setObjectName(S("Frame2"));
    auto* f2 = new QVBoxLayout(frame2);
    List2 = new QListWidget(frame2);
    List2->setObjectName(S("List2"));
    List2->setMaximumHeight(110);
    f2->addWidget(List2);
    p5->addWidget(frame2);
    m_panes->addWidget(Picture5);
    middle->addWidget(left);

    // Preview: the page in its viewport with two scroll bars.
    const PreviewBox preview = makePreviewBox(this, this);
    PicBOX = preview.box;
    picPrint = preview.page;
    VScroll1 = preview.vBar;
    HScroll1 = preview.hBar;
    picPrint->installEventFilter(this);
    middle->addWidget(PicBOX, 1);
    root->addLayout(middle, 1);
    return left;
}

void frm收款通知打印::buildDetailPanes()
{
    // Detail pane and layout text pane: opened by their own handlers.
    NoticeDetailList::Screen asks;
    asks.noticeId = [this] { return currentNoticeId(); };
    asks.typeName = [this] { return Combo1->currentIndex() >= 0 ? Combo1->currentText() : QString(); };
    asks.byName = [this] { return Combo1->currentIndex() >= 0 && Combo1->currentData().toInt() == 1; };
    asks.lease = [this] { return !parkingMode(); };
    asks.payer = [this] {
        const int row = MSFlexGrid1->Row();
        return MSFlexGrid1->Rows() > 1 && row >= 1 ? listedNotice(row).customerName : QString();
    };
    // Over the preview and the bottom bar, as wide as the preview.
    asks.area = [this] {
        const QPoint at = PicBOX->mapTo(this, QPoint(0, 0));
        return QRect(at.x(), at.y(), PicBOX->width(), PicBOX->height() + Picture2->height());
    };
    PicMX = new NoticeDetailList(this, std::move(asks));
    Label5 = PicMX->Label5;
    Label6 = PicMX->Label6;
    Label7 = PicMX->Label7;
    MSFlexGrid3 = PicMX->MSFlexGrid3;
    Text1 = PicMX->Text1;
    PicmxAction = PicMX->PicmxAction;
    Text2 = PicMX->Text2;
    Command13 = PicMX->Command13;
    Command14 = PicMX->Command14;
    Command15 = PicMX->Command15;
    Command17 = PicMX->Command17;
    Command18 = PicMX->Command18;
    Command19 = PicMX->Command19;
    List3 = PicMX->List3;

    PicTxt = new NoticeLayoutText(this, m_second);
    Text4 = PicTxt->Text4;
    for (int i = 0; i < 2; ++i) Command8[i] = PicTxt->Command8[i];
}

void frm收款通知打印::buildBottomBar(QVBoxLayout* root)
{
    // The bottom bar.
    Picture2 = new QWidget(this);
    Picture2->setObjectName(S("Picture2"));
    auto* bar = new QHBoxLayout(Picture2);
    bar->setContentsMargins(2, 2, 2, 2);
    bar->addWidget(namedLabel(Picture2, S("应收年月"), S("Label1_15")));
    Text5 = new QLineEdit(Picture2);
    Text5->setObjectName(S("Text5_0"));
    Text5->setMaxLength(6);
    Text5->setFixedWidth(70);
    bar->addWidget(Text5);
    Command4 = namedButton(Picture2, S("合同筛选"), S("Command4"));
    Command2 = namedButton(Picture2, S("通知单生成"), S("Command2"));
    Command16 = namedButton(Picture2, S("通知单删除"), S("Command16"));
    Command3 = namedButton(Picture2, S("打印"), S("Command3"));
    for (QPushButton* b : {Command4, Command2, Command16, Command3}) bar->addWidget(b);
    const char* pageNames[] = {"|◀", "◀", "▶", "▶|"};
    for (int i = 0; i < 4; ++i) {
        Command6[i] = new QPushButton(S(pageNames[i]), Picture2);
        Command6[i]->setObjectName(QStringLiteral("Command6_%1").arg(i));
        Command6[i]->setFixedWidth(34);
        bar->addWidget(Command6[i]);
        connect(Command6[i], &QPushButton::clicked, this, [this, i] { Command6_Click(i); });
    }
    Command7 = namedButton(Picture2, S("显示明细"), S("Command7"));
    Command10 = namedButton(Picture2, S("应收帐可能未生成的客户"), S("Command10"));
    bar->addWidget(Command7);
    bar->addWidget(Command10);
    bar->addStretch();
    closeButton = namedButton(Picture2, S("退出"), S("Command9"));
    bar->addWidget(closeButton);
    root->addWidget(Picture2);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(S("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    for (int i = 0; i < 4; ++i) {
        m_panel[i] = new QLabel(StatusBar1);
        m_panel[i]->setObjectName(QStringLiteral("StatusBar1_panel%1").arg(i + 1));
        StatusBar1->addWidget(m_panel[i], i == 0 ? 2 : 1);
    }
    root->addWidget(StatusBar1);
}

void frm收款通知打印::wireUp(QWidget* left)
{
    // Wiring.
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this] { Combo1_Click(); });
    connect(Combo2, qOverload<int>(&QComboBox::activated), this, [this] { Combo2_Click(); });
    connect(Combo3, qOverload<int>(&QComboBox::activated), this, [this] { Combo3_Click(); });
    connect(Combo4, qOverload<int>(&QComboBox::activated), this, [this] { Combo4_Click(); });
    for (QRadioButton* o : Option1) connect(o, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    connect(TabStrip1, &QTabBar::currentChanged, this,
            [this](int i) { m_panes->setCurrentWidget(i == 0 ? noticePane : (parkingMode() ? Picture5 : Picture1)); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command16, &QPushButton::clicked, this, [this] { Command16_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(layoutButton, &QPushButton::clicked, this, [this] { Command11_Click(); });
    // The chosen type's elements are read again when its layout text was written.
    PicTxt->written = [this](const QString& type) {
        if (Combo1->currentIndex() >= 0 && Combo1->currentText() == type)
            m_elements = noticefile::readElements(AppSettings::dataFolder(), type);
    };
    connect(closeButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(MSFlexGrid1, &Grid::cellClickedAt, this, [this] { MSFlexGrid1_Click(); });
    for (QTreeWidget* tree : {TreeView1, TreeView2})
        connect(tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { tickChildren(item); });
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        const QString key = item->data(0, KeyRole).toString();
        locationLabel->setText(key.startsWith(QLatin1Char('H')) ? S("座落：") + item->data(0, TagRole).toString() : QString());
    });
    auto toggleLeft = [this, left](bool show) {
        left->setVisible(show);
        Command29->setVisible(show);
        Command29->setEnabled(show);
        Command28->setVisible(!show);
        Command28->setEnabled(!show);
    };
    connect(Command29, &QPushButton::clicked, this, [toggleLeft] { toggleLeft(false); });
    connect(Command28, &QPushButton::clicked, this, [toggleLeft] { toggleLeft(true); });
    toggleLeft(true);
    garageCaption->hide();
    Combo4->hide();
    for (QPushButton* b : {Command2, Command3, Command16, Command7, Command10}) b->setEnabled(false);
    for (QPushButton* b : Command6) b->setEnabled(false);
}

// ---- the notice on the page and on the printer ----

noticeprint::Context frm收款通知打印::context() const
{
    noticeprint::Context c;
    c.byDisplayName = Combo1->currentIndex() >= 0 && Combo1->currentData().toInt() == 1;
    c.itemEntries = itemEntries();
    c.officeName = m_office.name;
    c.officeAddress = m_office.address;
    c.officePhone = m_office.phone;
    c.printDate = QDate::currentDate();
    return c;
}

qint64 frm收款通知打印::currentNoticeId() const
{
    if (MSFlexGrid1->Rows() <= 1 || MSFlexGrid1->Row() < 1) return 0;
    return MSFlexGrid1->RowData(MSFlexGrid1->Row()).toLongLong();
}

void frm收款通知打印::通知单数据()
{
    if (MSFlexGrid1->Rows() <= 1) return;
    const int row = MSFlexGrid1->Row();
    m_notice.header = m_headers.value(row);
    const bool byName = context().byDisplayName;
    if (m_runContents && m_runContents->fill(currentNoticeId(), m_notice)) return;
    notices::loadNoticeContent(Db::shared(), currentNoticeId(), byName, m_notice, m_second);
    if (!m_second) return;
    // One figure per fee item code, and the detail lines of the type's detail items.
    if (!byName) m_notice.details = notices::itemPrintRows(m_notice.details);
    m_notice.detailLines = notices::noticeDetailLines(Db::shared(), currentNoticeId(), byName, m_detailCodes);
}

bool frm收款通知打印::loadPrintData()
{
    if (!m_second) {
        通知单数据();
        return true;
    }
    return runGuarded([this] { 通知单数据(); },
                      [](const DbError& e) {
                          Messages::info(e.plainLead() + e.nativeCode() + QLatin1Char('|') + e.description(), Messages::appTitle(),
                                         MsgIcon::None);
                      });
}

Decimal frm收款通知打印::SumHj(const QString& itemCode) const
{
    if (m_runContents)
        if (const std::optional<Decimal> sum = m_runContents->itemSum(currentNoticeId(), itemCode)) return *sum;
    return notices::noticeItemSum(Db::shared(), currentNoticeId(), itemCode);
}

noticeprint::Options frm收款通知打印::drawOptions() const
{
    if (!m_second) return {};
    return noticeprint::Options::secondScreen([this](const QString& code) { return SumHj(code); });
}

void frm收款通知打印::drawPreview(int divisor)
{
    auto page = NoticePreview::newPage(m_paperWidth / divisor, m_paperHeight / divisor);
    const noticeprint::Outcome out = noticeprint::PrintSource(*page, divisor, m_elements, m_notice, context(), drawOptions());
    page->EndDoc();
    picPrint->setPage(std::move(page));
    if (!out.failure.isEmpty()) Messages::info(out.failure);
    if (!out.problems.isEmpty()) Messages::info(out.problems.join(QLatin1Char('\n')));
}

void frm收款通知打印::ToPictrue()
{
    drawPreview(PreviewZoom == 1 ? 2 : 1);
}

void frm收款通知打印::Command3_Click()
{
    if (MSFlexGrid1->Rows() > 1) ToPrint();
}

bool frm收款通知打印::choosePrintRange(QPrinter& printer, int count, int& from, int& to)
{
    QPrintDialog dlg(&printer, this);
    // A page range and collated copies; no printing to a file.
    dlg.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCollateCopies);
    dlg.setMinMax(1, count);
    printer.setFromTo(1, count);
    printer.setPrintRange(QPrinter::AllPages);
    printer.setCollateCopies(true);
    if (dlg.exec() != QDialog::Accepted) return false;
    if (printer.printRange() == QPrinter::PageRange) {
        from = std::clamp(printer.fromPage(), 1, count);
        to = std::clamp(printer.toPage(), from, count);
    }
    // The run draws only the chosen notices; the printer prints every page it gets.
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(0, 0);
    return true;
}


void frm收款通知打印::ToPrint()
{
    const int count = MSFlexGrid1->Rows() - 1;
    if (count < 1) return;
    // The dialog works on the program's printer, so the printer chosen stays chosen.
    QPrinter own(QPrinter::HighResolution);
    QPrinter* printer = programPrinter() ? programPrinter() : &own;
    int from = 1, to = count;
    const bool chosen = printDialog ? printDialog(*printer, count, from, to) : choosePrintRange(*printer, count, from, to);
    if (chosen) {
        PrinterSurface surface(printer);
        printNotices(surface, from, to);
    }
    // Copies and the range belong to this run only.
    printer->setCopyCount(1);
    printer->setPrintRange(QPrinter::AllPages);
    printer->setFromTo(0, 0);
}

void frm收款通知打印::printNotices(PrintSurface& printer, int from, int to)
{
    const int count = MSFlexGrid1->Rows() - 1;
    from = std::clamp(from, 1, std::max(1, count));
    to = std::clamp(to, from, std::max(1, count));
    if (count < 1) return;
    // The first notice of the range on the page, at full size, as a click on its row shows it;
    // the second screen keeps the page's scale, the position text and the delete button.
    MSFlexGrid1->setRow(from);
    picPrint->clear();
    if (!m_second) {
        if (PreviewZoom == 1) setZoom(2);
        showPayer(from);
        Command16->setEnabled(true);
        showPosition();
    }
    QStringList problems;
    int row = from;
    QString failure;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    runGuarded(
        [&] {
            if (loadPrintData()) ToPictrue();
            // Every notice of the range read at once; should that read fail, each notice
            // is read on its own as it is drawn, and a failure is reported as before.
            QList<qint64> ids;
            ids.reserve(to - from + 1);
            for (int r = from; r <= to; ++r) ids << MSFlexGrid1->RowData(r).toLongLong();
            runGuarded(
                [&] {
                    m_runContents = notices::NoticeContents::load(Db::shared(), ids, context().byDisplayName, m_second, m_detailCodes);
                },
                [&](const DbError&) { m_runContents.reset(); });
            for (; row <= to; ++row) {
                if (row > from) printer.NewPage();
                MSFlexGrid1->setRow(row);
                // A notice whose data cannot be read on the second screen is reported and its
                // page left blank; the run goes on with the next.
                if (!loadPrintData()) continue;
                printer.setScaleMode(UnitMillimeters);
                if (m_second) printer.setDrawWidth(4);
                const noticeprint::Outcome out = noticeprint::PrintSource(printer, 1, m_elements, m_notice, context(), drawOptions());
                // The second screen shows a notice whose drawing stopped and carries on.
                if (!out.failure.isEmpty()) Messages::info(out.failure);
                for (const QString& p : out.problems)
                    if (!problems.contains(p)) problems << p;
            }
            printer.EndDoc();
        },
        [&](const DbError& e) { failure = e.text(); }, [&](const PrintError& e) { failure = printFailureText(e); });
    m_runContents.reset();
    QApplication::restoreOverrideCursor();
    if (!failure.isEmpty()) {
        // Nothing of a broken run reaches the printer.
        printer.KillDoc();
        const int at = std::min(row, to);
        Messages::info(S("打印在第%1张通知单（%2）中断，本次打印已取消：").arg(at).arg(m_headers.value(at).CustomerName) +
                           QLatin1Char('\n') + failure,
                       Messages::appTitle(), m_second ? MsgIcon::None : MsgIcon::Information);
        return;
    }
    if (!problems.isEmpty()) Messages::info(problems.join(QLatin1Char('\n')));
}

void frm收款通知打印::刷新()
{
    picPrint->clear();
    // The paper of the program's printer where it prints on a device, else its printable area.
    QSizeF paper;
    if (QPrinter* device = programPrinter()) {
        paper = device->pageLayout().fullRect(QPageLayout::Millimeter).size();
    } else {
        PrintSurface& printer = PrintSurface::shared();
        printer.setScaleMode(UnitMillimeters);
        paper = QSizeF(printer.ScaleWidth(), printer.ScaleHeight());
    }
    const QString message = noticerules::paperCheckMessage(paper.width(), paper.height(), m_paperWidth, m_paperHeight);
    if (!message.isEmpty()) Messages::info(message, Messages::programName(), MsgIcon::None);
    PicBOX->setEnabled(true);
}
