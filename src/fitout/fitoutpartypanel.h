#pragma once
// "新登记：选择装修户和单元": the party of a new fit-out registration (a tenant's
// contract or an owner) and the units it covers, ticked one by one.
#include <QList>
#include <QString>
#include <functional>

#include "common/overlaypanel.h"
#include "fitout/fitoutdata.h"

class Grid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FitoutPartyPanel : public OverlayPanel {
    Q_OBJECT
public:
    explicit FitoutPartyPanel(QWidget* screen);

    // What the lists are read with: the user's buildings and the screen's office, handed in once.
    void setSource(const QList<qint64>& buildings, std::function<QString()> office);
    // Called with the address and the name once the choice is confirmed.
    std::function<void(const QString& address, const QString& name)> onChosen;
    // Called when the choice is given up (the new registration with it).
    std::function<void()> onCancelled;

    // A new registration: tenants listed, nothing chosen, the panel open.
    void start();
    bool ownerSide() const;
    // The chosen party and its ticked units into the registration.
    void fillParty(fitout::NewRegistration& r) const;

    void ownersClicked();         // Check2
    void partyClicked(int row);   // MSFlexGrid2
    void unitClicked(int row);    // MSFlexGrid3
    void confirmClicked();        // Command19
    void cancelClicked();         // Command18

private:
    QCheckBox* m_ownersBox = nullptr;       // Check2: owners instead of tenants
    QLabel* m_listCaption = nullptr;        // Label1_27
    Grid* m_partyGrid = nullptr;            // MSFlexGrid2: parties
    Grid* m_unitGrid = nullptr;             // MSFlexGrid3: the chosen party's units
    QLineEdit* m_chosenBoxes[2] = {};       // Text7: name, address
    QPushButton* m_confirmButton = nullptr; // Command19
    QPushButton* m_cancelButton = nullptr;  // Command18

    void clearChoice();

    QList<qint64> m_buildings;
    std::function<QString()> m_office;
    QList<fitout::Party> m_parties;
    int m_party = -1; // the chosen party, whose units are listed
    QList<fitout::PartyUnit> m_units;
};
