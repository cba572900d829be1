/*
 * Keeps a three-state box in step with one office's lock row. Showing an office reads its state
 * and row id; a click writes the new state and then redraws the box from m_state, which changes
 * only once the write has returned. The code and entering callbacks must be set before the box is
 * enabled, since a click calls them.
 */
#include "reference/officelock.h"

#include <QCheckBox>
#include <QGridLayout>

#include "common/db.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "reference/offices.h"

namespace offices = reference::offices;

OfficeLock::OfficeLock(QWidget* screen) : QObject(screen)
{
    setObjectName(QStringLiteral("officeLock"));
    m_box = new QCheckBox(QStringLiteral("产业信息锁定"), screen);
    m_box->setObjectName(QStringLiteral("Check1"));
    m_box->setTristate(true);
    m_box->setEnabled(false);
    connect(m_box, &QCheckBox::clicked, this, [this] { clicked(); });
}

int OfficeLock::锁定设置(const QString& officeCode, qint64& lockRowId)
{
    const offices::Lock l = offices::readLock(Db::shared(), officeCode);
    lockRowId = l.rowId;
    return l.state;
}

void OfficeLock::show(const QString& officeCode)
{
    m_state = 锁定设置(officeCode, m_rowId);
    showState();
}

void OfficeLock::showNone()
{
    // m_rowId keeps its old value here; while an office is being entered, clicked() finds the row
    // by code instead.
    m_state = 2;
    showState();
}

void OfficeLock::showState()
{
    const QSignalBlocker block(m_box);
    m_box->setCheckState(m_state == 1 ? Qt::Checked : m_state == 0 ? Qt::Unchecked : Qt::PartiallyChecked);
}

void OfficeLock::clicked()
{
    // A ticked box is cleared; a clear or greyed one is ticked.
    const bool lock = m_state != 1;
    const QString officeCode = code().trimmed();
    runGuarded([&] {
        if (entering()) {
            // The lock belongs to the office being entered, named by the code box.
            if (officeCode.isEmpty()) {
                showState();
                Messages::show(QStringLiteral("请先输入项目代号!"), Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
                return;
            }
            // readLock gives row id 0 for a code without a lock row, and saveLock then inserts
            // one.
            offices::saveLock(Db::shared(), offices::readLock(Db::shared(), officeCode).rowId, officeCode, lock, Session::current());
        } else {
            m_rowId = offices::saveLock(Db::shared(), m_rowId, officeCode, lock, Session::current()).rowId;
        }
        m_state = lock ? 1 : 0;
    });
    // Qt has already moved the box by itself, from clear to greyed for instance, so it is set
    // again from m_state.
    showState();
}

void OfficeLock::placeIn(QGridLayout* form, int row, int column)
{
    form->addWidget(m_box, row, column);
}

void OfficeLock::setEnabled(bool on)
{
    m_box->setEnabled(on);
}
