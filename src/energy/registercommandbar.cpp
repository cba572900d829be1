/*
 * Builds seven buttons on the screen and keeps two separate kinds of state for them: the adding
 * and moving flags, which change together with their captions, and the enabled states. Setting a
 * flag enables or disables nothing, so the screen sets both when an add or a move begins or ends.
 * The exit button is never disabled here.
 */
#include "energy/registercommandbar.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "common/controls.h"
#include "common/text.h"

namespace energy {

RegisterCommandBar::RegisterCommandBar(QWidget* screen, QHBoxLayout* row) : QObject(screen)
{
    m_addButton = namedButton(screen, S("添加"), S("Command1"));
    m_saveButton = namedButton(screen, S("保存"), S("Command2"));
    m_deleteButton = namedButton(screen, S("删除"), S("Command4"));
    m_moveButton = namedButton(screen, S("调整上级表具"), S("Command10"));
    m_stopButton = namedButton(screen, S("停用处理"), S("Command7"));
    m_restartButton = namedButton(screen, S("重新启用"), S("Command8"));
    m_exitButton = namedButton(screen, S("退出"), S("Command5"));
    // The stretch takes the spare width and so pushes the buttons to the right end.
    row->addStretch(1);
    for (QPushButton* b : {m_addButton, m_saveButton, m_deleteButton, m_moveButton, m_stopButton, m_restartButton, m_exitButton}) row->addWidget(b);
}

void RegisterCommandBar::setAdding(bool on)
{
    m_adding = on;
    m_addButton->setText(on ? S("取消添加") : S("添加"));
}

void RegisterCommandBar::setMoving(bool on)
{
    m_moving = on;
    m_moveButton->setText(on ? S("取消调整") : S("调整上级表具"));
}

// Covers save and delete too, so it overwrites what enableSaveAndDelete set. Where both are used
// this one goes first: false here, then (true, false) there, leaves save as the only one of the
// five enabled.
void RegisterCommandBar::enableShownCommands(bool on)
{
    for (QPushButton* b : {m_saveButton, m_deleteButton, m_stopButton, m_restartButton, m_moveButton}) b->setEnabled(on);
}

void RegisterCommandBar::enableAdd(bool on)
{
    m_addButton->setEnabled(on);
}

void RegisterCommandBar::enableSaveAndDelete(bool save, bool remove)
{
    m_saveButton->setEnabled(save);
    m_deleteButton->setEnabled(remove);
}

void RegisterCommandBar::setRequests(const Requests& r)
{
    connectRequest(m_addButton, this, r.add);
    connectRequest(m_saveButton, this, r.save);
    connectRequest(m_deleteButton, this, r.remove);
    connectRequest(m_moveButton, this, r.move);
    connectRequest(m_stopButton, this, r.stop);
    connectRequest(m_restartButton, this, r.restart);
    connectRequest(m_exitButton, this, r.exit);
}

} // namespace energy
