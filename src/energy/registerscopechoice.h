#pragma once
// The top row of the meter register: the office and the kind whose meters the register
// shows, the kind's picture, and the kind screen opened from "编 辑". It lists the
// offices the operator may see and the kinds, and tells the screen which box was
// chosen. Its controls stand on the screen itself, laid into the row it is given.
#include <QObject>
#include <functional>

class CodedCombo;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace energy {

class RegisterScopeChoice : public QObject {
    Q_OBJECT

public:
    // Builds the controls on `screen`, laid into `row`.
    RegisterScopeChoice(QWidget* screen, QHBoxLayout* row);

    // Combo1 or Combo4 chosen, and the kind chosen again after the kinds were listed.
    std::function<void()> officeChosen;
    std::function<void()> kindChosen;

    QString officeCode() const;
    QString kindName() const;

    // The offices the operator may see, by the length of the code, then the code; none chosen.
    void loadOffices();
    // The kinds, the first chosen (kindChosen); without a kind, officeChosen.
    void loadKinds();
    // The chosen kind's picture in Image1. A failing read or an invalid picture is told,
    // and false returned.
    bool showKindPicture();

    void editKindsClicked(); // Label4

private:
    CodedCombo* m_officeBox = nullptr;   // Combo1: office
    QComboBox* m_kindBox = nullptr;      // Combo4: kind
    QPushButton* m_editKinds = nullptr;  // Label4: 编 辑 (kinds)
    QLabel* m_kindPicture = nullptr;     // Image1: the kind's picture

    QWidget* m_screen; // the kind screen's parent
};

} // namespace energy
