/*
 * Joins the book column, the receipt detail, the payment method panel and the pre-issued list into
 * one screen and runs the commands on the chosen sheet. Choosing a sheet loads its detail and sets
 * the buttons from the receipt's content and its state word. The commands that change a receipt
 * call a store function under runGuarded, show the refusal it may return, and update the receipt's
 * display only when there was none. The books are loaded by an event filter once the screen is
 * shown, not by the constructor.
 */
#include "receipts/frm票据查询.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/screenaccess.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "receipts/preissuedpanel.h"
#include "receipts/receiptbookcolumn.h"
#include "receipts/receiptdetailpanel.h"
#include "receipts/receiptmethodpanel.h"

using namespace receipts::receiptquery;

namespace {

// Runs `reload` when the screen is first shown, and again when it comes back to the
// front after another window of the program that took the front from it has closed
// (the export window, say). A message box of the screen closing, or the user coming
// back from another program, leaves the books as they are: a cashier's book, sheet
// and lines stay chosen after each answered question.
class BookReloadHook : public QObject {
public:
    // The screen is the QObject parent, so the hook is deleted with it. The connection to qApp
    // names the hook as its context and ends at the same time.
    BookReloadHook(QWidget* screen, std::function<void()> reload) : QObject(screen), m_screen(screen), m_reload(std::move(reload))
    {
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) { noteFront(w); });
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Only the first Show loads the books; hiding the screen and showing it again does not.
        if (e->type() == QEvent::Show && !m_shown) {
            m_shown = true;
            m_reload();
        } else if (e->type() == QEvent::WindowActivate && m_shown) {
            // A guarded pointer turns null when its window is deleted, so a destroyed window and a
            // hidden one both count as closed. If the noted windows are all still visible, nothing
            // is reloaded.
            bool closed = false;
            for (const QPointer<QWidget>& w : std::as_const(m_fronts))
                if (!w || !w->isVisible()) closed = true;
            // Emptied before the reload, so an activation that arrives meanwhile does not reload
            // again for the same window.
            m_fronts.clear();
            if (closed) m_reload();
        }
        // The hook only watches: false lets the screen handle the event as usual.
        return false;
    }

private:
    // A window of the program other than this screen and its message boxes came to the front.
    void noteFront(QWindow* window)
    {
        // The window is null when the focus has left the program, and that is not noted.
        if (!window || !m_shown || !m_screen->isVisible()) return;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->windowHandle() != window || w == m_screen->window()) continue;
            const Qt::WindowType type = w->windowType();
            // Popups have another window type, so an opened drop-down list does not count as a
            // window that took the front.
            if ((type == Qt::Window || type == Qt::Dialog) && !qobject_cast<QMessageBox*>(w)) m_fronts << QPointer<QWidget>(w);
            return;
        }
    }

    QWidget* m_screen;
    std::function<void()> m_reload;
    // The windows noted since the screen was last activated. The pointers are guarded because a
    // window may be deleted while it is listed.
    QList<QPointer<QWidget>> m_fronts;
    bool m_shown = false;
};

} // namespace

// The panels and buttons must exist before connectSignals hangs its handlers on them. Voiding,
// collecting and re-opening start disabled because no sheet is chosen yet.
frm票据查询::frm票据查询(QWidget* parent) : QDialog(parent)
{
    setObjectName(S("frm票据查询"));
    setWindowTitle(S("票据查询"));
    resize(1000, 680);
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    outer->addLayout(top, 1);

    m_bookColumn = new ReceiptBookColumn(this);
    top->addWidget(m_bookColumn, 0);
    m_detail = new ReceiptDetailPanel(this);
    top->addWidget(m_detail, 1);
    buildCommandStrip(outer);
    m_methodPanel = new ReceiptMethodPanel(this);
    m_preIssuedPanel = new PreIssuedPanel(this);

    // Load.
    m_void->setEnabled(false);
    m_collect->setEnabled(false);
    m_reopen->setEnabled(false);
    const Session& s = Session::current();
    // The result is not checked, so the screen still opens when the choices could not be read.
    runGuarded([&] { m_detail->loadChoices(s.CurrentDeptNo, s.CurrentUserName); });

    connectSignals();
    centreWhenFirstShown(this);
    // Has to be installed before the dialog is first shown, since that Show event triggers the
    // first load of the books.
    installEventFilter(new BookReloadHook(this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_bookColumn->LoadReceiptBooks();
        QApplication::restoreOverrideCursor();
    }));
}

void frm票据查询::buildCommandStrip(QVBoxLayout* outer)
{
    auto* buttons = new QHBoxLayout;
    // Enter presses none of them: it runs the search from the number box alone.
    m_collect = noDefaultButton(this, S("预开发票收款确认"), S("Command2"));
    m_reopen = noDefaultButton(this, S("票据重开"), S("Command3"));
    m_void = noDefaultButton(this, S("票据作废"), S("Command1"));
    m_methodButton = noDefaultButton(this, S("更改收款方式"), S("Command6"));
    preIssuedButton = noDefaultButton(this, S("预开票据查询"), S("Command9"));
    closeButton = noDefaultButton(this, S("退出"), S("Command4"));
    for (QPushButton* b : {preIssuedButton, m_collect, m_reopen, m_void, m_methodButton}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    outer->addLayout(buttons);
    m_statusBar = newStatusBar(this);
    addStatusPanels(m_statusBar, operatorPanelTexts(Session::current()), 5);
    outer->addWidget(m_statusBar);
}

void frm票据查询::connectSignals()
{
    m_bookColumn->onShownReceiptGone = [this] { m_detail->clearLines(); };
    // Sets the two commands for the book as a whole. Choosing a sheet sets them again from that
    // receipt's lines and paper flag.
    m_bookColumn->onBookChosen = [this](bool taxControl) {
        m_void->setVisible(!taxControl);
        m_reopen->setVisible(!taxControl);
    };
    // A negative row means that no sheet is chosen, so there is nothing to load.
    connect(m_bookColumn, &ReceiptBookColumn::sheetRowChanged, this, [this](int row) {
        if (row >= 0) sheetChosen();
    });
    connect(m_collect, &QPushButton::clicked, this, [this] { collectClicked(); });
    connect(m_reopen, &QPushButton::clicked, this, [this] { reopenClicked(); });
    connect(m_void, &QPushButton::clicked, this, [this] { voidClicked(); });
    connect(m_methodButton, &QPushButton::clicked, this, [this] { methodPanelClicked(); });
    connect(m_methodPanel, &ReceiptMethodPanel::changeRequested, this, [this] { changeMethodClicked(); });
    connect(preIssuedButton, &QPushButton::clicked, this, [this] { preIssuedClicked(); });
    // The number from the pre-issued list is only looked up in the book column; the collection
    // itself waits for the collect button.
    m_preIssuedPanel->onCollect = [this](const QString& number) {
        m_bookColumn->find(number);
    };
    connect(closeButton, &QPushButton::clicked, this, [this] { close(); });
}

// Returns without a dialog when the access check refuses the screen. The limit to used receipts is
// set before exec(), because the first show already loads the books.
void frm票据查询::openFromFrontDesk(QWidget* parent)
{
    if (!screenaccess::mayOpen(QStringLiteral("frm票据查询"))) return;
    frm票据查询 w(parent);
    w.m_bookColumn->setOnlyUsed(true);
    w.setModal(true);
    w.exec();
}

void frm票据查询::sheetChosen()
{
    const QListWidgetItem* item = m_bookColumn->chosenSheet();
    if (!item) return;
    // Cleared before the query, so that a failed load does not leave the former receipt's detail
    // beside the newly chosen number.
    m_detail->clearDetail();
    const QString number = m_bookColumn->chosenNumber();
    ReceiptDetail d;
    if (!runGuarded([&] { d = loadDetail(Db::shared(), m_bookColumn->chosenBook(), number); },
                    [](const DbError& e) { Messages::info(e.text(), Messages::programName()); }))
        return;
    // Whether voiding and re-opening are shown depends on the receipt's content, whether they are
    // enabled on the state word. Either can be used only when both allow it.
    const Visibility v = visibilityFor(!d.lines.isEmpty(), d.noPaper);
    m_detail->showReceipt(d);
    m_void->setVisible(v.voidShown);
    m_reopen->setVisible(v.reopenShown);
    m_methodPanel->showReceipt(number);
    applyAvailability(ReceiptBookColumn::sheetWord(item));
}

// Works from the state word alone. It runs after a sheet is chosen and again after voiding, when
// the same sheet carries a new word.
void frm票据查询::applyAvailability(const QString& state)
{
    const Availability a = availabilityFor(state);
    m_void->setEnabled(a.voidEnabled);
    m_collect->setEnabled(a.collectEnabled);
    m_reopen->setEnabled(a.reopenEnabled);
    m_methodButton->setVisible(a.methodVisible);
    m_methodButton->setEnabled(a.methodEnabled);
}

void frm票据查询::collectClicked()
{
    QListWidgetItem* item = m_bookColumn->chosenSheet();
    if (!item) return;
    // The inputs are gathered before the question, so the date the cashier confirms is the date
    // that is stored.
    CollectInput in;
    in.book = m_bookColumn->chosenBook();
    in.number = m_bookColumn->chosenNumber();
    in.date = m_detail->chosenDate();
    in.collector = m_detail->chosenCollector();
    in.method = m_detail->chosenMethod();
    in.deptNo = Session::current().CurrentDeptNo;
    if (!Messages::askYesNo(S("确认预开票据收款？\n收款日期为：") + (in.date.isValid() ? in.date.toString(Qt::ISODate) : QString()),
                            Messages::appTitle(), MsgIcon::Information))
        return;
    if (in.collector.trimmed().isEmpty()) {
        Messages::info(S("请确定收款人"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    // Failure comes in two forms: a database error makes runGuarded return false, and a refusal
    // comes back as text. An empty text means that the receipt was collected.
    QString refusal;
    if (!runGuarded([&] { refusal = collectPreIssued(Db::shared(), in); })) return;
    if (!refusal.isEmpty()) {
        Messages::info(refusal);
        return;
    }
    // Only this sheet's line is rewritten, without reloading the book. The chosen row does not
    // change, so sheetChosen does not run and the button has to be disabled by hand.
    ReceiptBookColumn::showSheet(item, in.number, S("已使用"));
    m_collect->setEnabled(false);
}

void frm票据查询::reopenClicked()
{
    QListWidgetItem* item = m_bookColumn->chosenSheet();
    if (!item) return;
    const QString title = Messages::programName();
    // Tests for the word anywhere in the state text, so a longer state that includes it is refused
    // too, before any question is asked.
    if (ReceiptBookColumn::sheetWord(item).contains(S("已核销"))) {
        Messages::info(S("票据已核销，不能重开！"), title);
        return;
    }
    if (!Messages::askYesNo(S("确定要重开票据吗？"), title, MsgIcon::Warning)) return;
    QString refusal;
    if (!runGuarded([&] { refusal = reopen(Db::shared(), m_bookColumn->chosenBook(), m_bookColumn->chosenNumber(), Session::current().CurrentDeptNo); }))
        return;
    if (!refusal.isEmpty()) {
        Messages::info(refusal, title);
        return;
    }
    m_detail->clearDetail();
    m_detail->clearCollection();
    // The line leaves without a neighbour becoming the chosen receipt: no receipt is
    // chosen until the cashier clicks one.
    m_bookColumn->dropSheet(item);
    // With no receipt chosen, sheetChosen will not run to set these, so they are disabled here.
    for (QPushButton* b : {m_void, m_collect, m_reopen}) b->setEnabled(false);
}

void frm票据查询::voidClicked()
{
    QListWidgetItem* item = m_bookColumn->chosenSheet();
    if (!item) return;
    const QString title = Messages::programName();
    if (!Messages::askYesNo(S("确定要作废 ") + item->text() + S(" 这张票票吗？"), title, MsgIcon::Warning)) return;
    VoidInput in;
    in.book = m_bookColumn->chosenBook();
    in.number = m_bookColumn->chosenNumber();
    in.date = m_detail->chosenDate();
    in.reason = m_detail->voidReasonText();
    in.userName = Session::current().CurrentUserName;
    in.deptNo = Session::current().CurrentDeptNo;
    QString refusal;
    if (!runGuarded([&] { refusal = voidReceipt(Db::shared(), in); })) return;
    if (!refusal.isEmpty()) {
        Messages::info(refusal, title);
        return;
    }
    ReceiptBookColumn::showSheet(item, in.number, S("已作废"));
    // The word is read back from the line just rewritten, so the buttons follow the same rule as
    // when a voided sheet is chosen.
    applyAvailability(ReceiptBookColumn::sheetWord(item));
}

void frm票据查询::methodPanelClicked()
{
    m_methodPanel->openWithMethods();
}

void frm票据查询::changeMethodClicked()
{
    // Closing leaves the panel object alive, so its chosen method can still be read below.
    m_methodPanel->close();
    // The receipt chosen in the list, not what the panel last showed.
    const QString number = m_bookColumn->chosenNumber();
    const QString method = m_methodPanel->chosenMethod();
    QString refusal;
    if (!runGuarded([&] { refusal = changeMethod(Db::shared(), m_bookColumn->chosenBook(), number, method, Session::current().CurrentDeptNo); }))
        return;
    if (!refusal.isEmpty()) {
        Messages::info(refusal);
        return;
    }
    // Puts the new method into the detail without loading the receipt again.
    m_detail->showMethod(method);
    Messages::info(S("收款方式修改成功！"), Messages::appTitle(), MsgIcon::None);
}

void frm票据查询::preIssuedClicked()
{
    const int barTop = m_statusBar->geometry().top();
    // Fills the window down to just above the status bar, but is at least 200 high: a bar at 640
    // gives 638, a bar at 150 gives 200.
    m_preIssuedPanel->listAndOpen(QSize(width() - 4, qMax(200, barTop - 2)));
}
