#pragma once
// The main window as seen from the screens of every area: they show other screens
// as child windows, centre themselves, and close themselves through here.
#include <QSize>
#include <QString>
#include <functional>

class QWidget;

class WindowHost {
public:
    virtual ~WindowHost() = default;
    // Shows a screen as a child window of the main window (or as a top-level
    // window when no main window exists, as in tests) and brings it to the front.
    virtual void showChild(QWidget* screen) = 0;
    // The main window, nullptr when none is open.
    virtual QWidget* mainWindow() = 0;
    // The size of the main window's inner area that holds the child windows.
    virtual QSize innerSize() = 0;

    static WindowHost* instance();
    static void set(WindowHost* host);
};

// Shows a screen as a child window (see WindowHost::showChild).
void showChildWindow(QWidget* screen);
// Closes a screen, and the child-window frame around it when it has one.
void closeScreen(QWidget* screen);
// Places a screen in the middle of the main window's inner area; nothing is
// clamped, so a screen larger than the area gets a negative position. A screen
// that is a window of its own (a modal editor) goes to the middle of the main
// window on the desktop.
void CenterChildForm(QWidget* screen);
// Runs `fn` when the screen is first shown and every time it becomes the active
// window again (the active child window of the main window, or, shown on its
// own, the active window). Call once, in the screen's constructor.
void whenActivated(QWidget* screen, std::function<void()> fn);
// Maximises a child window when it is first shown and every time it becomes the
// active child window again; a screen shown as a window of its own (no main
// window, as in tests) keeps its size. Call once, in the screen's constructor.
void maximiseOnActivation(QWidget* screen);
// Makes a window of its own (a modal editor) no larger than the desktop the main
// window is on, centres it on the main window (CenterChildForm) and keeps it
// wholly on that desktop.
void fitAndCentreWindow(QWidget* window);
// Centres a screen (CenterChildForm) when it is first shown, once.
void centreWhenFirstShown(QWidget* screen);
