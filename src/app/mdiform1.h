#pragma once
// The main window: banner, background, the menu with its rights, and the child
// windows of every screen.
#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include "app/menu.h"
#include "common/windowhost.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class BannerStrip;

class MDIForm1 : public QMainWindow, public WindowHost {
    Q_OBJECT
public:
    explicit MDIForm1(QWidget* parent = nullptr);
    ~MDIForm1() override;

    // The opening steps: rights, special right, the two lists.
    void MDIForm_Load();
    // Sets the enabled flag of every menu entry for the signed-in post.
    void 权限设置(const QString& programName);
    void HasSpecialReviewRight();

    // Runs a menu entry's action, as a click on it does.
    void runMenuEntry(const QString& controlName);
    void 注销_Click();
    void 退出_Click();

    QAction* menuAction(const QString& controlName) const { return m_actions.value(controlName); }
    // The enabled flag the rights gave an entry (a hidden entry keeps its flag
    // although Qt reports hidden actions as disabled).
    bool isMenuEnabled(const QString& controlName) const { return m_enabled.value(controlName, false); }
    // The child window open for a form, nullptr when none is.
    QMdiSubWindow* openChild(const QString& formName) const;

    // The log-out's login step, replaceable in tests (returns after the login window closes).
    std::function<void()> switchUserPrompt;

    // WindowHost
    void showChild(QWidget* screen) override;
    QWidget* mainWindow() override { return this; }
    QSize innerSize() override;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildMenu();
    void applyEnabled(const QHash<QString, bool>& on);
    void fillWindowList();
    void openForm(const MenuEntry& e);
    void redrawBackground();

    QMdiArea* m_mdi = nullptr;
    BannerStrip* m_banner = nullptr;
    QHash<QString, QAction*> m_actions;
    QHash<QString, bool> m_enabled;
    QMenu* m_aboutMenu = nullptr;
    QList<QAction*> m_windowListActions;
    QHash<QString, QPointer<QMdiSubWindow>> m_open;
};
