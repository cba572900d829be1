#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QtTest>

#include "common/windowhost.h"

namespace {

// A main window with an MDI area, as the program's own.
class Host : public WindowHost {
public:
    QMainWindow main;
    QMdiArea* mdi = new QMdiArea;
    Host()
    {
        main.setCentralWidget(mdi);
        main.setGeometry(100, 80, 1000, 700);
        main.show();
        WindowHost::set(this);
    }
    ~Host() override { WindowHost::set(nullptr); }
    void showChild(QWidget* screen) override
    {
        QMdiSubWindow* sub = mdi->addSubWindow(screen);
        sub->show();
        mdi->setActiveSubWindow(sub);
    }
    QWidget* mainWindow() override { return &main; }
    QSize innerSize() override { return mdi->viewport()->size(); }
};

} // namespace

class TestWindowHost : public QObject {
    Q_OBJECT
private slots:
    void childCentredInTheInnerArea()
    {
        Host h;
        QVERIFY(QTest::qWaitForWindowExposed(&h.main));
        auto* screen = new QWidget;
        screen->resize(400, 300);
        centreWhenFirstShown(screen);
        showChildWindow(screen);
        auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
        QVERIFY(sub);
        const QSize inner = h.innerSize();
        QCOMPARE(sub->pos(), QPoint((inner.width() - sub->width()) / 2, (inner.height() - sub->height()) / 2));
    }

    // A modal editor is a window of its own: it goes to the middle of the main
    // window on the desktop, not to the inner area's coordinates on the desktop.
    void dialogCentredOnTheMainWindow()
    {
        Host h;
        QVERIFY(QTest::qWaitForWindowExposed(&h.main));
        QDialog d(&h.main);
        d.resize(300, 200);
        CenterChildForm(&d);
        const QRect main = h.main.frameGeometry();
        QCOMPARE(d.frameGeometry().center().x(), main.center().x());
        QVERIFY(qAbs(d.frameGeometry().center().y() - main.center().y()) <= 1);
    }

    // A modal editor larger than the desktop (1060 wide on a small screen) is made
    // to fit and stays wholly on it.
    void editorFitsTheDesktop()
    {
        Host h;
        QDialog d(&h.main);
        d.resize(1060, 720);
        fitAndCentreWindow(&d);
        const QRect desk = h.main.screen()->availableGeometry();
        QVERIFY(d.width() <= desk.width());
        QVERIFY(d.height() <= desk.height());
        QVERIFY(desk.contains(QRect(d.pos(), d.size())));
        // One that fits keeps its size.
        QDialog small(&h.main);
        small.resize(300, 200);
        fitAndCentreWindow(&small);
        QCOMPARE(small.size(), QSize(300, 200));
    }

    void childMaximisedAtEveryActivation()
    {
        Host h;
        auto* screen = new QWidget;
        maximiseOnActivation(screen);
        int activations = 0;
        whenActivated(screen, [&activations] { ++activations; });
        showChildWindow(screen);
        auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
        QVERIFY(sub->isMaximized());
        sub->showNormal();
        auto* other = new QWidget;
        showChildWindow(other);
        other->parentWidget()->showNormal();
        const int before = activations;
        h.mdi->setActiveSubWindow(sub);
        QVERIFY(sub->isMaximized());
        QCOMPARE(activations, before + 1);
    }

    // Shown on its own (as in tests), a screen keeps its size but still hears of
    // its activations.
    void windowOfItsOwnKeepsItsSize()
    {
        QWidget screen;
        maximiseOnActivation(&screen);
        int activations = 0;
        whenActivated(&screen, [&activations] { ++activations; });
        screen.resize(300, 200);
        screen.show();
        QCOMPARE(activations, 1);
        QVERIFY(!screen.isMaximized());
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&screen, &activate);
        QCOMPARE(activations, 2);
    }
};

QTEST_MAIN(TestWindowHost)
#include "tst_windowhost.moc"
