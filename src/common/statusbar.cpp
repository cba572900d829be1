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
        bar->addWidget(p, i == stretchAt ? 1 : 0);
        panels << p;
    }
    return panels;
}

QStringList operatorPanelTexts(const Session& s)
{
    return {QStringLiteral("操作员"), s.CurrentUserName, QStringLiteral("部门"), s.CurrentDeptName,
            QStringLiteral("岗位"), s.CurrentPostName};
}

void runStatusClock(QLabel* panel, const QString& format, int intervalMs)
{
    auto tick = [panel, format] { panel->setText(QDateTime::currentDateTime().toString(format)); };
    tick();
    auto* timer = new QTimer(panel); // goes with the panel
    QObject::connect(timer, &QTimer::timeout, panel, tick);
    timer->start(intervalMs);
}
