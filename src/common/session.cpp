/*
 * Converts the session record to and from a list of ten strings, and holds the run's session and
 * application context as statics built on first use.
 */
#include "common/session.h"

QStringList Session::fields() const
{
    return {CurrentUserNo,   CurrentUserName,      CurrentDeptNo,        CurrentDeptName,    CurrentPostCode,
            CurrentPostName, CurrentDeptClassCode, CurrentDeptClassName, CurrentPostClassNo, CurrentPostClassName};
}

void Session::setFields(const QStringList& f)
{
    // The order must match fields(), or saved values land in the wrong members. A list of three
    // fills the first three and empties the rest.
    QString* dst[kFieldCount] = {&CurrentUserNo,      &CurrentUserName,     &CurrentDeptNo,        &CurrentDeptName,
                                 &CurrentPostCode,    &CurrentPostName,     &CurrentDeptClassCode, &CurrentDeptClassName,
                                 &CurrentPostClassNo, &CurrentPostClassName};
    for (int i = 0; i < kFieldCount; ++i) *dst[i] = i < f.size() ? f.at(i) : QString();
    SuperUser = false; // the fields of a staff member's post
}

Session& Session::current()
{
    static Session s;
    return s;
}

AppContext& AppContext::current()
{
    static AppContext c;
    return c;
}
