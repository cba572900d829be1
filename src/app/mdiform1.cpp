#include "app/mdiform1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QVBoxLayout>

#include "app/frmlogin.h"
#include "app/programmark.h"
#include "app/menurights.h"
#include "app/modules.h"
#include "common/db.h"
#include "common/messages.h"
#include "common/ownerfiles.h"
#include "common/screenaccess.h"
#include "common/session.h"
#include "common/settings.h"

namespace rights = app::rights;

// The banner along the top: the design picture at its natural size, its slice
// at 8850..9150 twips repeated across the middle and its right part stretched
// into the last 4000 twips, with the mall's name on it.
class BannerStrip : public QWidget {
public:
    explicit BannerStrip(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("Picture1"));
        setFixedHeight(54);
        m_design = makeDesign();
        m_label = new QLabel(QStringLiteral("Tesselby集团  商场管理系统"), this);
        m_label->setObjectName(QStringLiteral("Label1"));
        QFont f(QStringLiteral("微软雅黑"));
        f.setPointSizeF(10.5);
        m_label->setFont(f);
        m_label->setStyleSheet(QStringLiteral("color: rgb(192,0,0); background: transparent;"));
        m_label->move(12480 / 15, 195 / 15);
        m_label->adjustSize();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const int w = width();
        const int h = height();
        p.drawImage(0, 0, m_design);
        const int sliceX = 8850 / 15, slice = 300 / 15, end = 4000 / 15;
        for (int i = 1; i <= 10000; ++i) {
            const int x = sliceX + slice * i;
            if (x >= w - end) break;
            p.drawImage(QRect(x, 0, slice, h), m_design, QRect(sliceX, 0, slice, m_design.height()));
        }
        // The end piece: the picture from the slice on, taken as wide as the whole picture
        // and stretched over the last zone; its own part fills the zone's first share.
        p.drawImage(QRect(w - end, 0, end, h), m_design, QRect(sliceX, 0, m_design.width(), m_design.height()));
    }

private:
    static QImage makeDesign()
    {
        QImage img(1028, 54, QImage::Format_RGB32);
        QPainter p(&img);
        QLinearGradient g(0, 0, 0, 54);
        g.setColorAt(0, QColor(250, 244, 232));
        g.setColorAt(1, QColor(226, 210, 182));
        p.fillRect(img.rect(), g);
        p.setPen(QColor(150, 40, 30));
        QFont f = p.font();
        f.setPointSize(16);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRect(16, 0, 560, 54), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Corvanta 商场管理"));
        p.setPen(QPen(QColor(192, 0, 0), 2));
        p.drawLine(0, 52, 1028, 52);
        return img;
    }

    QImage m_design;
    QLabel* m_label;
};

MDIForm1::MDIForm1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("Corvanta"));
    useProgramIcon();
    setWindowIcon(programIcon());
    auto* central = new QWidget(this);
    auto* lay = new QVBoxLayout(central);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_banner = new BannerStrip(central);
    m_mdi = new QMdiArea(central);
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    // A child window that closes hands the front to the one the user had before it
    // (the screen an export or a detail window was opened from), not to the oldest.
    m_mdi->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    lay->addWidget(m_banner);
    lay->addWidget(m_mdi, 1);
    setCentralWidget(central);
    buildMenu();
    applyEnabled(rights::allEnabled(menuEntries()));
    resize(1280, 800);
    WindowHost::set(this);
    // Every screen, however it is opened, needs the right of its menu entry.
    screenaccess::setRule([this](const QString& form) { return rights::openRefusal(form, m_enabled); });
}

MDIForm1::~MDIForm1()
{
    screenaccess::setRule({});
    if (WindowHost::instance() == this) WindowHost::set(nullptr);
}

void MDIForm1::buildMenu()
{
    QHash<QString, QMenu*> menus;
    for (const MenuEntry& e : menuEntries()) {
        if (e.kind == MenuEntry::TopLevel) {
            QMenu* m = menuBar()->addMenu(e.caption);
            m->setObjectName(e.name);
            m->menuAction()->setObjectName(e.name);
            menus.insert(e.name, m);
            m_actions.insert(e.name, m->menuAction());
            if (e.name == QLatin1String("关于")) {
                m_aboutMenu = m;
                connect(m, &QMenu::aboutToShow, this, &MDIForm1::fillWindowList);
            }
            continue;
        }
        QMenu* m = menus.value(e.parent);
        QAction* a = e.kind == MenuEntry::Separator ? m->addSeparator() : m->addAction(e.caption);
        a->setObjectName(e.name);
        a->setVisible(e.visible);
        m_actions.insert(e.name, a);
        if (e.kind == MenuEntry::Item) {
            const QString name = e.name;
            connect(a, &QAction::triggered, this, [this, name] { runMenuEntry(name); });
        }
    }
}

void MDIForm1::applyEnabled(const QHash<QString, bool>& on)
{
    for (auto it = on.constBegin(); it != on.constEnd(); ++it) {
        m_enabled.insert(it.key(), it.value());
        if (QAction* a = m_actions.value(it.key())) a->setEnabled(it.value());
    }
}

void MDIForm1::MDIForm_Load()
{
    if (!Session::current().isSuperUser()) 权限设置(Messages::programName());
    HasSpecialReviewRight();
    AppContext& ctx = AppContext::current();
    try {
        ctx.MeasureUnits = rights::loadMeasureUnits(Db::shared());
        ctx.FeeItems = rights::loadFeeItems(Db::shared());
    } catch (const DbError& e) {
        Messages::error(e.text());
    }
}

void MDIForm1::权限设置(const QString& programName)
{
    // Everything but the exempt entries is disabled before the grants are read,
    // so that a failure leaves the menu closed rather than open.
    applyEnabled(rights::enabledEntries(menuEntries(), {}));
    try {
        const auto grants = rights::loadGrants(Db::shared(), Session::current().CurrentPostCode, programName);
        applyEnabled(rights::enabledEntries(menuEntries(), grants));
    } catch (const DbError& e) {
        Messages::info(e.plainLead() + QStringLiteral("错误号：%1\n错误描述：%2").arg(e.nativeCode(), e.description()), QStringLiteral("提示"),
                       MsgIcon::Information);
    }
}

void MDIForm1::HasSpecialReviewRight()
{
    const Session& s = Session::current();
    try {
        AppContext::current().HasSpecialReview = rights::hasSpecialReviewRight(Db::shared(), s.CurrentDeptNo, s.CurrentPostCode);
    } catch (const DbError& e) {
        AppContext::current().HasSpecialReview = false;
        Messages::error(e.text());
    }
}

QMdiSubWindow* MDIForm1::openChild(const QString& formName) const
{
    return m_open.value(formName).data();
}

void MDIForm1::showChild(QWidget* screen)
{
    QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
    if (!sub) {
        sub = m_mdi->addSubWindow(screen);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowIcon(programIcon());
    }
    sub->show();
    m_mdi->setActiveSubWindow(sub);
    sub->raise();
}

QSize MDIForm1::innerSize()
{
    return m_mdi->viewport()->size();
}

void MDIForm1::runMenuEntry(const QString& controlName)
{
    const MenuEntry* e = findMenuEntry(controlName);
    if (!e) return;
    switch (e->style) {
    case OpenStyle::Exit: 退出_Click(); return;
    case OpenStyle::Logout: 注销_Click(); return;
    case OpenStyle::WebPage: {
        // Without an address, or without a browser to open it, the user is told so.
        const QString url = AppSettings::contactUrl();
        if (url.trimmed().isEmpty())
            Messages::tell(QStringLiteral("没有设置联系网址，请在设置文件中设置 Installation/ContactUrl"));
        else if (!QProcess::startDetached(AppSettings::browserProgram(), {url}))
            Messages::tell(QStringLiteral("无法打开浏览器：") + AppSettings::browserProgram());
        return;
    }
    case OpenStyle::None: return;
    case OpenStyle::ChildHourglassPending: QApplication::processEvents(); [[fallthrough]];
    case OpenStyle::ChildHourglass:
        QApplication::setOverrideCursor(Qt::WaitCursor);
        openForm(*e);
        QApplication::restoreOverrideCursor();
        return;
    default: openForm(*e); return;
    }
}

void MDIForm1::openForm(const MenuEntry& e)
{
    if (e.style == OpenStyle::Modal) {
        // Each opening loads the dialog afresh; the action waits until it closes.
        std::unique_ptr<QWidget> w(allScreens().create(e.form));
        if (!w) return;
        QDialog* d = qobject_cast<QDialog*>(w.get());
        std::unique_ptr<QDialog> wrapper;
        if (d) {
            d->setParent(this, d->windowFlags() | Qt::Dialog);
        } else {
            wrapper = std::make_unique<QDialog>(this);
            wrapper->setWindowTitle(w->windowTitle());
            auto* l = new QVBoxLayout(wrapper.get());
            l->setContentsMargins(0, 0, 0, 0);
            l->addWidget(w.release());
            d = wrapper.get();
        }
        d->exec();
        return;
    }
    QMdiSubWindow* sub = m_open.value(e.form);
    if (!sub) {
        QWidget* w = allScreens().create(e.form);
        if (!w) return;
        const bool sized = w->testAttribute(Qt::WA_Resized);
        const QSize wanted = w->size();
        sub = m_mdi->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // A screen that gave itself a size opens at that size inside its frame,
        // not at the size its layout would settle for, and never larger than the
        // main window's inner area (a small screen shows it whole).
        if (sized) sub->resize((wanted + (sub->sizeHint() - w->sizeHint())).boundedTo(m_mdi->viewport()->size()));
        m_open.insert(e.form, sub);
    }
    sub->show();
    if (e.style != OpenStyle::ChildNotRaised) {
        m_mdi->setActiveSubWindow(sub);
        sub->raise();
    }
}

void MDIForm1::fillWindowList()
{
    for (QAction* a : m_windowListActions) {
        m_aboutMenu->removeAction(a);
        a->deleteLater();
    }
    m_windowListActions.clear();
    const auto subs = m_mdi->subWindowList();
    if (subs.isEmpty()) return;
    m_windowListActions << m_aboutMenu->addSeparator();
    for (QMdiSubWindow* s : subs) {
        QAction* a = m_aboutMenu->addAction(s->windowTitle());
        a->setCheckable(true);
        a->setChecked(s == m_mdi->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, s] { m_mdi->setActiveSubWindow(s); });
        m_windowListActions << a;
    }
}

void MDIForm1::注销_Click()
{
    m_mdi->closeAllSubWindows();
    // Windows closed with deferred deletion are gone before the next step.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    if (!AppContext::current().LaunchCommandLine.isEmpty()) {
        // Hand control back to the launcher: one line "注销" in the system's code page,
        // the user's alone, a link planted under the name replaced rather than followed.
        QStringEncoder enc("GB18030");
        writeOwnerFile(AppSettings::dataFile(QStringLiteral("Command.Dll")), enc.encode(QStringLiteral("注销\r\n")));
        return;
    }

    if (switchUserPrompt) {
        switchUserPrompt();
    } else {
        frmLogin dlg(this);
        dlg.openToSwitchUser();
        if (dlg.exec() == frmLogin::EndProgram) {
            QCoreApplication::exit(0);
            return;
        }
    }
    if (Session::current().isSuperUser())
        applyEnabled(rights::allEnabled(menuEntries()));
    else
        权限设置(Messages::programName());
    HasSpecialReviewRight();
}

void MDIForm1::退出_Click()
{
    QCoreApplication::exit(0);
}

void MDIForm1::closeEvent(QCloseEvent* e)
{
    m_mdi->closeAllSubWindows();
    e->accept();
    QCoreApplication::exit(0);
}

void MDIForm1::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    redrawBackground();
}

void MDIForm1::redrawBackground()
{
    // "MDI.BMP" in the program folder, stretched under the banner; plain without it.
    QImage img(AppSettings::dataFile(QStringLiteral("MDI.BMP")));
    if (img.isNull()) {
        m_mdi->setBackground(QBrush(QColor(171, 171, 171)));
        return;
    }
    const QSize s = m_mdi->size();
    if (s.isEmpty()) return;
    m_mdi->setBackground(QBrush(QPixmap::fromImage(img.scaled(s, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))));
}
