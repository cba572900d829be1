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

    QLineEdit* TxtUser = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* List1 = nullptr;
    QList<login::PostRow> PostRows;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
};
