#pragma once
// The signed-in user's record and the other state that lives for the whole run.
#include <QList>
#include <QString>
#include <QStringList>

struct Session {
    QString CurrentUserNo;        // 工号; "超级用户" for the super user
    QString CurrentUserName;      // 姓名
    QString CurrentDeptNo;        // 职能部门编号
    QString CurrentDeptName;      // 职能部门名称
    QString CurrentPostCode;      // 岗位代号
    QString CurrentPostName;      // 岗位名称
    QString CurrentDeptClassCode; // 部门类别代号
    QString CurrentDeptClassName; // 部门类别名称
    QString CurrentPostClassNo;   // 岗位类别编号
    QString CurrentPostClassName; // 岗位类别名称

    // Set only by the super-user check of the login (its own setting and hash),
    // never by a staff number, a post or the launcher's command line.
    bool SuperUser = false;

    static constexpr int kFieldCount = 10;
    static QString superUserNo() { return QStringLiteral("超级用户"); }

    bool isSuperUser() const { return SuperUser; }
    // The super user's record: "超级用户" as the user number, every other field empty.
    void becomeSuperUser()
    {
        clear();
        CurrentUserNo = superUserNo();
        SuperUser = true;
    }
    // The ten fields in their fixed order (launcher command line, post records).
    QStringList fields() const;
    void setFields(const QStringList& f); // missing fields become empty; a staff session (not the super user)
    void clear() { *this = Session(); }
    bool operator==(const Session&) const = default;

    // The one record of the run.
    static Session& current();
};

struct FeeItem {
    QString XM; // name
    QString DH; // code
    int ID = 0;
};

// What the main window loads for the whole run.
struct AppContext {
    QString LaunchCommandLine; // the launcher's command line, empty for an interactive start
    bool HasSpecialReview = false;
    QList<FeeItem> FeeItems;  // never empty: one blank element when the table is empty
    QStringList MeasureUnits; // each exactly 30 characters, blank padded
    QString CompanyName;
    QString CompanyNameEn;
    QString DbEdition;
    QString ClosingDate; // date up to which the books are closed; empty: none

    static AppContext& current();
};
