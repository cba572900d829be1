#pragma once
// The login window: staff number, password and the choice of one current post.
#include <QDialog>

#include "app/login.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmLogin : public QDialog {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);

    // "切换" when the log-out opens the window to switch user; only emptiness counts.
    QString tag;

    // Result code when the program must end (cancel, failed connection).
    static constexpr int EndProgram = 2;

    // The log-out's opening to switch user: the tag "切换" and the password box emptied.
    void openToSwitchUser();

    void okClicked(); // cmdOK
    void postChosen(); // List1_DblClick
    void cancelClicked(); // cmdCancel

    QList<app::login::PostRow> PostRows;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    QLineEdit* m_user = nullptr; // TxtUser: the staff number ("工号")
    QLineEdit* m_password = nullptr; // txtPassword: the password ("密码")
    QPushButton* m_ok = nullptr; // cmdOK: log in: "登录"
    QPushButton* m_cancel = nullptr; // cmdCancel: end the program: "退出"
    QLabel* m_version = nullptr; // Label1: the version, bottom right
    QLabel* m_postPrompt = nullptr; // Label2: the post prompt "请您选择要登录的岗位", shown with List1
    QListWidget* m_posts = nullptr; // List1: the user's posts when there are several (PostRows, row for row)
};
