#pragma once
// "装修资料": the documents stored with the loaded fit-out registration, added and
// deleted only while its works go on, opened by a double click.
#include <QGroupBox>
#include <functional>

class QListWidget;
class QPushButton;

class FitoutDocumentsPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit FitoutDocumentsPanel(QWidget* screen);

    // The registration the screen has loaded (0: none) and whether it still runs, handed in once.
    void setRegistration(std::function<qint64()> loaded, std::function<bool()> running);

    // The document chooser; tests replace it.
    static std::function<QString(QWidget*)>& chooser();

    // Lists the registration's documents: added and deleted only while its works go on.
    void load(qint64 registration);
    // No documents listed, none added or deleted.
    void clear();
    // The works have ended: the documents stay as they are.
    void worksEnded();

    void addClicked();     // Command4
    void removeClicked();  // Command5
    void documentOpened(); // ListView1, a double click

private:
    QListWidget* m_list = nullptr;          // ListView1
    QPushButton* m_addButton = nullptr;     // Command4: 添加资料
    QPushButton* m_removeButton = nullptr;  // Command5: 删除资料

    void addItem(qint64 id, const QString& name);

    std::function<qint64()> m_loaded;
    std::function<bool()> m_running;
};
