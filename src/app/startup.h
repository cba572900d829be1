#pragma once
// The program's start: launcher start or login window, then the main window.
class QApplication;

class QMainWindow;

// Runs the program; returns its exit code.
int runProgram(QApplication& app);
// Shows the main window maximised; where no window manager maximises it, it still
// takes the screen's free area instead of its own first size.
void showMainWindow(QMainWindow& w);
