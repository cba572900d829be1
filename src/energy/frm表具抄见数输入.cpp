/*
 * Takes a month's meter readings from the database into two editable grids, writes them back,
 * bills them and can fill them from a workbook. The choice strip's mode decides which grid is in
 * front: one holds a building's contract lines, the other an office's meters with their bills.
 * Each grid remembers the choices it was loaded with, and saving and billing use those instead of
 * the boxes, after checking that the month shown is still the same. An import only changes the
 * link grid; storing its figures is left to a later save. The functions at the top tie grid
 * columns, fields and line members together.
 */
#include "energy/frm表具抄见数输入.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/db.h"
#include "common/fields.h"
#include "common/frmtoexcel.h"
#include "common/grid.h"
#include "common/gridprint.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "energy/frm表具抄见数输入_columns.h"
#include "energy/linkreadinggrid.h"
#include "energy/meterreadinggrid.h"
#include "energy/meterrules.h"
#include "energy/readingchoicestrip.h"
#include "energy/readingcommandbar.h"
#include "energy/readingimportnotice.h"
#include "energy/readingrules.h"
#include "energy/readings.h"
#include "energy/readingsheet.h"
#include "energy/screenkit.h"

namespace energy {

// Columns without a field of their own, such as the number, place or contract, give no value. A
// field added here also needs its case in columnOf and linkFigure, or its cell and its text come
// apart.
std::optional<LinkField> linkgrid::fieldOf(int column)
{
    switch (column) {
    case Last: return LinkField::Last;
    case Current: return LinkField::Current;
    case Date: return LinkField::Date;
    case Consumption: return LinkField::Consumption;
    case Multiplier: return LinkField::Multiplier;
    case Price: return LinkField::Price;
    case Subsidy: return LinkField::Subsidy;
    case Amount: return LinkField::Amount;
    case Rate: return LinkField::Rate;
    case Surcharge: return LinkField::Surcharge;
    default: return std::nullopt;
    }
}

// The reverse of fieldOf: for each field listed, fieldOf(columnOf(field)) gives the field back.
int linkgrid::columnOf(LinkField field)
{
    switch (field) {
    case LinkField::Last: return Last;
    case LinkField::Current: return Current;
    case LinkField::Date: return Date;
    case LinkField::Consumption: return Consumption;
    case LinkField::Multiplier: return Multiplier;
    case LinkField::Price: return Price;
    case LinkField::Subsidy: return Subsidy;
    case LinkField::Amount: return Amount;
    case LinkField::Rate: return Rate;
    case LinkField::Surcharge: return Surcharge;
    }
    // Reached just for a value without a case above. As the switch has no default, a compiler can
    // warn when a new field is forgotten.
    return -1;
}

namespace {

// The line's text a field names; the one place a field meets its member.
template <typename Line> auto& linkFigure(Line& l, LinkField field)
{
    // One template serves const lines for textOf and changeable ones for take. auto& deduces a
    // single return type, so the members returned must all have the same type.
    auto& f = l.figures;
    switch (field) {
    case LinkField::Last: return f.last;
    case LinkField::Current: return f.current;
    // The date belongs to the line itself, not to its figures.
    case LinkField::Date: return l.date;
    case LinkField::Consumption: return f.consumption;
    case LinkField::Multiplier: return f.multiplier;
    case LinkField::Price: return f.price;
    case LinkField::Subsidy: return f.subsidy;
    case LinkField::Amount: return f.amount;
    case LinkField::Rate: return f.rate;
    // Leaves the switch so that the function ends in a return on each path; a value without a case
    // would end up at the surcharge too.
    case LinkField::Surcharge: break;
    }
    return f.surcharge;
}

// Works like linkFigure, but with the members directly on the line and the bill as the closing
// return.
template <typename Line> auto& meterFigure(Line& m, MeterField field)
{
    switch (field) {
    case MeterField::Last: return m.last;
    case MeterField::Current: return m.current;
    case MeterField::Date: return m.date;
    case MeterField::Multiplier: return m.multiplier;
    case MeterField::Consumption: return m.consumption;
    case MeterField::Amount: return m.amount;
    case MeterField::Bill: break;
    }
    return m.bill;
}

} // namespace

QString linkgrid::textOf(const LinkReading& line, LinkField field)
{
    return linkFigure(line, field);
}

// Stores the text as it comes; checks and recalculation are not done here.
void linkgrid::take(LinkReading& line, LinkField field, const QString& text)
{
    linkFigure(line, field) = text;
}

// A text for display, not a key: for an ended link the mark is part of it, so it no longer equals
// the plain meter number.
QString linkgrid::meterText(const LinkReading& l)
{
    return l.meter + (l.ended ? endedLinkMark() : QString());
}

// Starts with Count blank texts and fills them by column index, so a column nobody assigns stays
// blank and the order of the assignments does not matter.
QStringList linkgrid::cellsOf(const LinkReading& l, int no)
{
    QStringList c(Count);
    const EntryFigures& f = l.figures;
    c[No] = QString::number(no);
    c[Place] = l.place;
    c[Customer] = l.customer;
    c[Meter] = meterText(l);
    c[Last] = f.last;
    c[Current] = f.current;
    c[Date] = l.date;
    c[Consumption] = f.consumption;
    c[Multiplier] = f.multiplier;
    c[Price] = f.price;
    c[Subsidy] = f.subsidy;
    c[FeeItemName] = l.feeItemName;
    c[Amount] = f.amount;
    c[Rate] = f.rate;
    c[Surcharge] = f.surcharge;
    c[SurchargeItemName] = l.surchargeItemName;
    // Three outcomes: "是", "否", or a blank cell when `billed` holds no value.
    if (l.billed) c[Billed] = *l.billed ? S("是") : S("否");
    c[Contract] = l.contract;
    c[LinkId] = QString::number(l.linkId);
    c[FeeItem] = l.feeItem;
    c[SurchargeItem] = l.surchargeItem;
    // Ids that are not above 0 stay blank, here and for the row id below, so no "0" shows up as if
    // it were an id.
    if (l.receivableId > 0) c[ReceivableId] = QString::number(l.receivableId);
    if (l.rowId > 0) c[RowId] = QString::number(l.rowId);
    return c;
}

// Works like linkgrid::fieldOf for the meter grid; the share mark, for example, is no MeterField
// and gives no value.
std::optional<MeterField> metergrid::fieldOf(int column)
{
    switch (column) {
    case Last: return MeterField::Last;
    case Current: return MeterField::Current;
    case Date: return MeterField::Date;
    case Multiplier: return MeterField::Multiplier;
    case Consumption: return MeterField::Consumption;
    case Amount: return MeterField::Amount;
    case Bill: return MeterField::Bill;
    default: return std::nullopt;
    }
}

QString metergrid::textOf(const MeterReading& line, MeterField field)
{
    return meterFigure(line, field);
}

void metergrid::take(MeterReading& line, MeterField field, const QString& text)
{
    meterFigure(line, field) = text;
}

// Must list the same pairs as metergrid::fieldOf, read the other way round.
int metergrid::columnOf(MeterField field)
{
    switch (field) {
    case MeterField::Last: return Last;
    case MeterField::Current: return Current;
    case MeterField::Date: return Date;
    case MeterField::Multiplier: return Multiplier;
    case MeterField::Consumption: return Consumption;
    case MeterField::Amount: return Amount;
    case MeterField::Bill: return Bill;
    }
    return -1;
}

QStringList metergrid::cellsOf(const MeterReading& m, int no)
{
    QStringList c(Count);
    c[No] = QString::number(no);
    // The attribute follows the number after a space, so meter "E01" with attribute "照明" shows
    // "E01 照明", and without one just "E01". The cell is therefore not always the bare meter
    // number.
    c[Meter] = m.meter + (m.attribute.isEmpty() ? QString() : S(" ") + m.attribute);
    c[Last] = m.last;
    c[Current] = m.current;
    c[Date] = m.date;
    c[Multiplier] = m.multiplier;
    c[Consumption] = m.consumption;
    c[Amount] = m.amount;
    c[Bill] = m.bill;
    c[Share] = m.shares ? S("√") : QString();
    if (m.rowId > 0) c[RowId] = QString::number(m.rowId);
    return c;
}

} // namespace energy

using namespace energy;

frm表具抄见数输入::frm表具抄见数输入(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frm表具抄见数输入"));
    setWindowTitle(S("抄见数输入"));
    // Two wide grids of a building's or an office's meters: the screen takes the main window.
    maximiseOnActivation(this);
    QFont f(S("微软雅黑"));
    f.setPointSizeF(9);
    setFont(f);
    auto* outer = new QVBoxLayout(this);
    m_choices = new ReadingChoiceStrip(this);
    outer->addWidget(m_choices);

    auto* grids = new QWidget(this);
    m_stack = new QStackedLayout(grids);
    m_links = new LinkReadingGrid(grids);
    m_meters = new MeterReadingGrid(grids);
    m_stack->addWidget(m_links);
    m_stack->addWidget(m_meters);
    outer->addWidget(grids, 1);

    m_commands = new ReadingCommandBar(this);
    outer->addWidget(m_commands);
    m_import = new ReadingImportNotice(this);

    m_operatorStatus = newStatusBar(this);
    QStringList panels = operatorPanelTexts(Session::current());
    panels << QString();
    // The load text takes the last panel, so its place does not depend on how many operator panels
    // come before it.
    loadPanel = addStatusPanels(m_operatorStatus, panels, panels.size() - 1).constLast();
    loadPanel->setObjectName(S("StatusBar1_7"));
    outer->addWidget(m_operatorStatus);
    resize(1000, 600);

    // The screen is the go-between for its parts: strip, grids and command bar reach one another
    // through these callbacks. The link grid asks for precision and entry direction through them,
    // so it gets the strip's present setting and needs no copy of its own.
    m_choices->onLoad = [this] { loadCurrentMode(); };
    m_choices->onModeClicked = [this] { meterModeClicked(); };
    m_choices->onOrientationClicked = [this] { m_links->focusEditorIfShown(); };
    m_links->precision = [this] { return m_choices->precision(); };
    m_links->acrossEntry = [this] { return m_choices->acrossEntry(); };
    m_links->onScrolled = [this] { hideEditors(); };
    m_meters->onScrolled = [this] { hideEditors(); };
    m_meters->onLastLineDone = [this] { m_commands->focusSave(); };
    m_commands->setRequests({
        .save = [this] { saveClicked(); },
        .bill = [this] { billClicked(); },
        .remove = [this] { deleteClicked(); },
        .print = [this] { printClicked(); },
        .exportSheet = [this] { exportClicked(); },
        .import = [this] { importClicked(); },
        .exit = [this] { closeScreen(this); },
    });

    // Called after the callbacks are in place, so that anything the strip reports while filling
    // its boxes finds its handler.
    m_choices->loadChoices(m_links->defaultReadingDate());
    m_stack->setCurrentWidget(m_links);
}

void frm表具抄见数输入::setLoadText(const QString& text)
{
    loadPanel->setText(text);
}

// Both grids are told, whichever is in front, so callers need not know the mode.
void frm表具抄见数输入::hideEditors()
{
    m_links->hideEditor();
    m_meters->hideEditor();
}

void frm表具抄见数输入::meterModeClicked()
{
    // loadCurrentMode adds its time to whatever the panel already says, so the other mode's count
    // has to be removed first.
    setLoadText(QString());
    loadCurrentMode();
}

// The grid of the chosen mode comes to the front in any case, but it is loaded only when its
// choices are complete: office and kind for meters, and a building as well for links.
void frm表具抄见数输入::loadCurrentMode()
{
    hideEditors();
    // Qt stacks override cursors, so this needs the restoreOverrideCursor() at the end; a return
    // added in between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QElapsedTimer clock;
    clock.start();
    if (m_choices->meterMode()) {
        m_stack->setCurrentWidget(m_meters);
        m_commands->showMode(true);
        m_choices->setBuildingEnabled(false);
        if (!m_choices->officeCode().isEmpty() && !m_choices->kindName().isEmpty()) {
            // This zero stays on display if the load returns false; the real count replaces it
            // only after a load that succeeded.
            setLoadText(S("记录数0"));
            if (m_meters->load(m_choices->officeCode(), m_choices->kindName(), m_choices->monthText()))
                setLoadText(S("记录数%1").arg(m_meters->lineCount()));
        }
    } else {
        m_stack->setCurrentWidget(m_links);
        m_commands->showMode(false);
        m_choices->setBuildingEnabled(true);
        // Without its choices a load changes nothing, the count included.
        if (!m_choices->officeCode().isEmpty() && !m_choices->kindName().isEmpty() && m_choices->buildingChosen()) {
            setLoadText(S("记录数0"));
            if (m_links->load(m_choices->officeCode(), m_choices->kindName(), m_choices->buildingId(),
                              m_choices->buildingText(), m_choices->monthText()))
                setLoadText(S("记录数%1").arg(m_links->lineCount()));
        }
    }
    // Twelve lines loaded in 250 ms read "记录数12 耗时0.250秒".
    setLoadText(loadPanel->text() + S(" 耗时") + QString::number(clock.elapsed() / 1000.0, 'f', 3) + S("秒"));
    QApplication::restoreOverrideCursor();
}

void frm表具抄见数输入::saveClicked()
{
    const bool meterMode = m_choices->meterMode();
    // The argument is false in meter mode, whose load takes office, kind and month but no
    // building.
    if (m_choices->choicesRefused(!meterMode)) return;
    const LoadedChoices& loaded = meterMode ? m_meters->loaded() : m_links->loaded();
    const bool showsLines = meterMode ? m_meters->showsLines() : m_links->showsLines();
    QElapsedTimer clock;
    clock.start();
    // With nothing loaded or no lines shown, the usual closing text and message are given without
    // calling either grid's save.
    if (!loaded.valid || !showsLines) {
        m_meters->hideEditor(); // the link grid's editor stays where it is
        setLoadText(S("数据保存完成! 耗时") + QString::number(clock.elapsed() / 1000.0, 'f', 3) + S("秒"));
        Messages::info(S("抄见数存盘完毕!"), S("抄见数存盘!"));
        return;
    }
    // New rows belong to the month, office and kind the grid was loaded with; the month
    // box must still show that month.
    if (const QString month = shownMonthRefusal(loaded.month, m_choices->monthText()); !month.isEmpty()) {
        Messages::info(month, Messages::appTitle(), MsgIcon::None);
        return;
    }
    const ReadingScope scope{loaded.office, loaded.kind, loaded.month, Session::current().CurrentUserName};
    // A save that returns false ends here, so the completion text and message follow only a save
    // that returned true.
    if (!(meterMode ? m_meters->save(scope) : m_links->save(scope))) return;
    m_meters->hideEditor();
    setLoadText(S("数据保存完成! 耗时") + QString::number(clock.elapsed() / 1000.0, 'f', 3) + S("秒"));
    Messages::info(S("抄见数存盘完毕!"), S("抄见数存盘!"));
}

void frm表具抄见数输入::deleteClicked()
{
    if (m_choices->meterMode())
        m_meters->deleteChosen();
    else
        m_links->deleteChosen();
}

// Bills the lines of the link grid. The choices, the month shown and the closing of the month are
// tested first, and the user is asked to confirm only after these tests pass.
void frm表具抄见数输入::billClicked()
{
    if (m_choices->choicesRefused(true)) return;
    // Nothing loaded bills nothing, after the same closing test and question.
    const LoadedChoices loaded = m_links->loaded().valid ? m_links->loaded() : LoadedChoices{m_choices->officeCode(), m_choices->kindName(), m_choices->monthText(), QString(), 0, false};
    // The receivables take the month the grid was loaded with, which the box must still show.
    if (const QString month = shownMonthRefusal(loaded.month, m_choices->monthText()); !month.isEmpty()) {
        Messages::info(month, Messages::appTitle(), MsgIcon::None);
        return;
    }
    QString closed;
    // Two different stops: a failed query is reported by the guard and returns here, while a
    // closed month comes back as a text and is shown below.
    if (!runGuarded([&] { closed = closedMonthRefusal(Db::shared(), loaded.office, loaded.month); }, reportFailure)) return;
    if (!closed.isEmpty()) {
        Messages::info(closed, Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (!Messages::askYesNo(S("请确认金额精度为[") + precisionCaption(m_choices->precision()) + S("]\r\n是否要继续？"), Messages::appTitle(), MsgIcon::None))
        return;
    QElapsedTimer clock;
    clock.start();
    // Off for the duration of the run and on again before the first return that follows, so no
    // outcome leaves the button disabled.
    m_commands->setBillEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QList<qint64> links = m_links->shownLinks();
    const ReadingScope scope{loaded.office, loaded.kind, loaded.month, Session::current().CurrentUserName};
    BillingResult result;
    const bool ok = runGuarded([&] { result = billReadings(Db::shared(), scope, links, m_choices->precision()); }, reportFailure);
    // Comes before the outcome is tested, because a run that stopped partway has already billed
    // the earlier lines, and these must show it. If billReadings throws, `result` was never
    // assigned and still has its initial value.
    m_links->markBilled(result.billed);
    QApplication::restoreOverrideCursor();
    m_commands->setBillEnabled(true);
    if (!ok) return;
    // `ok` speaks for the run as a whole and `failure` for a single line that could not be billed,
    // so this test has to come first.
    if (!result.ok) {
        Messages::info(result.message, Messages::appTitle(), MsgIcon::None);
        return;
    }
    // The lines before the failed one keep their receivables, and the message says so. The link's
    // id is turned back into its line in the grid, so a failure on the third line is reported as
    // "第3行".
    if (result.failure) {
        Messages::tell(S("第") + QString::number(m_links->lineOfLink(result.failedLink)) + S("行（表具【") + result.failedMeter +
                       S("】）没有生成单据，之前的行已生成：\n") + failureText(*result.failure));
        return;
    }
    setLoadText(S("正在生成单据...完成") + QString::number(100.0, 'f', 2) + S("%"));
    setLoadText(S("生成单据完成!耗时") + QString::number(clock.elapsed() / 1000.0, 'f', 3) + S("秒"));
    Messages::info(S("应收帐生成完毕!"), S("应收帐生成"));
}

void frm表具抄见数输入::printClicked()
{
    // The chosen cell of the link grid must show something, in meter mode too.
    if (!m_links->chosenCellShown()) {
        Messages::info(S("没有打印信息,不能设置打印!"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    const QString subtitle = S("区域：") + m_choices->officeText() + S("表具种类：") + m_choices->kindName() + S("月份：") + m_choices->monthText();
    // The shared list print of the link grid, in meter mode too: widths scaled by the
    // sample text, hidden columns kept off the paper.
    const double sample = QFontMetrics(font()).horizontalAdvance(S("测试123")) * Grid::kTwipsPerPixel;
    int rowsPerPage = 22;
    runGuarded([&] { m_links->printList(S("抄见数一览表"), subtitle, sample, rowsPerPage); }, {},
               printFailureNote(MsgIcon::None));
}

void frm表具抄见数输入::exportClicked()
{
    // The export window is a shared one, so its Tag and grid settings are given anew on each click
    // before it is shown.
    frmToExcel* w = frmToExcel::shared();
    w->Tag = S(" 统计年月:") + m_choices->monthText();
    const QString title = m_choices->officeName() + S(" ") + m_choices->buildingText() + S("抄见数一览表");
    if (m_choices->meterMode())
        m_meters->configExport(w, S("抄见数输入"), title);
    else
        m_links->configExport(w, S("抄见数输入"), title);
    showChildWindow(w);
}

void frm表具抄见数输入::importClicked()
{
    // Imports go into the link grid and need lines to match against, so without lines or in meter
    // mode the click does nothing.
    if (!m_links->showsLines() || m_choices->meterMode()) return;
    const QString path = QFileDialog::getOpenFileName(this, S("抄表数导入"), QString(), S("电子表 (*.xls *.xlsx)"));
    // An empty path means that the file dialog was cancelled.
    if (path.isEmpty()) {
        Messages::tell(S("您没有选择要导入的抄表数据Excel文件！"));
        return;
    }
    importWorkbook(path);
}

void frm表具抄见数输入::closeEvent(QCloseEvent* e)
{
    // When the import notice holds the close, the event is ignored and the window stays open;
    // otherwise it closes in the ordinary way.
    if (m_import->holdClose()) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

QList<QWidget*> frm表具抄见数输入::importLocks() const
{
    // The strip's and the bar's controls one by one, as the screen lays them: a focused
    // control that is locked hands the focus on along the chain, to the notice's cancel.
    QList<QWidget*> lock;
    // The children are collected on each call, so a widget added to the screen later is locked
    // without a change here. The notice itself is left out, because its cancel has to stay usable.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w == m_choices || w == m_commands)
            lock << w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        else if (w != m_import)
            lock << w;
    }
    return lock;
}

void frm表具抄见数输入::importWorkbook(const QString& path)
{
    // Turns away a second import while one is still under way.
    if (m_import->running()) return;
    // The workbook must hold the month of the grid shown, which the readings are saved
    // under; the closing message names that same month.
    const QString month = m_links->loaded().valid ? m_links->loaded().month : m_choices->monthText();
    // Done before the locks and the reading, so no cell editor is left open over figures the
    // import may replace.
    hideEditors();
    // From here on each way out goes through m_import->finish(), and a new way out has to do the
    // same. A refusal is the notice's whole message, without any line lists.
    const SheetImport read = m_import->readAside(path, month, importLocks());
    if (!read.refusal.isEmpty()) {
        m_import->finish(read.refusal, {}, {});
        return;
    }
    // The plan sorts the sheet's rows into taken and skipped ones, using the meters and billed
    // marks the grid shows now. The grid itself is not changed until takeImport.
    const SheetPlan plan = planSheetImport(read.rows, m_links->shownMeters(), m_links->billedMarks());
    const QStringList skipped = skippedLines(plan.skipped);
    if (plan.taken.isEmpty()) {
        // The count of skipped lines is added only when there are some, since the list it
        // introduces would otherwise be empty.
        m_import->finish(S("工作簿中没有可导入的抄表数据，抄见数列表未改动。") + (skipped.isEmpty() ? QString() : S("未导入%1行：").arg(skipped.size())),
                     skipped, {});
        return;
    }
    // A non-empty answer refuses the import as a whole, and the message then tells the user that
    // the list was not changed.
    const QString tooLarge = m_links->takeImport(plan, m_choices->precision());
    if (!tooLarge.isEmpty()) {
        m_import->finish(tooLarge + S("\r\n抄见数列表未改动。"), {}, {});
        return;
    }
    // With 12 rows taken and 3 skipped the message ends in "导入12行，未导入3行：" and the skipped lines
    // follow; with none skipped it closes with "。". Each arg() applies to its own literal alone,
    // so a "%" in the kind's name is left as it is.
    QString message = month + S("月份 ") + m_choices->kindName() + S(" 抄表数据导入成功!") + S("\r\n导入%1行").arg(plan.taken.size());
    message += skipped.isEmpty() ? S("。") : S("，未导入%1行：").arg(skipped.size());
    // One entry for each row taken, naming its place in the workbook and in the grid, so the user
    // can compare the two before saving.
    QStringList taken;
    taken.reserve(plan.taken.size());
    for (const SheetTake& t : plan.taken)
        taken << S("第%1行 表具%2：已导入抄见数列表第%3行").arg(t.sheetRow).arg(t.reading.meter).arg(t.gridRow);
    m_import->finish(message, skipped, taken);
}
