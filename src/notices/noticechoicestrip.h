#pragma once
// The strip of choices across the top of the payment notice screens: the notice type,
// the office, lease or parking fees, the layout text button and the place of the
// contract clicked last. It answers what is chosen; the screen hears the choices.
#include <QRect>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

class NoticeChoiceStrip : public QWidget {
    Q_OBJECT
public:
    explicit NoticeChoiceStrip(QWidget* screen);

    // The notice type chosen (empty when none) and whether it names its items by display name.
    QString typeName() const;
    bool byDisplayName() const;
    bool typeChosen() const;
    // The office chosen (GYD_DH, from the entry's item data; empty when none).
    QString officeCode() const;
    bool parkingMode() const;

    // What the strip asks of the screen: a type (Combo1) or an office (Combo2) picked,
    // the mode switched (Option1), "格式编辑" (Command11) clicked.
    struct Requests {
        std::function<void()> typePicked, officePicked, modeSwitched, layout;
    };
    void setRequests(const Requests& requests);
    void addOffice(const QString& text, const QString& code);
    void addType(const QString& name, bool byDisplayName);
    void chooseNone(); // no type, no office
    void focusOffice();
    void setOfficeCaption(const QString& text);
    // "座落：…" of the contract clicked (Label2).
    void setLocation(const QString& text);
    // "格式编辑" in `in`'s coordinates: the layout text pane opens under it.
    QRect layoutButtonRect(const QWidget* in) const;

private:
    // Controls by role, the control name beside each.
    QLabel* typeCaption;         // Label1_0 "通知单格式"
    QComboBox* typeChoice;       // Combo1: the notice types, 1 as item data for one by display name
    QLabel* officeCaption;       // Label1_1 "区域" ("商场" on the second screen)
    QComboBox* officeChoice;     // Combo2: the offices as "code name", the code as item data
    QRadioButton* modeChoice[2]; // Option1: 0 租赁费用, 1 停车费用
    QPushButton* layoutButton;   // Command11 "格式编辑": the layout text pane
    QLabel* locationLabel;       // Label2: "座落：…" of the contract clicked in the tree

    Requests m_requests;

};
