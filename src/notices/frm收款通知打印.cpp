/*
 * Lists, generates, previews, prints and deletes payment notices for one office, month and notice
 * type. One class serves two screens; m_second chooses between them and changes messages, controls
 * and the handling of failures. Picking a type loads its layout and fee items, filtering lists the
 * stored notices and the contracts or holders that may get one, and generating makes notices and
 * lists again. The current row of the notice list is the shared state: code sets the row,
 * loadPrintData loads that notice into `drawing`, and `drawing` then draws it on the preview page
 * or the printer.
 */
#include "notices/frm收款通知打印.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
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

// The device behind the program's printer, when it prints on one (not in tests).
QPrinter* programPrinter()
{
    // dynamic_cast gives null for a surface of another class, so a surface that is neither of the
    // two yields null. ToPrint then uses a printer of its own, and 刷新 asks the surface for its
    // printable area.
    PrintSurface& printer = PrintSurface::shared();
    if (auto* preview = dynamic_cast<PreviewSurface*>(&printer)) return preview->printer();
    if (auto* direct = dynamic_cast<PrinterSurface*>(&printer)) return direct->printer();
    return nullptr;
}

} // namespace

frm收款通知打印::frm收款通知打印(QWidget* parent) : frm收款通知打印(false, parent) {}

// The unnamed parameter does nothing but select this constructor; the flag passed on makes the
// difference.
frm收款通知打印::frm收款通知打印(SecondScreen, QWidget* parent) : frm收款通知打印(true, parent) {}

// buildUi has to run first, since the rest works on the panels it makes. The lists are read after
// that, each in its own guard, so a failed read still leaves a usable window.
frm收款通知打印::frm收款通知打印(bool second, QWidget* parent) : QWidget(parent), drawing(second), m_second(second)
{
    setObjectName(second ? S("frmPrint收款通知打印") : S("frm收款通知打印"));
    setWindowTitle(second ? S("付费通知单打印") : S("收款通知打印"));
    buildUi();
    noticeList->setColumns(false); // the lease list's headings until something is listed
    if (second) {
        // No detail list here; "全选" ticks the contracts in place of the button.
        actions->hideDetail();
        // The left column stays in place: neither picture button is shown here.
        hideColumnButton->hide();
        showColumnButton->hide();
        selection->addSecondScreenControls();
        choices->setOfficeCaption(S("商场"));
        noticeList->centreHeadings();
    }
    maximiseOnActivation(this);
    // Read on activation and not once at opening, since the default printer can be changed outside
    // the program while the window is open.
    whenActivated(this, [this] { statusPanel(StatusPanel::Printer)->setText(S("默认打印机：") + QPrinterInfo::defaultPrinterName()); });

    // Opening.
    actions->setMonth(QDate::currentDate().toString(QStringLiteral("yyyyMM")));
    paneTabs->setCurrentIndex(0);
    // Panel 3: the time from reading the offices on; panel 4: the time after the
    // building range was read.
    QElapsedTimer fromOffices, afterRange;
    fromOffices.start();
    // Each list loads on its own: a failure is told and the opening goes on. The second
    // screen names what failed.
    Db& db = Db::shared();
    runGuarded(
        [&] {
            for (const reference::OfficeChoice& o : reference::userOffices(db, Session::current()))
                choices->addOffice(o.text(), o.code);
        },
        secondScreenFailure(S("加载商场信息出错！")));
    runGuarded(
        [&] {
            // The second screen offers the types the user's department uses now (every
            // type with the review right), each once.
            const bool allTypes = !m_second || AppContext::current().HasSpecialReview;
            for (const notices::noticetypes::Type& t : notices::noticetypes::forNotices(db, Session::current().CurrentDeptNo, allTypes))
                choices->addType(t.name, t.byDisplayName);
        },
        secondScreenFailure(QString()));
    // The range is kept for contractTree, which gets it both for the building list and for the
    // contract tree. It is read at opening, so a later change to the user's range shows in a newly
    // opened window.
    runGuarded([&] { m_buildingRange = property::buildingrange::buildingIds(db, Session::current().CurrentUserNo); });
    afterRange.start();
    choices->chooseNone();
    // Print stays disabled, as wireUp left it, until a type with a layout file is picked.
    resetResults();
    // The second screen keeps these panels for progress and the preview's scale.
    statusPanels[2]->setText(m_second ? QString() : notices::noticerules::secondsText(fromOffices.nsecsElapsed()));
    statusPanels[3]->setText(m_second ? QString() : notices::noticerules::secondsText(afterRange.nsecsElapsed()));
}

QLabel* frm收款通知打印::statusPanel(StatusPanel what) const
{
    // First screen: printer, position, progress, zoom; second: position, progress, zoom, printer.
    const int first[] = {0, 1, 2, 3}, second[] = {3, 0, 1, 2};
    // The enum value is the index, so its members must keep the order printer, position, progress,
    // zoom. On the second screen Printer (0) gives second[0] = 3, the last label; on the first
    // screen it gives label 0.
    return statusPanels[(m_second ? second : first)[int(what)]];
}

// The selection and the detail list get the same items together, so that both speak of one type.
void frm收款通知打印::setTypeItems(const QList<notices::TypeItem>& items)
{
    selection->setItems(items);
    detailList->setItems(items);
}

// Collects the controls' values at the moment of the call. Handlers take a new one for each
// command, so a choice changed in between is seen.
notices::Choice frm收款通知打印::choice() const
{
    notices::Choice c;
    c.office = officeCode();
    c.month = actions->month();
    c.typeName = choices->typeName();
    c.byDisplayName = choices->byDisplayName();
    c.itemKeys = selection->itemKeys();
    return c;
}

// Called when the type, the office or the mode changes, because everything listed or shown belongs
// to the former choice. Delete goes off with it, as no notice is left to delete.
void frm收款通知打印::resetResults()
{
    selection->clearTrees();
    noticeList->clear();
    actions->enable(NoticeActionBar::Command::Delete, false);
    preview->clear();
}

// Picking a type reads its layout and paper from files and its items from the database. A type
// without an element file ends early with printing disabled, so Print is enabled only past that
// point.
void frm收款通知打印::Combo1_Click()
{
    if (!choices->typeChosen()) return;
    resetResults();
    // Emptied before the items are read further down, so that a failed read leaves no items of the
    // former type to generate from.
    selection->setItems({});
    const QString type = choices->typeName();
    const bool byName = choices->byDisplayName();
    const QString folder = AppSettings::dataFolder();
    if (!QFileInfo::exists(notices::noticefile::findFile(folder, notices::noticefile::elementFileName(type)))) {
        // No layout: nothing of the previous type stays, so nothing can be printed on it.
        if (m_second)
            Messages::tell(S("未找到【") + type + S("Print.ini】，请先去设置这个格式！") + QLatin1Char('\n') + S("你不能打印付款通知单！"));
        else
            Messages::info(S("未找到") + type + S("Print.INI,请设置这个格式") + QLatin1Char('\n') + S("你不能打印单据"), Messages::appTitle(),
                           MsgIcon::None);
        actions->enable(NoticeActionBar::Command::Print, false);
        setTypeItems({});
        drawing.setDetailCodes({});
        drawing.setLayout({});
        preview->setPaper(0, 0);
        preview->place();
        return;
    }
    drawing.setLayout(notices::noticefile::readElements(folder, type));
    std::optional<notices::noticefile::Paper> paper = notices::noticefile::readPaper(folder, type);
    if (!paper) {
        if (m_second)
            Messages::tell(S("收费通知单纸张尺寸未设置！") + QLatin1Char('\n') + S("将采用默认的100mm×100mm尺寸纸张！"));
        else
            Messages::info(S("收费通知单纸张尺寸未设置") + QLatin1Char('\n') + S("将采用默认的100mm×100mm尺寸纸张"), Messages::appTitle(),
                           MsgIcon::None);
        paper = notices::noticefile::Paper{QStringLiteral("100"), QStringLiteral("100")};
        // The size in memory is used whether or not this write succeeds. If it fails, the user
        // gets the same note the next time the type is picked.
        notices::noticefile::writePaper(folder, type, *paper);
    }
    preview->setPaper(paper->width.toDouble(), paper->height.toDouble());
    // The preview is set directly and not through setZoom, so the first screen's zoom panel keeps
    // its text until the size is next changed.
    preview->setZoom(2);
    if (m_second) statusPanel(StatusPanel::Zoom)->setText(QStringLiteral("100%"));
    preview->place();
    actions->enable(NoticeActionBar::Command::Print, true);
    runGuarded(
        [&] {
            setTypeItems(notices::typeItems(Db::shared(), type, byName));
            // Cleared before the second screen's read, so that codes of the former type do not
            // stay if detailItemCodes fails.
            drawing.setDetailCodes({});
            if (m_second) drawing.setDetailCodes(notices::detailItemCodes(Db::shared(), type, byName));
        },
        secondScreenFailure(S("选择通知书格式出错！")));
}

// The first screen gets an empty report, so runGuarded receives no handler from here. For the
// second, `head` is captured by value because the report runs after this function has returned.
FailureReport frm收款通知打印::secondScreenFailure(const QString& head) const
{
    if (!m_second) return {};
    return [head](const DbError& e) { Messages::tell(e.plainLead() + notices::noticerules::loaderFailureText(head, e.nativeCode(), e.description())); };
}

void frm收款通知打印::Combo2_Click()
{
    resetResults();
    runGuarded([&] {
        fillBuildingsOrGarages();
        // Kept for context(), which puts the office's name, address and phone on every notice
        // drawn, so it has to be read again whenever the office changes.
        m_office = notices::officeContact(Db::shared(), officeCode());
    });
}

void frm收款通知打印::fillBuildingsOrGarages()
{
    Db& db = Db::shared();
    if (!parkingMode()) {
        notices::Choice c;
        c.office = officeCode();
        // Buildings only: an empty item list lists no contract.
        noticeList->setBuildings({});
        // The list was emptied just before, so a query that fails leaves it empty and not with the
        // former office's buildings. The empty QStringList is a limit that no contract meets;
        // contractList passes no list at all when it wants no limit.
        noticeList->setBuildings(notices::contractTree(db, c, m_buildingRange, QStringList(), QDate::currentDate()));
    } else {
        noticeList->setGarages({});
        // Emptied first for the same reason as the buildings above.
        noticeList->setGarages(notices::garages(db, officeCode()));
    }
}

// Serves a picked building and, through Combo4_Click, a picked garage; listNotices tells them
// apart by the mode. A type is required because lease notices are looked up by its name.
void frm收款通知打印::Combo3_Click()
{
    if (!choices->typeChosen()) {
        // The first screen's note is a plain box: no title of its own, no icon.
        if (m_second)
            Messages::info(S("请选择通知单格式！"), Messages::systemTitle());
        else
            Messages::info(S("请选择通知单格式!"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    runGuarded([&] { listNotices(); });
}

void frm收款通知打印::Combo4_Click()
{
    Combo3_Click();
}

void frm收款通知打印::Option1_Click()
{
    const bool parking = parkingMode();
    paneTabs->setTabText(1, parking ? S("车主选择") : S("租赁合同选择"));
    actions->setFilterCaption(parking ? S("车主筛选") : S("合同筛选"));
    if (parking) {
        // The list is hidden and its button goes back to the "show" caption, which would otherwise
        // still speak of an open list.
        detailList->hide();
        actions->setDetailCaption(S("显示明细"));
    }
    noticeList->showMode(parking);
    selection->showMode(parking);
    if (!officeCode().isEmpty()) {
        // Buildings and garages are different lists, so the chosen office is read again for the
        // new mode.
        Combo2_Click();
    } else if (m_second) {
        Messages::tell(S("请选择商场！"));
        choices->focusOffice();
    }
    // Needed when no office is chosen, since Combo2_Click, which also resets, has not run then.
    resetResults();
}

void frm收款通知打印::listNotices()
{
    // Each handler calls this inside runGuarded, so a failing query leaves the method at once and
    // is reported there. An early return below leaves the list as it was.
    Db& db = Db::shared();
    QList<notices::NoticeRow> rows;
    const bool parking = parkingMode();
    if (!parking) {
        // The second screen lists every building's notices while no building is chosen.
        if (!noticeList->buildingChosen() && !m_second) return;
        rows = notices::leaseNotices(db, officeCode(), actions->month(), choices->typeName(), noticeList->buildingId());
    } else {
        if (!noticeList->garageChosen()) return;
        // Parking notices are asked for by office, month and garage; unlike lease notices, the
        // chosen type is not part of the query.
        rows = notices::parkingNotices(db, officeCode(), actions->month(), noticeList->garageCode());
    }
    noticeList->showNotices(rows, parking);
    if (noticeList->count() > 0) {
        // Rows count from 1, so the first notice is row 1 and count() is also the number of the
        // last row.
        noticeList->setCurrentRow(1);
        showPosition();
        // The second screen keeps the page's scale.
        if (preview->halfSize() && !m_second) setZoom(2);
        if (loadPrintData()) ToPictrue();
        actions->enable(NoticeActionBar::Command::Detail, true);
        actions->enablePaging(true);
    } else {
        // Nothing listed: no notice of an earlier list stays on the page.
        preview->clear();
    }
}

void frm收款通知打印::showPosition()
{
    // The first arg call fills %1 with the number of notices and the second fills %2 with the row:
    // 12 notices with the third one current give 12 and 3.
    statusPanel(StatusPanel::Position)->setText((m_second ? S("共有【%1】张单据，当前是第【%2】张！") : S("共有 %1 张单据,显示第 %2 张"))
                                                    .arg(noticeList->count())
                                                    .arg(noticeList->currentRow()));
}

void frm收款通知打印::MSFlexGrid1_Click()
{
    // Cleared before loading, so that a notice that cannot be read leaves an empty page and not
    // another payer's notice beside this row.
    preview->clear();
    if (noticeList->count() < 1) return;
    // The second screen keeps the page's scale.
    if (preview->halfSize() && !m_second) setZoom(2);
    const int row = noticeList->currentRow();
    showPayer(row);
    // Listing alone does not enable Delete; a row has to be clicked or, on the first screen,
    // printed.
    actions->enable(NoticeActionBar::Command::Delete, true);
    showPosition();
    runGuarded([this] {
        if (loadPrintData()) ToPictrue();
    });
    if (m_second) {
        // The whole row chosen.
        noticeList->selectWholeRow();
    }
}

void frm收款通知打印::showPayer(int row)
{
    // A line break inside a stored name would split the one-line caption. The text is taken by
    // value because remove changes it in place.
    auto clean = [](QString s) { return s.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')); };
    const notices::NoticeRow n = noticeList->listedNotice(row);
    detailList->setPayerLine(parkingMode() ? S("车主名称：") + clean(n.customerName)
                                           : S("公司名称：") + clean(n.customerName) + S(" 坐落：") +
                                                 clean(notices::noticerules::shortAddress(n.location)) + S(" 单元"));
}

// The index is the paging button: 0 first, 1 previous, 2 next, 3 last. The row stays within 1 and
// the count: with 5 notices, "next" on row 5 stays on 5 and "previous" on row 1 stays on 1.
void frm收款通知打印::Command6_Click(int index)
{
    preview->clear();
    if (preview->halfSize()) setZoom(2);
    const int last = noticeList->count();
    if (last < 1) return;
    int row = noticeList->currentRow();
    switch (index) {
    case 0: row = 1; break;
    case 1: row = std::max(1, row - 1); break;
    case 2: row = std::min(last, row + 1); break;
    case 3: row = last; break;
    default: return;
    }
    noticeList->setCurrentRow(row);
    showPosition();
    runGuarded([this] {
        if (loadPrintData()) ToPictrue();
    });
}

// Month, office and type are checked in this order, and the first one missing ends the command
// with its message, before any query. After that the stored notices are listed first and the
// possible payers second.
void frm收款通知打印::Command4_Click()
{
    const QString month = actions->month();
    if (!notices::noticerules::isValidMonth(month)) {
        Messages::tell(S("应收年月不正确！"));
        return;
    }
    if (officeCode().isEmpty()) {
        Messages::tell(m_second ? S("请选择商场！") : S("请选择区域！"));
        return;
    }
    if (!choices->typeChosen()) {
        Messages::tell(m_second ? S("请选择通知单格式！") : S("请选择格式！"));
        return;
    }
    runGuarded([&] {
        listNotices();
        if (!parkingMode()) {
            // contractList sets Generate by its own rule, so it has to run before the second
            // screen's rule, which then has the last word.
            contractList();
            // The second screen leaves generation open unless the tree is one building
            // with its two headings and no contract.
            if (m_second) actions->enable(NoticeActionBar::Command::Generate, selection->contractTreeSize() != 3);
        } else {
            holderList();
            actions->enable(NoticeActionBar::Command::Generate, selection->listedGarageCount() > 0);
        }
    });
    // With no notice to show, the tab for choosing payers comes forward, where new notices can be
    // prepared.
    if (noticeList->count() < 1) paneTabs->setCurrentIndex(1);
    // Check stays disabled until a filter has got past the three checks above.
    actions->enable(NoticeActionBar::Command::Check, true);
}

void frm收款通知打印::contractList()
{
    selection->clearContracts();
    // Switched off before the early returns below, so that none of them leaves the button enabled
    // for a tree that is no longer there.
    actions->enable(NoticeActionBar::Command::Generate, false);
    const notices::Choice c = choice();
    if (c.office.isEmpty()) return;
    Db& db = Db::shared();
    // The second screen lists on a connection opened afresh.
    if (m_second) db.reopen();
    if (c.itemKeys.isEmpty()) {
        Messages::tell(m_second ? S("【") + c.typeName + S("】格式没有设置对应的收费项目！") : c.typeName + S("格式没有设置对应的收费项目！"));
        return;
    }
    // No value means that contracts are not limited by due fees; a list limits the tree to the
    // contracts in it. An empty list would show nothing, so that case gets a message and ends
    // here.
    std::optional<QStringList> due;
    if (selection->dueOnly()) {
        m_due = notices::dueFeePeriods(db, c);
        QStringList contracts;
        // One entry for each due period, so a contract with two due periods is in the list twice.
        for (const notices::DueFeePeriod& d : m_due) contracts << d.contractNo;
        if (contracts.isEmpty()) {
            Messages::tell(m_second ? S("应收年月【") + c.month + S("】没有要打印的客户！") : c.month + S("没有要打印的客户！"));
            return;
        }
        due = contracts;
    }
    const bool anyContract = selection->showContracts(notices::contractTree(db, c, m_buildingRange, due, QDate::currentDate()));
    actions->enable(NoticeActionBar::Command::Generate, anyContract);
}

// Leaves the Generate button to its caller, which sets it from the number of garages listed;
// contractList sets it itself.
void frm收款通知打印::holderList()
{
    const notices::Choice c = choice();
    if (c.itemKeys.isEmpty()) {
        Messages::info(S("格式没有设置对应的收费项目"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    selection->showHolders(notices::holderTree(Db::shared(), c));
}

void frm收款通知打印::Command2_Click()
{
    if (!notices::noticerules::isValidMonth(actions->month())) {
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
    // Qt keeps override cursors on a stack, so this needs exactly one restore. The restore stands
    // after runGuarded, where it is also reached by the `return` inside the lambda, which leaves
    // the lambda and not the method.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Db& db = Db::shared();
    runGuarded([&] {
        if (!parkingMode()) {
            // An empty tree makes nothing; the second screen still lists the notices again.
            if (selection->listedBuildingCount() == 0 && !m_second) return;
            const QStringList contracts = selection->tickedContracts();
            // The month counts come from the fee periods due now, not from an earlier list.
            m_due = notices::dueFeePeriods(db, c);
            // With nothing ticked the range is 0 to 0, which Qt shows as a busy bar without a
            // percentage.
            progressBar->setRange(0, int(contracts.size()));
            progressBar->setValue(1);
            // The bar is a child of the screen and not of the status bar, so it is placed by hand
            // and both positions are mapped to the screen. It is centred in height: a bar 18 high
            // on a status bar 24 high starts 3 below its top.
            const int barHeight = std::min(progressBar->sizeHint().height(), statusBar->height());
            const QPoint at = statusPanels[0]->mapTo(this, QPoint(0, 0));
            const QPoint bar = statusBar->mapTo(this, QPoint(0, 0));
            progressBar->setGeometry(at.x(), bar.y() + (statusBar->height() - barHeight) / 2, statusPanels[0]->width(), barHeight);
            progressBar->raise();
            progressBar->show();
            progressBar->setFocus();
            // The guard hides the bar on every way out of this block, also when generating throws.
            const auto hideBar = qScopeGuard([this] {
                progressBar->hide();
                progressBar->reset();
            });
            // Events are processed so that the bar is repainted during the run. User input is left
            // out, or a click could start another command in the middle of generating.
            const auto step = [this](int i) {
                progressBar->setValue(i);
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            };
            // The second screen gathers each due fee period's own item and months.
            const QList<qint64> made = m_second ? notices::generateDuePeriodNotices(db, c, contracts, m_due, QDate::currentDate(), step)
                                                : notices::generateContractNotices(db, c, contracts, m_due, QDate::currentDate(), step);
            statusPanel(StatusPanel::Progress)->setText(S("正在保存数据......"));
            // Runs after generating, because it needs the ids of the notices just made to find the
            // contracts that got none.
            if (m_second) {
                // A ticked contract that found nothing open to put on a notice is named.
                const QStringList without = notices::contractsWithoutNotice(db, contracts, made);
                if (!without.isEmpty())
                    Messages::tell(S("以下合同没有未收且未出通知单的应收帐，未生成通知单：") + QLatin1Char('\n') +
                                   without.join(QLatin1Char('\n')));
            }
        } else {
            QSet<qint64> ticked;
            const QList<notices::Holder> listed = selection->listedHolders(&ticked);
            // Groups are formed from the whole list and not just the ticked holders, with the
            // merge choice deciding how owners are joined. A group also tells which holders are to
            // leave the tree.
            const QList<notices::HolderGroup> groups = notices::holderGroups(listed, ticked, selection->mergeOwners());
            statusPanel(StatusPanel::Progress)->setText(S("正在保存数据......"));
            notices::generateParkingNotices(db, c, groups, QDate::currentDate());
            // The handled holders leave the tree.
            QSet<qint64> handled;
            for (const notices::HolderGroup& g : groups)
                for (qint64 r : g.leaving) handled.insert(r);
            selection->removeHolders(handled);
        }
        statusPanel(StatusPanel::Progress)->setText(S("正在刷新列表......"));
        // Stands inside the same guard, so a failed generation does not get this far and the list
        // stays as it was.
        listNotices();
    });
    QApplication::restoreOverrideCursor();
    statusPanel(StatusPanel::Progress)->setText(S("就绪"));
}

void frm收款通知打印::Command16_Click()
{
    if (noticeList->count() < 1) return;
    const int row = noticeList->currentRow();
    const QString payer = noticeList->listedNotice(row).customerName;
    // The question names the payer of the current row, so the user can see which notice is about
    // to go.
    if (!Messages::askYesNo(S("确定要删除客户【") + payer + S("】的通知单吗？"), m_second ? Messages::systemTitle() : S("提醒！"),
                            m_second ? MsgIcon::Question : MsgIcon::Information))
        return;
    const qint64 id = noticeList->noticeIdAt(row);
    // An id of 0 means the row stands for no stored notice.
    if (id == 0) return;
    runGuarded([&] {
        notices::deleteNotice(Db::shared(), id);
        // Page and list are emptied before listing again, because listNotices can return early
        // when no building or garage is chosen, and the deleted notice would then stay in view. A
        // failed delete throws before this point and leaves both as they were.
        preview->clear();
        noticeList->clear();
        listNotices();
    });
}

void frm收款通知打印::Command10_Click()
{
    // The pane stays closed when check returns false.
    if (!missingCheck->check(choice(), selection->items())) return;
    missingCheck->openAt(checkPanePlace());
    missingCheck->raise();
}

// Resizes the pane as well as returning its place, so a caller need only move it there. The height
// is read after the resize, as a minimum size may make the pane higher than asked. With the bottom
// bar at y = 600 the pane is 320 high and its top is at 280.
QPoint frm收款通知打印::checkPanePlace()
{
    // At the left of the screen, its bottom edge on the top of the bottom bar.
    missingCheck->resize(std::min(760, width() - 8), std::min(320, actions->y() - 4));
    return QPoint(4, actions->y() - missingCheck->height());
}

// A click on the page switches between the sizes: from half size to zoom 2, from full size to zoom
// 1.
void frm收款通知打印::picPrint_Click()
{
    preview->clear();
    setZoom(preview->halfSize() ? 2 : 1);
    // The notice loaded last, redrawn at the new size without reloading it.
    if (noticeList->count() > 0) drawPreview(preview->divisor());
}

// Zoom 1 is half size and 2 is full size; the panel text and the preview are changed together so
// that they agree.
void frm收款通知打印::setZoom(int zoom)
{
    preview->setZoom(zoom);
    statusPanel(StatusPanel::Zoom)->setText(zoom == 1 ? QStringLiteral("50%") : QStringLiteral("100%"));
    preview->place();
}

void frm收款通知打印::resizeEvent(QResizeEvent* e)
{
    // These panes lie over the layout and are not moved by it, so each visible one is placed here.
    // A hidden one is placed when it is opened.
    QWidget::resizeEvent(e);
    if (missingCheck->isVisible()) missingCheck->move(checkPanePlace());
    if (detailList->isVisible()) detailList->place();
    if (layoutText->isVisible()) placeTextPane();
}

// ---- the detail list and the layout text ----

void frm收款通知打印::Command7_Click()
{
    // Placed before it is shown, since resizes pass over a hidden list and its last place may be
    // out of date.
    detailList->place();
    detailList->show();
    detailList->raise();
    detailList->明细列表();
}

void frm收款通知打印::placeTextPane()
{
    // Right edge under the right edge of 格式编辑, just below it.
    const QRect button = choices->layoutButtonRect(this);
    const QPoint b = button.topLeft();
    // At most 640 wide, with 4 kept free on each side. A button at x = 700, 80 wide, gives a left
    // edge of 700 + 80 - 640 = 140; for a button at x = 100 the result is -460, so the pane starts
    // at 4 instead.
    const int w = std::min(640, width() - 8);
    // The room left below the button, at most 420; the call below keeps at least 120, even if the
    // pane then runs past the bottom edge.
    const int h = std::min(420, height() - (b.y() + button.height() + 1) - 4);
    layoutText->setGeometry(std::max(4, b.x() + button.width() - w), b.y() + button.height() + 1, w, std::max(120, h));
}

void frm收款通知打印::Command11_Click()
{
    placeTextPane();
    if (layoutText->isVisible()) {
        // Closing this way throws the edits away.
        layoutText->hide();
        return;
    }
    layoutText->open(choices->typeName());
}

// ---- the screen's controls ----

void frm收款通知打印::buildUi()
{
    // The widgets stand from top to bottom in the order they are added: choices, middle, action
    // bar, status bar. wireUp has to come last, because it connects and sets panels made by all
    // the steps before it.
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);
    root->setSpacing(2);
    choices = new NoticeChoiceStrip(this);
    root->addWidget(choices);
    // Shown over the status bar's first panel while notices are generated.
    progressBar = new QProgressBar(this);
    progressBar->setObjectName(S("ProgressBar1"));
    progressBar->setTextVisible(false);
    progressBar->hide();
    buildMiddle(root);
    buildDetailPanes();
    actions = new NoticeActionBar(this);
    root->addWidget(actions);
    buildStatusBar(root);
    missingCheck = new MissingPeriodPanel(this);
    wireUp();
}

void frm收款通知打印::buildMiddle(QVBoxLayout* root)
{
    // Left column (tabs and panes), right the preview.
    auto* middle = new QHBoxLayout;
    // The two buttons sit in a strip beside the left column and not in it, so the one that brings
    // the column back stays visible while the column is hidden.
    columnStrip = new QWidget(this);
    columnStrip->setObjectName(S("Picture6"));
    auto* p6 = new QVBoxLayout(columnStrip);
    p6->setContentsMargins(0, 0, 0, 0);
    hideColumnButton = namedButton(columnStrip, S("◀"), S("Command29"));
    showColumnButton = namedButton(columnStrip, S("▶"), S("Command28"));
    for (QPushButton* b : {hideColumnButton, showColumnButton}) {
        b->setFixedWidth(22);
        p6->addWidget(b);
    }
    p6->addStretch();
    middle->addWidget(columnStrip);

    leftColumn = new QWidget(this);
    leftColumn->setObjectName(S("leftColumn"));
    leftColumn->setFixedWidth(340);
    auto* leftLayout = new QVBoxLayout(leftColumn);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    paneTabs = new QTabBar(leftColumn);
    paneTabs->setObjectName(S("TabStrip1"));
    paneTabs->addTab(S("通知单"));
    paneTabs->addTab(S("租赁合同选择"));
    leftLayout->addWidget(paneTabs);
    panes = new QStackedWidget(leftColumn);
    leftLayout->addWidget(panes, 1);
    // Made without a parent; adding it to the stack gives it one, and Qt deletes it with the
    // stack.
    noticeList = new NoticeListPanel(nullptr, m_second);
    panes->addWidget(noticeList);
    selection = new PayerSelection(nullptr, m_second);
    panes->addWidget(selection);
    middle->addWidget(leftColumn);

    preview = new NoticePreviewPanel(this);
    middle->addWidget(preview, 1);
    root->addLayout(middle, 1);
}

void frm收款通知打印::buildDetailPanes()
{
    // Detail pane and layout text pane: opened by their own handlers.
    NoticeDetailList::Screen asks;
    // These functions read the panels when they are called, so `actions`, which buildUi makes
    // after this method, may be used in them.
    asks.noticeId = [this] { return noticeList->currentNoticeId(); };
    asks.typeName = [this] { return choices->typeName(); };
    asks.byName = [this] { return choices->byDisplayName(); };
    asks.lease = [this] { return !parkingMode(); };
    asks.payer = [this] {
        const int row = noticeList->currentRow();
        // Rows count from 1, so a row below 1 is no notice and gives an empty name.
        return noticeList->count() > 0 && row >= 1 ? noticeList->listedNotice(row).customerName : QString();
    };
    // Over the preview and the bottom bar, as wide as the preview.
    asks.area = [this] {
        const QRect box = preview->viewportRect(this);
        return QRect(box.x(), box.y(), box.width(), box.height() + actions->height());
    };
    detailList = new NoticeDetailList(this, std::move(asks));
    layoutText = new NoticeLayoutText(this, m_second);
}

void frm收款通知打印::buildStatusBar(QVBoxLayout* root)
{
    statusBar = new QStatusBar(this);
    statusBar->setObjectName(S("StatusBar1"));
    statusBar->setSizeGripEnabled(false);
    for (int i = 0; i < 4; ++i) {
        statusPanels[i] = new QLabel(statusBar);
        statusPanels[i]->setObjectName(QStringLiteral("StatusBar1_panel%1").arg(i + 1));
        // The first panel takes two of five shares of the stretch and the others one each. The
        // object names count from 1, the array from 0.
        statusBar->addWidget(statusPanels[i], i == 0 ? 2 : 1);
    }
    root->addWidget(statusBar);
}

// Shows the column and the button that fits its state: hide while it is open, show while it is
// folded. The constructor hides both buttons on the second screen, and must do so after wireUp has
// called this.
void frm收款通知打印::showLeftColumn(bool show)
{
    leftColumn->setVisible(show);
    hideColumnButton->setVisible(show);
    hideColumnButton->setEnabled(show);
    showColumnButton->setVisible(!show);
    showColumnButton->setEnabled(!show);
}

void frm收款通知打印::wireUp()
{
    // Designated initialisers have to follow the order in which the struct declares its members,
    // so these entries cannot be reordered freely.
    choices->setRequests({
        .typePicked = [this] { Combo1_Click(); },
        .officePicked = [this] { Combo2_Click(); },
        .modeSwitched = [this] { Option1_Click(); },
        .layout = [this] { Command11_Click(); },
    });
    noticeList->setRequests({
        .buildingPicked = [this] { Combo3_Click(); },
        .garagePicked = [this] { Combo4_Click(); },
        .noticeClicked = [this] { MSFlexGrid1_Click(); },
    });
    // Tab 0 is the notice list and the other tab the payer selection. The selection is set to the
    // present mode each time it comes forward.
    connect(paneTabs, &QTabBar::currentChanged, this, [this](int i) {
        if (i == 0) {
            panes->setCurrentWidget(noticeList);
            return;
        }
        selection->showMode(parkingMode());
        panes->setCurrentWidget(selection);
    });
    actions->setRequests({
        .filter = [this] { Command4_Click(); },
        .generate = [this] { Command2_Click(); },
        .remove = [this] { Command16_Click(); },
        .check = [this] { Command10_Click(); },
        .print = [this] { Command3_Click(); },
        .detail = [this] { Command7_Click(); },
        .close = [this] { closeScreen(this); },
        .page = [this](int i) { Command6_Click(i); },
    });
    // The chosen type's elements are read again when its layout text was written.
    layoutText->written = [this](const QString& type) {
        // A text written for a type other than the chosen one leaves the drawing alone. The new
        // layout shows from the next drawing on; the page in view is not redrawn here.
        if (choices->typeChosen() && choices->typeName() == type) drawing.setLayout(notices::noticefile::readElements(AppSettings::dataFolder(), type));
    };
    selection->placeClicked = [this](const QString& place) { choices->setLocation(place); };
    preview->pageClicked = [this] { picPrint_Click(); };
    // The preview can change size while the screen does not, as when the left column is folded
    // away, so the panes are placed from here as well as from resizeEvent.
    preview->resized = [this] {
        if (detailList->isVisible()) detailList->place();
        if (layoutText->isVisible()) placeTextPane();
    };
    connect(hideColumnButton, &QPushButton::clicked, this, [this] { showLeftColumn(false); });
    connect(showColumnButton, &QPushButton::clicked, this, [this] { showLeftColumn(true); });
    showLeftColumn(true);
    // Nothing is chosen or listed yet, so these start disabled; the handlers enable them as there
    // is something to act on.
    for (NoticeActionBar::Command c : {NoticeActionBar::Command::Generate, NoticeActionBar::Command::Print, NoticeActionBar::Command::Delete,
                                       NoticeActionBar::Command::Detail, NoticeActionBar::Command::Check})
        actions->enable(c, false);
    actions->enablePaging(false);
}

// ---- the notice on the page and on the printer ----

notices::noticeprint::Context frm收款通知打印::context() const
{
    // Built anew for each drawing, so the date, the office and the item entries are those of the
    // moment of drawing and not of listing.
    notices::noticeprint::Context c;
    c.byDisplayName = choices->byDisplayName();
    c.itemEntries = selection->itemEntries();
    c.officeName = m_office.name;
    c.officeAddress = m_office.address;
    c.officePhone = m_office.phone;
    c.printDate = QDate::currentDate();
    return c;
}

// Loads the notice of the current row, so callers set the row first. With an empty list it returns
// and leaves in `drawing` what was loaded before.
void frm收款通知打印::通知单数据()
{
    if (noticeList->count() < 1) return;
    const int row = noticeList->currentRow();
    drawing.load(Db::shared(), noticeList->currentNoticeId(), noticeList->header(row), context().byDisplayName);
}

// On the first screen a DbError passes through to the caller's guard and ends what the caller was
// doing. On the second it is reported here and false tells the caller to skip the drawing. In a
// print run, the first screen therefore stops at such a notice and the second goes on.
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
    return drawing.itemSum(Db::shared(), noticeList->currentNoticeId(), itemCode);
}

void frm收款通知打印::drawPreview(int divisor)
{
    // The page is closed with EndDoc before the panel gets it. The move leaves `page` empty, so
    // the messages below use the outcome kept in `out`.
    auto page = preview->newPage(divisor);
    const notices::noticeprint::Outcome out = drawing.draw(*page, divisor, context(), noticeList->currentNoticeId());
    page->EndDoc();
    preview->showPage(std::move(page));
    // A drawing that stopped is told in a plain box under the program's title.
    if (!out.failure.isEmpty()) Messages::info(out.failure, Messages::appTitle(), MsgIcon::None);
    if (!out.problems.isEmpty()) Messages::info(out.problems.join(QLatin1Char('\n')));
}

void frm收款通知打印::ToPictrue()
{
    drawPreview(preview->divisor());
}

void frm收款通知打印::Command3_Click()
{
    if (noticeList->count() > 0) ToPrint();
}

// Page numbers in the dialog stand for rows of the notice list. `from` and `to` are written only
// when the user picks a page range; otherwise the caller's values stay. False means the dialog was
// cancelled.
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
        // The start is limited first and the end then to the start or later: with 8 notices, a
        // range of 3 to 20 becomes 3 to 8.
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
    const int count = noticeList->count();
    if (count < 1) return;
    // The dialog works on the program's printer, so the printer chosen stays chosen.
    QPrinter own(QPrinter::HighResolution);
    QPrinter* printer = programPrinter() ? programPrinter() : &own;
    int from = 1, to = count;
    // If printDialog is set it takes the place of the Qt dialog, and has to fill `from` and `to`
    // and return false for a cancel in the same way.
    const bool chosen = printDialog ? printDialog(*printer, count, from, to) : choosePrintRange(*printer, count, from, to);
    if (chosen) {
        // The surface works on a pointer to the printer, so it lives in this inner block and is
        // gone before the settings are reset and before `own` is destroyed.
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
    const int count = noticeList->count();
    // std::clamp needs an upper limit no lower than the lower one, so max(1, count) keeps the call
    // valid for an empty list, which returns just below. With 5 notices, 0 to 9 becomes 1 to 5,
    // and 4 to 2 becomes 4 to 4.
    from = std::clamp(from, 1, std::max(1, count));
    to = std::clamp(to, from, std::max(1, count));
    if (count < 1) return;
    // The first notice of the range on the page, at full size, as a click on its row shows it;
    // the second screen keeps the page's scale, the position text and the delete button.
    noticeList->setCurrentRow(from);
    preview->clear();
    if (!m_second) {
        if (preview->halfSize()) setZoom(2);
        showPayer(from);
        actions->enable(NoticeActionBar::Command::Delete, true);
        showPosition();
    }
    QStringList problems;
    // Declared outside the lambda so that the failure message can still tell how far the run got.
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
            for (int r = from; r <= to; ++r) ids << noticeList->noticeIdAt(r);
            // The inner guard keeps a failed advance read from ending the whole run, as the outer
            // one would.
            runGuarded([&] { drawing.readRun(Db::shared(), ids, context().byDisplayName); }, [&](const DbError&) { drawing.endRun(); });
            for (; row <= to; ++row) {
                // The page break comes before each notice but the first, so no empty page follows
                // the last: rows 3 to 5 make two breaks and three pages. It also comes before
                // loading, so that a skipped notice still has its page.
                if (row > from) printer.NewPage();
                noticeList->setCurrentRow(row);
                // A notice whose data cannot be read on the second screen is reported and its
                // page left blank; the run goes on with the next.
                if (!loadPrintData()) continue;
                printer.setScaleMode(UnitMillimeters);
                if (m_second) printer.setDrawWidth(4);
                // Divisor 1 draws the layout at its own size in millimetres; the preview passes
                // the divisor of its zoom.
                const notices::noticeprint::Outcome out = drawing.draw(printer, 1, context(), noticeList->currentNoticeId());
                // The second screen shows a notice whose drawing stopped and carries on.
                if (!out.failure.isEmpty()) Messages::info(out.failure, Messages::appTitle(), MsgIcon::None);
                // Each different problem is kept once and shown after the run, so the same one on
                // 50 notices gives one line and not 50 messages.
                for (const QString& p : out.problems)
                    if (!problems.contains(p)) problems << p;
            }
            printer.EndDoc();
        },
        [&](const DbError& e) { failure = e.text(); }, [&](const PrintError& e) { failure = printFailureText(e); });
    // Stands after the guard so that it runs on success and on failure, and a later preview does
    // not use what was read ahead for this run.
    drawing.endRun();
    QApplication::restoreOverrideCursor();
    if (!failure.isEmpty()) {
        // Nothing of a broken run reaches the printer.
        printer.KillDoc();
        // When EndDoc fails, the loop has already moved past the last notice: for rows 1 to 3 the
        // row is then 4, and min brings it back to 3, a row that exists.
        const int at = std::min(row, to);
        Messages::info(S("打印在第%1张通知单（%2）中断，本次打印已取消：").arg(at).arg(noticeList->header(at).CustomerName) +
                           QLatin1Char('\n') + failure,
                       Messages::appTitle(), m_second ? MsgIcon::None : MsgIcon::Information);
        return;
    }
    if (!problems.isEmpty()) Messages::info(problems.join(QLatin1Char('\n')));
}

void frm收款通知打印::刷新()
{
    preview->clear();
    // The paper of the program's printer where it prints on a device, else its printable area.
    QSizeF paper;
    if (QPrinter* device = programPrinter()) {
        paper = device->pageLayout().fullRect(QPageLayout::Millimeter).size();
    } else {
        PrintSurface& printer = PrintSurface::shared();
        printer.setScaleMode(UnitMillimeters);
        paper = QSizeF(printer.ScaleWidth(), printer.ScaleHeight());
    }
    // Compares the printer's sheet with the type's paper, both in millimetres. An empty message
    // means there is nothing to tell; either way no size is changed.
    const QString message = notices::noticerules::paperCheckMessage(paper.width(), paper.height(), preview->paperWidth(), preview->paperHeight());
    if (!message.isEmpty()) Messages::info(message, Messages::programName(), MsgIcon::None);
    preview->setViewportEnabled(true);
}
