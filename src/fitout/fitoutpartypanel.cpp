/*
 * Leads the user through two steps, a party and then its units, in two grids where row n stands
 * for entry n - 1 of m_parties or m_units and row 0 is the heading. ownersClicked lists the
 * parties, partyClicked reads the units of the one chosen, and unitClicked ticks them and composes
 * the address. The two text boxes also show whether the choice is complete: confirmClicked tests
 * their text and hands it to onChosen, while fillParty supplies the keys and unit IDs. setSource
 * must come before start, which otherwise finds no buildings to list for.
 */
#include "fitout/fitoutpartypanel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/text.h"
#include "fitout/feecolumns.h"
#include "fitout/fitoutrules.h"
#include "fitout/fitoutscreenparts.h"

using namespace fitout::fitoutscreen;

FitoutPartyPanel::FitoutPartyPanel(QWidget* screen) : OverlayPanel(screen, S("Picture4"), S("新登记：选择装修户和单元"))
{
    auto* p4 = bodyLayout();
    m_ownersBox = new QCheckBox(S("业主方"), body());
    m_ownersBox->setObjectName(S("Check2"));
    p4->addWidget(m_ownersBox);
    m_listCaption = new QLabel(S("客户选择"), body());
    p4->addWidget(m_listCaption);
    m_partyGrid = namedGrid(body(), "MSFlexGrid2", {S("序"), S("合同编号"), S("客户名称"), S("坐落"), QString()});
    m_partyGrid->setMinimumSize(560, 160);
    p4->addWidget(m_partyGrid);
    p4->addWidget(new QLabel(S("对应单元"), body()));
    m_unitGrid = namedGrid(body(), "MSFlexGrid3", {S("序"), S("选"), S("楼号"), S("单元号"), QString()});
    m_unitGrid->setColWidth(kPartyUnitBuilding, 2400);
    // Width 0 keeps the unit ID in the row without showing it.
    m_unitGrid->setColWidth(kPartyUnitId, 0);
    m_unitGrid->setFixedAlignment(kPartyUnitTick, Grid::AlignCenter);
    m_unitGrid->setMinimumSize(560, 140);
    p4->addWidget(m_unitGrid);
    auto* names = new QGridLayout;
    const char* cap7[] = {"装修户名", "装修地址"};
    for (int i = 0; i < 2; ++i) {
        m_chosenBoxes[i] = namedLineEdit(body(), S("Text7_%1").arg(i));
        // Read-only because confirmClicked takes text in both boxes as proof that a party and
        // units were picked; typed text would pass that test with no party behind it.
        m_chosenBoxes[i]->setReadOnly(true);
        names->addWidget(new QLabel(S(cap7[i]), body()), i, 0);
        names->addWidget(m_chosenBoxes[i], i, 1);
    }
    p4->addLayout(names);
    auto* b4 = new QHBoxLayout;
    b4->addStretch(1);
    m_confirmButton = namedButton(body(), S("确定"), S("Command19"));
    m_cancelButton = namedButton(body(), S("取消"), S("Command18"));
    b4->addWidget(m_confirmButton);
    b4->addWidget(m_cancelButton);
    p4->addLayout(b4);
    // Closing the panel this way counts as giving up the registration, just as "取消" does, so
    // onCancelled is told here too.
    onClose = [this] { cancelClicked(); };
    connect(m_ownersBox, &QCheckBox::clicked, this, [this] { ownersClicked(); });
    connect(m_partyGrid, &Grid::cellClickedAt, this, [this](int r, int) { partyClicked(r); });
    connect(m_unitGrid, &Grid::cellClickedAt, this, [this](int r, int) { unitClicked(r); });
    connect(m_confirmButton, &QPushButton::clicked, this, [this] { confirmClicked(); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancelClicked(); });
}

// The buildings are copied, but the office is kept as a function and asked at each listing, so a
// change of office shows the next time the parties are read.
void FitoutPartyPanel::setSource(const QList<qint64>& buildings, std::function<QString()> office)
{
    m_buildings = buildings;
    m_office = std::move(office);
}

bool FitoutPartyPanel::ownerSide() const
{
    return m_ownersBox->isChecked();
}

// Adds to r without clearing it, so r.units should come in empty. With units 11, 12 and 13 listed
// and the first and last ticked, 11 and 13 are appended. With no party chosen, partyKey stays as
// the caller left it.
void FitoutPartyPanel::fillParty(fitout::NewRegistration& r) const
{
    r.owner = ownerSide();
    if (m_party >= 0 && m_party < m_parties.size()) r.partyKey = m_parties[m_party].key;
    for (const fitout::PartyUnit& u : m_units)
        if (u.ticked) r.units << u.unitId;
}

void FitoutPartyPanel::start()
{
    m_chosenBoxes[0]->clear();
    m_chosenBoxes[1]->clear();
    // setChecked does not emit clicked, so ownersClicked has to be called by hand to list the
    // tenants.
    m_ownersBox->setChecked(false);
    ownersClicked();
    openAt(QPoint(6, 6));
}

// The party index, its units, the unit grid and both boxes describe one choice and are reset
// together; a leftover address would let confirmClicked accept units of another party. One grid
// row remains, the heading.
void FitoutPartyPanel::clearChoice()
{
    m_party = -1;
    m_units.clear();
    m_unitGrid->setRows(1);
    m_chosenBoxes[0]->clear();
    m_chosenBoxes[1]->clear();
}

void FitoutPartyPanel::ownersClicked()
{
    const bool owner = m_ownersBox->isChecked();
    m_listCaption->setText(owner ? S("业主选择") : S("客户选择"));
    clearChoice();
    if (owner) {
        m_parties.clear();
        m_partyGrid->setRows(1);
    }
    if (m_buildings.isEmpty()) {
        Messages::info(S("尚未设置该操作人员对应的楼域范围，请先设置楼域范围！"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    const QString office = m_office ? m_office() : QString();
    runGuarded(
        [&] { m_parties = owner ? fitout::owners(Db::shared(), office, m_buildings) : fitout::tenants(Db::shared(), office, m_buildings); },
        reportFitOutFailure);
    // Back to the heading row first, since AddItem appends and the earlier list would stay above
    // the new one.
    m_partyGrid->setRows(1);
    const QStringList heads = owner ? QStringList{S("序"), S("业主编号"), S("业主姓名"), QString(), QString()}
                                    : QStringList{S("序"), S("合同编号"), S("客户名称"), S("坐落"), QString()};
    for (int c = 0; c < heads.size(); ++c) m_partyGrid->setTextMatrix(0, c, heads[c]);
    m_partyGrid->setColWidth(kPartyNumber, 1900); // a whole contract or owner number
    m_partyGrid->setColWidth(kPartyName, 2000);
    m_partyGrid->setColWidth(kPartyPlace, owner ? 300 : 3300);
    m_partyGrid->setColWidth(kPartyKey, 0);
    // The rows must follow the order of m_parties: partyClicked finds the party by row number (row
    // 1 is entry 0) and does not read the hidden key column.
    for (int i = 0; i < m_parties.size(); ++i)
        m_partyGrid->AddItem(
            {QString::number(i + 1), m_parties[i].number, m_parties[i].name, m_parties[i].location, QString::number(m_parties[i].key)});
}

// The old choice is dropped before the row is checked, so a click on the heading leaves nothing
// chosen, and a second click on the same party starts again with no unit ticked.
void FitoutPartyPanel::partyClicked(int row)
{
    clearChoice();
    if (row < 1 || row > m_parties.size()) return;
    // The units listed are this party's, whatever row the grid moves to afterwards.
    m_party = row - 1;
    const fitout::Party& p = m_parties[m_party];
    m_chosenBoxes[0]->setText(p.name);
    // If this read fails, m_units stays empty and so does the address box, and confirmClicked
    // refuses although the name is already shown.
    runGuarded([&] { m_units = fitout::partyUnits(Db::shared(), m_ownersBox->isChecked(), p); }, reportFitOutFailure);
    for (int i = 0; i < m_units.size(); ++i) {
        m_unitGrid->AddItem({QString::number(i + 1), QString(), m_units[i].building, m_units[i].unit, QString::number(m_units[i].unitId)});
        m_unitGrid->setCellPicture(i + 1, kPartyUnitTick, tickBox(false, false));
    }
    // The chosen party's whole row stands highlighted.
    m_partyGrid->setRow(row);
    m_partyGrid->setCol(0);
    m_partyGrid->setColSel(m_partyGrid->Cols() - 1);
}

// A click in any column of the row flips its tick. The address is composed afresh from the whole
// list, so it follows unticking as well as ticking.
void FitoutPartyPanel::unitClicked(int row)
{
    if (row < 1 || row > m_units.size()) return;
    m_units[row - 1].ticked = !m_units[row - 1].ticked;
    m_unitGrid->setCellPicture(row, kPartyUnitTick, m_units[row - 1].ticked ? tickBox(true, true) : tickBox(false, false));
    m_chosenBoxes[1]->setText(fitout::composeAddress(m_units));
}

void FitoutPartyPanel::confirmClicked()
{
    if (m_chosenBoxes[0]->text().isEmpty() || m_chosenBoxes[1]->text().isEmpty()) {
        Messages::info(fitout::partyRefusal(m_ownersBox->isChecked()), Messages::appTitle(), MsgIcon::None);
        return;
    }
    // The address goes first and the name second, the reverse of the box order. The choice is not
    // cleared here, so fillParty can still be called from onChosen or after the panel has closed.
    if (onChosen) onChosen(m_chosenBoxes[1]->text(), m_chosenBoxes[0]->text());
    close();
}

void FitoutPartyPanel::cancelClicked()
{
    if (onCancelled) onCancelled();
    close();
}
