#pragma once
// The status bar at the foot of a screen: framed text panels, the first ones
// usually naming the signed-in operator, department and post, often a clock last.
#include <QList>
#include <QStringList>

class QLabel;
class QStatusBar;
class QWidget;
struct Session;

// A status bar named "StatusBar1", without a size grip.
QStatusBar* newStatusBar(QWidget* parent);
// Adds a framed panel per text, in order; the panel at `stretchAt` takes the
// spare width. Returns the panels.
QList<QLabel*> addStatusPanels(QStatusBar* bar, const QStringList& texts, int stretchAt = -1);
// "操作员", the user's name, "部门", the department, "岗位", the post.
QStringList operatorPanelTexts(const Session& s);
// The usual foot of a screen: one panel "操作员：… 部门：… 岗位：…" of the signed-in
// user taking the width, and the date and time at the right.
QStatusBar* makeOperatorStatusBar(QWidget* parent);
// Shows the time in `panel` (a QDateTime format) now and every `intervalMs` after.
void runStatusClock(QLabel* panel, const QString& format, int intervalMs = 1000);
