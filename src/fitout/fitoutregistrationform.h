#pragma once
// A fit-out registration's own fields: its date, the address and party, the phone, the
// start date, the fit-out company, its manager and the manager's phone, and the three
// marks of the design and the rules handed over. Shown for a loaded registration and
// filled into a new one.
#include <QWidget>

#include "fitout/fitoutdata.h"

class QBoxLayout;
class QCheckBox;
class QLineEdit;

class FitoutRegistrationForm : public QWidget {
    Q_OBJECT
public:
    // The registration date box is the screen's, laid out on its bottom row.
    explicit FitoutRegistrationForm(QWidget* screen);

    // Boxes 0 registration date, 1 address, 2 party's name, 3 phone, 4 start date,
    // 5 fit-out company, 6 its manager, 7 the manager's phone.

    // Empties the boxes (the marks stay as they are).
    // The registration date box (Text1(0)) placed at the end of `row`, the screen's bottom row.
    void placeDateIn(QBoxLayout* row);

    void clear();
    void showRegistration(const fitout::Registration& r);
    // A new registration starts and is registered today.
    void startNew(const QDate& today);
    // The address, party, form and marks of a new registration.
    void fill(fitout::NewRegistration& r) const;
    // The address and the party's name chosen for a new registration.
    void setParty(const QString& address, const QString& name);
    // A new registration saved: its registration date shown.
    void showRegistered(const QDate& day);

    QString address() const;
    QString partyName() const;
    QString contractor() const; // the fit-out company
    QDate registered() const;   // the registration date as shown, read by the user's date forms

private:
    QLineEdit* m_boxes[8] = {}; // Text1(0..7)
    QCheckBox* m_marks[3] = {}; // Check1: design, rules handed over, design approved
};
