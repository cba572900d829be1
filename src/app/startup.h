#pragma once
// The program's start: launcher start or login window, then the main window.
class QApplication;

// Runs the program; returns its exit code.
int runProgram(QApplication& app);
