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

    void cmdOK_Click();
    void List1_DblClick();
    void cmdCancel_Click();

    QLineEdit* TxtUser = nullptr;       // the staff number ("工号")
    QLineEdit* txtPassword = nullptr;   // the password ("密码")
    QPushButton* cmdOK = nullptr;       // log in: "登录"
    QPushButton* cmdCancel = nullptr;   // end the program: "退出"
    QLabel* Label1 = nullptr;           // the version, bottom right
    QLabel* Label2 = nullptr;           // the post prompt "请您选择要登录的岗位", shown with List1
    QListWidget* List1 = nullptr;       // the user's posts when there are several (PostRows, row for row)
    QList<login::PostRow> PostRows;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
};
