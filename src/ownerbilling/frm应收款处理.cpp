/*
 * Runs the billing commands that take from more than one panel and holds the other controls off
 * while they work. Generation passes the ticked choices through generationRefusal and then
 * generateByNature. Printing makes bills with makeBills, reads them back with billsToPrint and
 * hands them to the bill window; a reprint only reads. Database work goes through runGuarded, and
 * a false result ends the command. setBusy(true) and setBusy(false) must come in pairs on every
 * path.
 */
#include "ownerbilling/frm应收款处理.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "ownerbilling/billdeletionpanel.h"
#include "ownerbilling/billprint.h"
#include "ownerbilling/billprintbox.h"
#include "ownerbilling/billreprintpanel.h"
#include "ownerbilling/billselection.h"
#include "ownerbilling/frm业主账单打印.h"
#include "ownerbilling/billingrules.h"
#include "ownerbilling/naturebilling.h"
#include "reference/reference_data.h"

frm应收款处理::frm应收款处理(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frm应收款处理"));
    setWindowTitle(S("应收帐处理"));
    QFont f(S("微软雅黑"));
    f.setPointSizeF(9);
    setFont(f);
    buildUi();
    maximiseOnActivation(this);

    const Session& user = Session::current();
    m_panel[0]->setText(S("操作员"));
    m_panel[1]->setText(user.CurrentUserName);
    m_panel[2]->setText(S("部门"));
    m_panel[3]->setText(user.CurrentDeptName + u' ' + user.CurrentDeptNo);
    m_panel[4]->setText(S("岗位"));
    m_panel[5]->setText(user.CurrentPostName);
    m_panel[6]->setText(S("就绪"));
    runStatusClock(m_panel[7], S("yyyy-MM-dd"), 60000);
    runStatusClock(m_panel[8], S("HH:mm"));

    // Declared outside the guarded block so that the print box still gets a list, if an empty one,
    // when the reading fails.
    QList<ownerbilling::BillReceiptEntry> receiptTypes;
    runGuarded([&] {
        Db& db = Db::shared();
        // With the review right (or as the super user) every commercial office, by code;
        // otherwise the department's own (对应部门代号), by the length of the code.
        const bool every = AppContext::current().HasSpecialReview || user.isSuperUser();
        for (const reference::OfficeChoice& o : ownerbilling::billingOffices(db, user, every)) {
            m_selection->addOffice(o.code, o.name);
            m_deletionPanel->addOffice(o.code, o.name);
        }
        const QList<ownerbilling::ListEntry> items = ownerbilling::dailyFeeItems(db);
        m_deletionPanel->listFeeItems(items);
        m_selection->listFeeItems(items);
        m_selection->listNatures(ownerbilling::houseNatures(db));
        receiptTypes = ownerbilling::billReceiptTypes(db, user.CurrentDeptNo);
    });
    // Comes after the offices are added, and also runs when reading them failed. generationRefusal
    // turns down a selection whose office is empty.
    m_selection->chooseNoOffice();
    m_deletionPanel->chooseNoOffice();
    m_printBox->listReceiptTypes(receiptTypes);
}

void frm应收款处理::buildUi()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 0);
    root->setSpacing(2);

    m_officeStrip = new QWidget(this);
    m_officeStrip->setObjectName(S("Picture2"));
    auto* top = new QHBoxLayout(m_officeStrip);
    top->setContentsMargins(4, 4, 4, 4);
    auto* middle = new QHBoxLayout;
    auto* right = new QVBoxLayout;
    // The selection gets the three layouts before the button and the print box join them, so what
    // it adds while being built stands ahead of both.
    m_selection = new ownerbilling::BillSelection(this, top, middle, right);
    m_generate = namedButton(m_officeStrip, S("生成应收"), S("Command2"));
    // The button follows the months in the strip and in the tab order.
    m_selection->putInTabOrderAfterMonths(m_generate);
    top->addWidget(m_generate);
    top->addStretch(1);
    root->addWidget(m_officeStrip);

    m_printBox = new ownerbilling::BillPrintBox(this);
    right->addWidget(m_printBox);
    middle->addLayout(right, 1);
    root->addLayout(middle, 1);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(S("StatusBar1"));
    for (int i = 0; i < 9; ++i) {
        m_panel[i] = new QLabel(m_statusBar);
        if (i == 1 || i == 3 || i == 5) m_panel[i]->setMinimumWidth(90);
        // Panel 6, the status text, alone has a stretch and takes the spare width.
        m_statusBar->addWidget(m_panel[i], i == 6 ? 1 : 0);
    }
    root->addWidget(m_statusBar);

    // Neither this panel nor the reprint panel joins a layout. They float over the screen, which
    // is why placeDeletionPanel has to position this one by hand.
    m_deletionPanel = new ownerbilling::BillDeletionPanel(this);
    m_deletionPanel->busy = [this](bool busy) { setBusy(busy); };
    m_reprintPanel = new ownerbilling::BillReprintPanel(this);

    connect(m_generate, &QPushButton::clicked, this, [this] { generateClicked(); });
    m_printBox->onPrint = [this] { printClicked(); };
    m_printBox->onReprint = [this] { openReprintClicked(); };
    m_printBox->onDeletion = [this] { openDeletionClicked(); };
    m_printBox->onExit = [this] { closeScreen(this); };
    m_reprintPanel->onOk = [this] { reprintClicked(); };
    m_deletionPanel->onBack = [this] { backToGenerationClicked(); };
}

void frm应收款处理::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // A hidden panel is left alone, since openDeletionClicked places it before showing it.
    if (m_deletionPanel->isVisible()) placeDeletionPanel();
}

void frm应收款处理::placeDeletionPanel()
{
    // Centres the panel but keeps its top left corner in view: a panel 900 wide on a screen 800
    // wide would start at -50 and is put at 0.
    m_deletionPanel->move(qMax(0, (width() - m_deletionPanel->width()) / 2), qMax(0, (height() - m_deletionPanel->height()) / 2));
}

// Override cursors stack in Qt, so a setBusy(true) without its setBusy(false) leaves the wait
// cursor on for the whole program, and a second setBusy(false) could take off a cursor set
// elsewhere.
void frm应收款处理::setBusy(bool busy)
{
    m_generate->setEnabled(!busy);
    m_printBox->setCommandsEnabled(!busy);
    m_deletionPanel->setCommandsEnabled(!busy);
    m_reprintPanel->setOkEnabled(!busy);
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// ---- generation ----

void frm应收款处理::generateClicked()
{
    const ownerbilling::NatureSelection s = m_selection->forGeneration();
    ownerbilling::GenerationRefusal refusal;
    // Checked before the busy state so that each kind of refusal gets its own message, and an
    // early return has nothing to undo. generateByNature checks again within its transaction.
    if (!runGuarded([&] { refusal = ownerbilling::generationRefusal(Db::shared(), s, QDate::currentDate()); })) return;
    using Kind = ownerbilling::GenerationRefusal::Kind;
    switch (refusal.kind) {
    case Kind::None: break;
    case Kind::Months:
        Messages::show(refusal.text, Messages::programName(), MsgIcon::None, MsgButtons::Ok);
        m_selection->focusFirstMonth();
        return;
    case Kind::Closed: Messages::info(refusal.text); return;
    case Kind::Other: Messages::tell(refusal.text); return;
    }
    QElapsedTimer clock;
    clock.start();
    setBusy(true);
    m_panel[6]->setText(S(" 正在生成应收账,请稍等......"));
    int n = 0;
    const bool done = runGuarded(
        [&] {
            n = ownerbilling::generateByNature(Db::shared(), s, QDate::currentDate(), Session::current().CurrentUserNo, [this](int count) {
                m_panel[6]->setText(S(" 正在生成应收账,请稍等......记录数: ") + QString::number(count));
                // Generation holds the event loop, so without an immediate repaint the new text
                // would not show until the work was over.
                m_panel[6]->repaint();
            });
        },
        [](const DbError& e) {
            // A refusal can still arrive here although the check above passed, for instance when
            // the month was closed in between. It is shown as information, other failures as
            // errors.
            if (e.isRefusal())
                Messages::info(e.text());
            else
                Messages::error(e.text());
        });
    if (!done) {
        setBusy(false);
        m_panel[6]->setText(S("就绪"));
        return;
    }
    // The count stays on the status line until the closing message is read.
    Messages::tell(S("应收账生成完毕！记录数: ") + QString::number(n) + S(" 完成!耗时") + QString::number(clock.elapsed() / 1000.0) +
                   S("秒"));
    m_printBox->setEnabled(true);
    m_panel[6]->setText(S("就绪"));
    setBusy(false);
}

// ---- printing ----

void frm应收款处理::printClicked()
{
    // The checks that can turn the print down all run before setBusy(true), so these returns leave
    // no busy state behind.
    if (!m_printBox->readyToPrint()) return;
    ownerbilling::BillRequest r;
    QStringList natures;
    if (!m_selection->forBills(r, natures)) return;
    r.differenceOnly = m_printBox->differenceOnlyTicked();
    if (!m_printBox->takeMerge(r)) return;
    setBusy(true);
    ownerbilling::BillPrintRequest p;
    // makeBills commits by itself before the reading starts. If the reading then fails, nothing is
    // handed to the window but the new bills stay stored, and a reprint over the same choices
    // reads them.
    const bool done = runGuarded([&] {
        Db& db = Db::shared();
        ownerbilling::makeBills(db, r, [this](int n) {
            m_panel[6]->setText(S(" 正在生成通知单,请稍等......记录数: ") + QString::number(n));
        });
        p.fields = ownerbilling::officePrintFields(db, m_selection->officeCode(), QDate::currentDate());
        // Reads every stored bill that fits the choices, so bills made by an earlier run over the
        // same months and items come along with the new ones.
        p.bills = ownerbilling::billsToPrint(db, r, natures);
    });
    // Released before handOver, whose modal window would otherwise open under the wait cursor with
    // the commands still off.
    setBusy(false);
    m_panel[6]->setText(S("就绪"));
    if (!done) return;
    p.reprint = false;
    handOver(p);
}

void frm应收款处理::openReprintClicked()
{
    ownerbilling::BillRequest r;
    QStringList natures;
    if (!m_selection->forBills(r, natures)) return;
    r.differenceOnly = m_printBox->differenceOnlyTicked();
    if (!m_printBox->readyToReprint()) return;
    // The panel keeps this request and its natures; reprintClicked takes them from there rather
    // than from the ticks of that moment.
    m_reprintPanel->toggle(r, natures, m_printBox->reprintCorner(this));
}

void frm应收款处理::reprintClicked()
{
    ownerbilling::BillPrintRequest p;
    if (!m_reprintPanel->takeRange(p.firstNumber, p.lastNumber)) return;
    if (!m_printBox->chosenType()) return;
    p.reprint = true;
    p.bookOrType = m_printBox->bookOrType();
    if (!runGuarded([&] {
            Db& db = Db::shared();
            p.fields = ownerbilling::officePrintFields(db, m_selection->officeCode(), QDate::currentDate());
            // The choices the reprint panel was opened with, over the months shown now.
            ownerbilling::BillRequest r = m_reprintPanel->request();
            m_selection->typedMonths(r);
            p.bills = ownerbilling::billsToPrint(db, r, m_reprintPanel->natures());
        }))
        return;
    handOver(p);
}

// Works on its own copy, since the print box and the office code still have to be filled in before
// the window sees the request.
void frm应收款处理::handOver(ownerbilling::BillPrintRequest p)
{
    m_printBox->describe(p);
    p.office = m_selection->officeCode();
    if (showBillWindow) {
        showBillWindow(p);
        return;
    }
    frm业主账单打印 window(this);
    window.setRequest(p);
    // exec returns only once the window is closed, so the window can live on the stack.
    window.exec();
}

// ---- deletion ----

void frm应收款处理::openDeletionClicked()
{
    // The strip, the lists and the print box stay off while the deletion panel is open;
    // backToGenerationClicked turns the same three on again, so a control added here belongs there
    // too.
    m_officeStrip->setEnabled(false);
    m_selection->setListsEnabled(false);
    m_printBox->setEnabled(false);
    // Placed while still hidden, because resizeEvent has not followed the screen's size for a
    // hidden panel.
    placeDeletionPanel();
    m_deletionPanel->show();
    m_deletionPanel->raise();
}

void frm应收款处理::backToGenerationClicked()
{
    m_deletionPanel->hide();
    m_officeStrip->setEnabled(true);
    m_selection->setListsEnabled(true);
    m_printBox->setEnabled(true);
}
