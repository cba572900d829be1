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

using namespace fitoutscreen;

FitoutPartyPanel::FitoutPartyPanel(QWidget* screen) : OverlayPanel(screen, S("Picture4"), S("新登记：选择装修户和单元"))
{
    auto* p4 = bodyLayout();
    ownersBox = new QCheckBox(S("业主方"), body());
    ownersBox->setObjectName(S("Check2"));
    p4->addWidget(ownersBox);
    listCaption = new QLabel(S("客户选择"), body());
    p4->addWidget(listCaption);
    partyGrid = namedGrid(body(), "MSFlexGrid2", {S("序"), S("合同编号"), S("客户名称"), S("坐落"), QString()});
    partyGrid->setMinimumSize(560, 160);
    p4->addWidget(partyGrid);
    p4->addWidget(new QLabel(S("对应单元"), body()));
    unitGrid = namedGrid(body(), "MSFlexGrid3", {S("序"), S("选"), S("楼号"), S("单元号"), QString()});
    unitGrid->setColWidth(kPartyUnitBuilding, 2400);
    unitGrid->setColWidth(kPartyUnitId, 0);
    unitGrid->setFixedAlignment(kPartyUnitTick, Grid::AlignCenter);
    unitGrid->setMinimumSize(560, 140);
    p4->addWidget(unitGrid);
    auto* names = new QGridLayout;
    const char* cap7[] = {"装修户名", "装修地址"};
    for (int i = 0; i < 2; ++i) {
        chosenBoxes[i] = namedLineEdit(body(), S("Text7_%1").arg(i));
        chosenBoxes[i]->setReadOnly(true);
        names->addWidget(new QLabel(S(cap7[i]), body()), i, 0);
        names->addWidget(chosenBoxes[i], i, 1);
    }
    p4->addLayout(names);
    auto* b4 = new QHBoxLayout;
    b4->addStretch(1);
    confirmButton = namedButton(body(), S("确定"), S("Command19"));
    cancelButton = namedButton(body(), S("取消"), S("Command18"));
    b4->addWidget(confirmButton);
    b4->addWidget(cancelButton);
    p4->addLayout(b4);
    onClose = [this] { cancelClicked(); };
    connect(ownersBox, &QCheckBox::clicked, this, [this] { ownersClicked(); });
    connect(partyGrid, &Grid::cellClickedAt, this, [this](int r, int) { partyClicked(r); });
    connect(unitGrid, &Grid::cellClickedAt, this, [this](int r, int) { unitClicked(r); });
    connect(confirmButton, &QPushButton::clicked, this, [this] { confirmClicked(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancelClicked(); });
}

void FitoutPartyPanel::setSource(const QList<qint64>& buildings, std::function<QString()> office)
{
    m_buildings = buildings;
    m_office = std::move(office);
}

bool FitoutPartyPanel::ownerSide() const
{
    return ownersBox->isChecked();
}

void FitoutPartyPanel::fillParty(fitout::NewRegistration& r) const
{
    r.owner = ownerSide();
    if (m_party >= 0 && m_party < m_parties.size()) r.partyKey = m_parties[m_party].key;
    for (const fitout::PartyUnit& u : m_units)
        if (u.ticked) r.units << u.unitId;
}

void FitoutPartyPanel::start()
{
    chosenBoxes[0]->clear();
    chosenBoxes[1]->clear();
    ownersBox->setChecked(false);
    ownersClicked();
    openAt(QPoint(6, 6));
}

void FitoutPartyPanel::clearChoice()
{
    m_party = -1;
    m_units.clear();
    unitGrid->setRows(1);
    chosenBoxes[0]->clear();
    chosenBoxes[1]->clear();
}

void FitoutPartyPanel::ownersClicked()
{
    const bool owner = ownersBox->isChecked();
    listCaption->setText(owner ? S("业主选择") : S("客户选择"));
    clearChoice();
    if (owner) {
        m_parties.clear();
        partyGrid->setRows(1);
    }
    if (m_buildings.isEmpty()) {
        Messages::info(S("尚未设置该操作人员对应的楼域范围，请先设置楼域范围！"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    const QString office = m_office ? m_office() : QString();
    runGuarded(
        [&] { m_parties = owner ? fitout::owners(Db::shared(), office, m_buildings) : fitout::tenants(Db::shared(), office, m_buildings); },
        reportFitOutFailure);
    partyGrid->setRows(1);
    const QStringList heads = owner ? QStringList{S("序"), S("业主编号"), S("业主姓名"), QString(), QString()}
                                    : QStringList{S("序"), S("合同编号"), S("客户名称"), S("坐落"), QString()};
    for (int c = 0; c < heads.size(); ++c) partyGrid->setTextMatrix(0, c, heads[c]);
    partyGrid->setColWidth(kPartyNumber, 1900); // a whole contract or owner number
    partyGrid->setColWidth(kPartyName, 2000);
    partyGrid->setColWidth(kPartyPlace, owner ? 300 : 3300);
    partyGrid->setColWidth(kPartyKey, 0);
    for (int i = 0; i < m_parties.size(); ++i)
        partyGrid->AddItem(
            {QString::number(i + 1), m_parties[i].number, m_parties[i].name, m_parties[i].location, QString::number(m_parties[i].key)});
}

void FitoutPartyPanel::partyClicked(int row)
{
    clearChoice();
    if (row < 1 || row > m_parties.size()) return;
    // The units listed are this party's, whatever row the grid moves to afterwards.
    m_party = row - 1;
    const fitout::Party& p = m_parties[m_party];
    chosenBoxes[0]->setText(p.name);
    runGuarded([&] { m_units = fitout::partyUnits(Db::shared(), ownersBox->isChecked(), p); }, reportFitOutFailure);
    for (int i = 0; i < m_units.size(); ++i) {
        unitGrid->AddItem({QString::number(i + 1), QString(), m_units[i].building, m_units[i].unit, QString::number(m_units[i].unitId)});
        unitGrid->setCellPicture(i + 1, kPartyUnitTick, tickBox(false, false));
    }
    // The chosen party's whole row stands highlighted.
    partyGrid->setRow(row);
    partyGrid->setCol(0);
    partyGrid->setColSel(partyGrid->Cols() - 1);
}

void FitoutPartyPanel::unitClicked(int row)
{
    if (row < 1 || row > m_units.size()) return;
    m_units[row - 1].ticked = !m_units[row - 1].ticked;
    unitGrid->setCellPicture(row, kPartyUnitTick, m_units[row - 1].ticked ? tickBox(true, true) : tickBox(false, false));
    chosenBoxes[1]->setText(fitout::composeAddress(m_units));
}

void FitoutPartyPanel::confirmClicked()
{
    if (chosenBoxes[0]->text().isEmpty() || chosenBoxes[1]->text().isEmpty()) {
        Messages::info(fitout::partyRefusal(ownersBox->isChecked()), Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (onChosen) onChosen(chosenBoxes[1]->text(), chosenBoxes[0]->text());
    close();
}

void FitoutPartyPanel::cancelClicked()
{
    if (onCancelled) onCancelled();
    close();
}
