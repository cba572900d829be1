#pragma once
// "装修资料": the documents stored with the loaded fit-out registration, added and
// deleted only while its works go on, opened by a double click.
#include <QGroupBox>
#include <functional>

class QListWidget;
class QPushButton;

class FitoutDocumentsPanel : public QGroupBox {
public:
    explicit FitoutDocumentsPanel(QWidget* screen);

    // The registration the screen has loaded (0: none) and whether it still runs, handed in once.
    void setRegistration(std::function<qint64()> loaded, std::function<bool()> running);

    // The document chooser; tests replace it.
    static std::function<QString(QWidget*)>& chooser();

    // Lists the registration's documents.
    void load(qint64 registration);
    void clear();

    QListWidget* list = nullptr;          // ListView1
    QPushButton* addButton = nullptr;     // Command4: 添加资料
    QPushButton* removeButton = nullptr;  // Command5: 删除资料

    void Command4_Click();
    void Command5_Click();
    void ListView1_DblClick();

private:
    void addItem(qint64 id, const QString& name);

    std::function<qint64()> m_loaded;
    std::function<bool()> m_running;
};
