/*
 * Builds the payer panel of the collection screen and answers questions about the payer it shows.
 * Fourteen read-only boxes are spread over three stacked frames, beside the radio buttons for the
 * kind of payer. The show methods write a payer into m_payerBoxes and m_shown, and the getters and
 * merge entries are put together from those two again. The boxes are therefore storage as well as
 * display: emptying them empties what the getters return. The household's and parking payer's IDs
 * live in m_shown and outlast clearBoxes(). Clicks leave through callbacks the screen supplies.
 */
#include "collection/deskpayerheader.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "collection/payers.h"
#include "common/controls.h"

namespace collection {

DeskPayerHeader::DeskPayerHeader(QWidget* screen) : QWidget(screen)
{
    setObjectName(QStringLiteral("payerHeader"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    v->addLayout(top);
    m_frames = new QStackedWidget(this);
    top->addWidget(m_frames, 1);
    const char* labels[14] = {"业户地址", "业户名称", "房屋性质", "联系电话", "",         "车主（车位产权人）", "车库名称",
                              "车位编号", "车 牌 号", "联系电话", "合同编号", "商户名称", "商铺编号",           "合同状态"};
    // The boxes are made before the frames because the frame lambda picks them by index; adding
    // one to a frame's grid layout makes it a child of that frame. The same indexes are used by
    // the show methods and getters below.
    for (int i = 0; i < 14; ++i) {
        m_payerBoxes[i] = namedLineEdit(this, QStringLiteral("Text2_%1").arg(i));
        m_payerBoxes[i]->setReadOnly(true);
    }
    // Lays the boxes out two to a row, each as a label and a field, so box n takes row n / 2 and
    // columns 0-1 or 2-3. The fifth household box (n = 4) lands in row 2 and the button in row (5
    // + 1) / 2 = 3; with the four merchant boxes the button comes in row 2.
    auto frame = [&](const QString& name, const QString& title, std::initializer_list<int> boxes, QPushButton** button,
                     const QString& buttonName, const QString& caption) {
        auto* g = new QGroupBox(title, this);
        g->setObjectName(name);
        auto* gl = new QGridLayout(g);
        int n = 0;
        for (int i : boxes) {
            const QString label = QString::fromUtf8(labels[i]);
            // A box without a caption still leaves its label column free, so its field lines up
            // with those above it.
            if (!label.isEmpty()) gl->addWidget(new QLabel(label, g), n / 2, (n % 2) * 2);
            gl->addWidget(m_payerBoxes[i], n / 2, (n % 2) * 2 + 1);
            ++n;
        }
        *button = namedButton(g, caption, buttonName);
        gl->addWidget(*button, (n + 1) / 2, 3);
        m_frames->addWidget(g);
        return g;
    };
    m_merchantFrame = frame(QStringLiteral("Frame10"), QStringLiteral("商户信息"), {10, 11, 12, 13}, &m_mergeContractsButton,
                            QStringLiteral("Command222"), QStringLiteral("合并收费"));
    m_householdFrame = frame(QStringLiteral("Frame1"), QStringLiteral("业户概要信息"), {0, 1, 2, 3, 4}, &m_mergeHouseholdsButton,
                             QStringLiteral("Command11"), QStringLiteral("多业户收费"));
    m_parkingFrame = frame(QStringLiteral("Frame9"), QStringLiteral("车主（车位产权人）信息"), {5, 6, 7, 8, 9}, &m_mergeParkingButton,
                           QStringLiteral("Command26"), QStringLiteral("合并收费"));
    m_mergeHouseholdsButton->setEnabled(false);

    m_kindFrame = new QGroupBox(QStringLiteral("收款对象选择"), this);
    m_kindFrame->setObjectName(QStringLiteral("Frame7"));
    auto* f7 = new QVBoxLayout(m_kindFrame);
    // Positions 2 and 3 of m_payerKinds stay null, which is why the loops over the kinds name 0, 1
    // and 4 instead of running over the whole array.
    for (auto [i, caption] : {std::pair{4, "商户"}, std::pair{0, "本区域业户"}, std::pair{1, "商户停车收费"}}) {
        m_payerKinds[i] = new QRadioButton(QString::fromUtf8(caption), m_kindFrame);
        m_payerKinds[i]->setObjectName(QStringLiteral("Option3_%1").arg(i));
        m_payerKinds[i]->setEnabled(false);
        f7->addWidget(m_payerKinds[i]);
    }
    m_payerKinds[4]->setChecked(true);
    // Qt emits clicked for the user's click but not for setChecked(), so checkKindAt() ticks a
    // choice without calling kindClicked. The callback is looked up at the click and may be set
    // after construction.
    for (int i : {0, 1, 4})
        connect(m_payerKinds[i], &QRadioButton::clicked, this, [this, i] {
            if (kindClicked) kindClicked(i);
        });
    top->addWidget(m_kindFrame);

    m_payerKindLabel = new QLabel(QStringLiteral("收款对象"), this);
    m_payerKindLabel->setObjectName(QStringLiteral("Label5"));
    v->addWidget(m_payerKindLabel);
    m_frames->setCurrentWidget(m_merchantFrame);
}

void DeskPayerHeader::setRequests(const Requests& requests)
{
    connectRequest(m_mergeContractsButton, this, requests.mergeContracts);
    connectRequest(m_mergeHouseholdsButton, this, requests.mergeHouseholds);
    connectRequest(m_mergeParkingButton, this, requests.mergeParking);
}

void DeskPayerHeader::enableHouseholdMerge()
{
    m_mergeHouseholdsButton->setEnabled(true);
}

// Changes the frame only; the ticked choice and the caption of Label5 are set by their own
// methods.
void DeskPayerHeader::showKind(PayerType kind)
{
    m_frames->setCurrentWidget(kind == PayerType::Merchant    ? m_merchantFrame
                               : kind == PayerType::Household ? m_householdFrame
                                                              : m_parkingFrame);
}

int DeskPayerHeader::kindIndex(PayerType kind)
{
    return kind == PayerType::Merchant ? 4 : kind == PayerType::Household ? 0 : 1;
}

QString DeskPayerHeader::kindText(PayerType kind) const
{
    return m_payerKinds[kindIndex(kind)]->text();
}

void DeskPayerHeader::enableKinds()
{
    for (int i : {0, 1, 4}) m_payerKinds[i]->setEnabled(true);
}

// The index must be 0, 1 or 4, as kindIndex() gives, since the other slots hold no button.
void DeskPayerHeader::checkKindAt(int index)
{
    m_payerKinds[index]->setChecked(true);
}

QString DeskPayerHeader::kindCaptionAt(int index) const
{
    return m_payerKinds[index]->text();
}

void DeskPayerHeader::setKindCaption(const QString& text)
{
    m_payerKindLabel->setText(text);
}

// Leaves m_shown alone, so a household entry made afterwards would still carry the ID, with a lone
// blank as its text.
void DeskPayerHeader::clearBoxes()
{
    for (QLineEdit* t : m_payerBoxes) t->clear();
}

void DeskPayerHeader::clear()
{
    clearBoxes();
    m_shown = {};
}

// A contract has no field in m_shown: box 10 is the only place its number is kept here, and
// contractEntry() reads it back as the key. A contract that is not overdue gets an empty status,
// which wipes the mark of the one before.
void DeskPayerHeader::showContract(const QString& contractNo, const QString& party, const QString& location, bool overdue)
{
    m_payerBoxes[10]->setText(contractNo);
    m_payerBoxes[11]->setText(party);
    m_payerBoxes[13]->setText(overdue ? QStringLiteral("已超期") : QString());
    m_payerBoxes[12]->setText(location);
}

void DeskPayerHeader::clearContract()
{
    for (int i : {10, 11, 12, 13}) m_payerBoxes[i]->clear();
}

void DeskPayerHeader::showHousehold(const QString& householdId, const std::optional<HouseholdSummary>& s)
{
    m_shown.household = householdId;
    // Without a summary the new ID is already kept while the boxes still hold their earlier texts,
    // so a caller that wants them empty clears them first.
    if (!s) return;
    m_payerBoxes[0]->setText(s->address);
    m_payerBoxes[1]->setText(s->name);
    m_payerBoxes[2]->setText(s->natureName);
    m_payerBoxes[3]->setText(s->mobile);
    m_payerBoxes[4]->setText(s->phone);
}

void DeskPayerHeader::showParking(const QString& id, const QString& kind, const ParkingPayer& p, const QString& garage)
{
    m_payerBoxes[5]->setText(p.owner);
    m_shown.parkingId = id;
    m_payerBoxes[6]->setText(garage);
    m_payerBoxes[7]->setText(p.space);
    m_payerBoxes[8]->setText(p.plate);
    m_payerBoxes[9]->setText(p.phone);
    m_shown.parkingKind = kind;
}

void DeskPayerHeader::clearParkingBoxes()
{
    for (int i = 5; i <= 9; ++i) m_payerBoxes[i]->clear();
}

// The boxes keep their texts; parkingRegistration() answers false from here on.
void DeskPayerHeader::forgetParking()
{
    m_shown.parkingId.clear();
    m_shown.parkingKind.clear();
}

void DeskPayerHeader::keepParking(const QString& id, const QString& kind)
{
    m_shown.parkingId = id;
    m_shown.parkingKind = kind;
}

QString DeskPayerHeader::contractNo() const
{
    return m_payerBoxes[10]->text();
}

QString DeskPayerHeader::contractParty() const
{
    return m_payerBoxes[11]->text();
}

QString DeskPayerHeader::location() const
{
    return m_payerBoxes[12]->text();
}

QString DeskPayerHeader::householdName() const
{
    return m_payerBoxes[1]->text();
}

QString DeskPayerHeader::parkingOwner() const
{
    return m_payerBoxes[5]->text();
}

// A kind that is neither household nor merchant takes the parking owner in box 5.
QString DeskPayerHeader::accountName(PayerType kind) const
{
    return m_payerBoxes[kind == PayerType::Household ? 1 : kind == PayerType::Merchant ? 11 : 5]->text();
}

QString DeskPayerHeader::otherItemsPayer(PayerType kind) const
{
    switch (kind) {
    case PayerType::Merchant: return m_payerBoxes[11]->text().trimmed();
    case PayerType::Household: return m_payerBoxes[0]->text().trimmed() + QLatin1Char(' ') + m_payerBoxes[1]->text().trimmed();
    case PayerType::Parking: {
        const QString garage = m_payerBoxes[6]->text();
        // The garage's text loses everything up to its first blank: in "G2 North" the blank is at
        // 2, so mid(3) leaves "North". A text without a blank is used whole.
        const int blank = garage.indexOf(QLatin1Char(' '));
        return m_payerBoxes[5]->text() + QLatin1Char(' ') + (blank >= 0 ? garage.mid(blank + 1) : garage) + QLatin1Char(' ') + m_payerBoxes[7]->text() +
               QLatin1Char(' ') + m_payerBoxes[8]->text();
    }
    }
    return {};
}

MergeEntry DeskPayerHeader::contractEntry() const
{
    return {m_payerBoxes[10]->text() + QLatin1Char(' ') + m_payerBoxes[11]->text(), m_payerBoxes[10]->text()};
}

// The text comes from the boxes but the key from m_shown, because no box holds the household's ID.
MergeEntry DeskPayerHeader::householdEntry() const
{
    return {m_payerBoxes[0]->text() + QLatin1Char(' ') + m_payerBoxes[1]->text(), m_shown.household};
}

// The key is the caller's ID, not m_shown.parkingId, and it is not compared with the boxes, so
// both must belong to the same payer.
MergeEntry DeskPayerHeader::parkingEntry(const QString& id) const
{
    return {m_payerBoxes[6]->text() + QLatin1Char(' ') + m_payerBoxes[7]->text() + QLatin1Char(' ') + m_payerBoxes[8]->text() + QLatin1Char(' ') +
                m_payerBoxes[5]->text(),
            id};
}

} // namespace collection
