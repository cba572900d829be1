#pragma once
// "应收账处理授权" (Picture8) on the turnover screen: an authoriser's account and
// password, asked for when the signed-in user has no right to generate the
// commission receivables. It checks them and hands the account on.
#include <QList>
#include <QString>
#include <functional>

#include "common/overlaypanel.h"

class QLineEdit;
class QPushButton;

class GenerationAuthorisationPanel : public OverlayPanel {
public:
    GenerationAuthorisationPanel(QWidget* screen, const QList<QWidget*>& locked);

    // Called with the account once it is authorised (the panel closed, the password
    // cleared), and once the authorisation is given up (Command7, Image2).
    std::function<void(const QString& account)> onAuthorised;
    std::function<void()> onCancelled;

    // Opens centred with both boxes empty, the account box focused.
    void ask();
    void authoriseClicked(); // Command6
    void cancelClicked();    // Command7, Image2

private:
    QList<QLineEdit*> accountBoxes;         // Text3: authoriser account, password
    QPushButton* authoriseButton = nullptr; // Command6: 确认授权
    QPushButton* cancelButton = nullptr;    // Command7: 取消
};
