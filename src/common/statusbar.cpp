/*
 * Builds status bars from Qt labels and keeps a clock label current. makeOperatorStatusBar takes a
 * bare bar from newStatusBar, adds a label filled from Session::current() and passes a second to
 * runStatusClock. The session is read once, so a later change of user does not reach an existing
 * bar.
 */
#include "common/statusbar.h"

#include <QDateTime>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#include "common/session.h"

QStatusBar* newStatusBar(QWidget* parent)
{
    auto* bar = new QStatusBar(parent);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    return bar;
}

QList<QLabel*> addStatusPanels(QStatusBar* bar, const QStringList& texts, int stretchAt)
{
    QList<QLabel*> panels;
    for (int i = 0; i < texts.size(); ++i) {
        auto* p = new QLabel(texts.at(i), bar);
        p->setFrameShape(QFrame::StyledPanel);
        p->setMinimumWidth(50);
        // The default stretchAt of -1 matches no index, so every panel gets stretch 0.
        bar->addWidget(p, i == stretchAt ? 1 : 0);
        panels << p;
    }
    return panels;
}

QStringList operatorPanelTexts(const Session& s)
{
    return {QStringLiteral("操作员"), s.CurrentUserName,      QStringLiteral("部门"),
            s.CurrentDeptName,        QStringLiteral("岗位"), s.CurrentPostName};
}

QStatusBar* makeOperatorStatusBar(QWidget* parent)
{
    QStatusBar* bar = newStatusBar(parent);
    const Session& s = Session::current();
    // The three-string arg() substitutes in one pass, so a "%2" inside a name stays literal.
    auto* who =
        new QLabel(QStringLiteral("操作员：%1    部门：%2    岗位：%3").arg(s.CurrentUserName, s.CurrentDeptName, s.CurrentPostName), bar);
    bar->addWidget(who, 1);
    auto* clock = new QLabel(bar);
    bar->addPermanentWidget(clock);
    runStatusClock(clock, QStringLiteral("yyyy-MM-dd  HH:mm"), 30000);
    return bar;
}

void runStatusClock(QLabel* panel, const QString& format, int intervalMs)
{
    auto tick = [panel, format] { panel->setText(QDateTime::currentDateTime().toString(format)); };
    // Without this call the panel would stay unfilled for a whole interval.
    tick();
    auto* timer = new QTimer(panel); // goes with the panel
    QObject::connect(timer, &QTimer::timeout, panel, tick);
    timer->start(intervalMs);
}
