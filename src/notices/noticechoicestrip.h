#pragma once
// The strip of choices across the top of the payment notice screens: the notice type,
// the office, lease or parking fees, the layout text button and the place of the
// contract clicked last. It answers what is chosen; the screen hears the choices.
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

class NoticeChoiceStrip : public QWidget {
public:
    explicit NoticeChoiceStrip(QWidget* screen);

    // The notice type chosen (empty when none) and whether it names its items by display name.
    QString typeName() const;
    bool byDisplayName() const;
    bool typeChosen() const;
    // The office chosen (GYD_DH, from the entry's item data; empty when none).
    QString officeCode() const;
    bool parkingMode() const;

    QLabel* typeCaption;         // Label1_0 "通知单格式"
    QComboBox* typeChoice;       // Combo1: the notice types, 1 as item data for one by display name
    QLabel* officeCaption;       // Label1_1 "区域" ("商场" on the second screen)
    QComboBox* officeChoice;     // Combo2: the offices as "code name", the code as item data
    QRadioButton* modeChoice[2]; // Option1: 0 租赁费用, 1 停车费用
    QPushButton* layoutButton;   // Command11 "格式编辑": the layout text pane
    QLabel* locationLabel;       // Label2: "座落：…" of the contract clicked in the tree
};
