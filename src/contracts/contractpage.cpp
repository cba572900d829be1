/*
 * Lays out the contract form and moves a contract from its record into the boxes and back. One
 * binder ties the boxes to the fields of ContractForm: showContract and clear write through it,
 * typedForm reads through it, and the tenant number, which has no box, travels beside it in
 * m_tenantNo. Boxes are addressed by number, the index into m_fields and the key into dateBoxes.
 * What may be edited is set apart from what is shown: clear disables, applyCommands opens the
 * controls of an existing contract, and openForNew and, after the save, openSaved do so for a new
 * one.
 */
#include "contracts/contractpage.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/dateparse.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/messages.h"
#include "contracts/satellites.h"
#include "contracts/screenkit.h"
#include "contracts/tenantpicker.h"

namespace contracts {

namespace {

const int kPageTwips = Grid::kTwipsPerPixel;

} // namespace

ContractPage::ContractPage(QWidget* area) : QFrame(area)
{
    setObjectName(QStringLiteral("Picture3"));
    setFrameShape(QFrame::StyledPanel);
    // Without a filled background of its own the frame would let its parent's show through.
    setAutoFillBackground(true);
    setPalette(QApplication::palette());
    setMaximumWidth(9825 / kPageTwips + 40);

    // The lease dates are typed or chosen; signing, effect and termination dates are chosen.
    const QHash<int, QString> dateButtons{{6, QStringLiteral("Command13")},
                                          {7, QStringLiteral("Command14")},
                                          {11, QStringLiteral("Command15")},
                                          {14, QStringLiteral("Command26")},
                                          {12, QStringLiteral("Command12")}};
    // Box 8 is the multi-line terms box made below and 13 has no box, so neither gets an entry in
    // m_fields and loops over it test for null. A date box is kept twice: whole in dateBoxes, its
    // line edit in m_fields, which lets dates be read like the other texts.
    for (int i = 0; i < 17; ++i) {
        if (i == 8 || i == 13) continue;
        if (dateButtons.contains(i)) {
            auto* d = new DateBox(this, QStringLiteral("Text1_%1").arg(i), dateButtons.value(i));
            dateBoxes.insert(i, d);
            m_fields[i] = d->edit();
        } else {
            m_fields[i] = namedLineEdit(this, QStringLiteral("Text1_%1").arg(i));
        }
    }
    leaseStartCalendar = dateBoxes.value(6)->button();
    leaseEndCalendar = dateBoxes.value(7)->button();
    signedOnCalendar = dateBoxes.value(11)->button();
    effectiveOnCalendar = dateBoxes.value(14)->button();
    endedOnCalendar = dateBoxes.value(12)->button();
    m_mainTerms = new QPlainTextEdit(this);
    m_mainTerms->setObjectName(QStringLiteral("Text1_8"));
    m_mainTerms->setMinimumHeight(60);
    // Tenant, location and area are filled by setTenant and showLeasedUnits; no later step here
    // makes them editable.
    for (int i : {2, 3, 4}) m_fields[i]->setReadOnly(true);
    for (int i : {11, 12, 14}) dateBoxes.value(i)->setPickOnly(true);
    m_autoNumber = new QCheckBox(QStringLiteral("采用自动编号"), this);
    m_autoNumber->setObjectName(QStringLiteral("Check1"));
    m_autoNumber->setChecked(true);
    m_leaseLength = namedLabel(this, QStringLiteral("共承租  天"));
    m_leaseLength->setObjectName(QStringLiteral("Label1_17"));
    tenantButton = namedButton(this, QStringLiteral("选择商户"), QStringLiteral("Command16"));
    unitsButton = namedButton(this, QStringLiteral("租赁商铺信息"), QStringLiteral("Command5"));
    feesButton = namedButton(this, QStringLiteral("租赁费用设置"), QStringLiteral("Command7"));
    baseRentButton = namedButton(this, QStringLiteral("基本租金设置"), QStringLiteral("Command35"));
    paymentModesButton = namedButton(this, QStringLiteral("支付方式设置"), QStringLiteral("Command20"));
    saveTemplateButton = namedButton(this, QStringLiteral("主要条款保存为模板"), QStringLiteral("Command17"));

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 6, 8, 6);
    page->setSpacing(4);
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);
    auto withUnit = [this](QWidget* box, const char* unit) {
        auto* row = new QHBoxLayout;
        row->addWidget(box);
        row->addWidget(namedLabel(this, QString::fromUtf8(unit)));
        return row;
    };
    g->addWidget(namedLabel(this, QStringLiteral("合同名称")), 0, 0);
    g->addWidget(m_fields[0], 0, 1, 1, 3);
    g->addWidget(namedLabel(this, QStringLiteral("合同编号")), 0, 4);
    g->addWidget(m_fields[1], 0, 5);
    g->addWidget(m_autoNumber, 0, 6);
    g->addWidget(namedLabel(this, QStringLiteral("承租方")), 1, 0);
    g->addWidget(m_fields[2], 1, 1, 1, 5);
    g->addWidget(tenantButton, 1, 6);
    g->addWidget(namedLabel(this, QStringLiteral("承租商铺")), 2, 0);
    g->addWidget(m_fields[3], 2, 1, 1, 5);
    g->addWidget(unitsButton, 2, 6);
    g->addWidget(namedLabel(this, QStringLiteral("租赁面积")), 3, 0);
    g->addLayout(withUnit(m_fields[4], "平方米"), 3, 1, 1, 3);
    g->addWidget(namedLabel(this, QStringLiteral("合同金额")), 3, 4);
    g->addLayout(withUnit(m_fields[5], "元"), 3, 5);
    g->addWidget(namedLabel(this, QStringLiteral("承租期 从")), 4, 0);
    g->addWidget(dateBoxes.value(6), 4, 1);
    g->addWidget(namedLabel(this, QStringLiteral("至")), 4, 2, Qt::AlignCenter);
    g->addWidget(dateBoxes.value(7), 4, 3);
    g->addWidget(m_leaseLength, 4, 4, 1, 2);
    auto* terms = new QHBoxLayout;
    terms->addWidget(namedLabel(this, QStringLiteral("主要条款")));
    terms->addStretch(1);
    for (QPushButton* b : {feesButton, baseRentButton, paymentModesButton}) terms->addWidget(b);
    g->addLayout(terms, 5, 0, 1, 7);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 2);
    g->setColumnStretch(5, 2);
    page->addLayout(g);
    page->addWidget(m_mainTerms, 1);
    auto* signers = new QHBoxLayout;
    signers->addWidget(namedLabel(this, QStringLiteral("承租方签字人")));
    signers->addWidget(m_fields[9], 1);
    signers->addWidget(namedLabel(this, QStringLiteral("本方经办人")));
    signers->addWidget(m_fields[10], 1);
    signers->addWidget(saveTemplateButton);
    page->addLayout(signers);
    m_attachments = new ContractAttachments(this);
    page->addWidget(m_attachments);
    // The contract's state: signing, entry into force, termination.
    m_statusFrame = new ContractStatusFrame(this, dateBoxes, m_fields[15], m_fields[16]);
    // Boxes 11, 12, 14, 15 and 16 are in none of the layouts above: the status frame received them
    // in its constructor.
    page->addWidget(m_statusFrame);

    connect(m_autoNumber, &QCheckBox::clicked, this, [this] { autoNumberClicked(); });
    connect(feesButton, &QPushButton::clicked, this, [this] { feesClicked(); });
    connect(saveTemplateButton, &QPushButton::clicked, this, [this] { saveTemplateClicked(); });
    // textChanged fires for text set by code as well as for typing, so dates filled in by setText
    // also update the day count.
    for (int i : {6, 7}) connect(m_fields[i], &QLineEdit::textChanged, this, [this, i] { fieldChanged(i); });
    // Entering a contract box selects its whole text.
    QList<QWidget*> boxes;
    for (QLineEdit* box : m_fields)
        if (box) boxes << box;
    selectAllOnFocus(boxes);
    bindBoxes();
    connect(m_statusFrame, &ContractStatusFrame::terminated, this, &ContractPage::terminated);
    connect(m_statusFrame, &ContractStatusFrame::contractChanged, this, &ContractPage::contractChanged);
}

// The boxes as typed: the rules check them, the save converts them.
void ContractPage::bindBoxes()
{
    using F = ContractForm;
    // Number 8 is absent because the terms box is another widget type, bound separately below. A
    // form field without a binding is neither shown nor read.
    const QList<std::pair<QLineEdit*, QString F::*>> boxes{
        {m_fields[0], &F::name},         {m_fields[1], &F::number},     {m_fields[2], &F::tenantName}, {m_fields[3], &F::location},
        {m_fields[4], &F::area},         {m_fields[5], &F::amount},     {m_fields[6], &F::start},      {m_fields[7], &F::end},
        {m_fields[9], &F::tenantSigner}, {m_fields[10], &F::ownSigner}, {m_fields[11], &F::signedOn},  {m_fields[12], &F::terminatedOn},
        {m_fields[14], &F::effectiveOn}, {m_fields[15], &F::reason},    {m_fields[16], &F::archiveNo}};
    for (const auto& [box, member] : boxes) m_binder.text(box, member, box->objectName(), RecordBinder<F>::Optional, false);
    m_binder.text(m_mainTerms, &F::terms, m_mainTerms->objectName(), RecordBinder<F>::Optional, false);
}

ContractForm ContractPage::typedForm() const
{
    ContractForm f;
    m_binder.read(f, false);
    // The box holds only the tenant's name; the number comes from the last setTenant or
    // showContract.
    f.tenantNo = m_tenantNo;
    return f;
}

bool ContractPage::automaticNumber() const
{
    return m_autoNumber->isChecked();
}

// Names are object names such as Text1_6, the form in which a refused save gives its focus. The
// terms box is tested apart since it is not in m_fields; a name that fits no box leaves the focus
// where it is.
void ContractPage::focusBox(const QString& name)
{
    if (name.isEmpty()) return;
    if (m_mainTerms->objectName() == name) {
        m_mainTerms->setFocus();
        return;
    }
    for (QLineEdit* box : m_fields)
        if (box && box->objectName() == name) {
            box->setFocus();
            return;
        }
}

void ContractPage::setStatusPage(std::function<ContractStatusFrame::Page()> page)
{
    m_statusFrame->setPage(std::move(page));
}

QString ContractPage::leaseStart() const
{
    return m_fields[6]->text();
}

QString ContractPage::leaseEnd() const
{
    return m_fields[7]->text();
}

void ContractPage::listAttachments(qint64 contractId)
{
    m_attachments->list(contractId);
}

// Name and number must change together; otherwise typedForm would pair one tenant's name with
// another's number.
void ContractPage::setTenant(const QString& name, const QString& customerNo)
{
    m_fields[2]->setText(name);
    m_tenantNo = customerNo;
}

void ContractPage::showLeasedUnits(const LeasedUnitsText& t)
{
    m_fields[3]->setText(t.text);
    m_fields[4]->setText(t.area.toPlainString());
}

ContractPrintFields ContractPage::printFields() const
{
    // Filled by position, so the order has to match ContractPrintFields: number, tenant, location,
    // area, amount, start, end, terms. The texts are those on screen, including edits not yet
    // saved.
    return {m_fields[1]->text(), m_fields[2]->text(), m_fields[3]->text(), m_fields[4]->text(),
            m_fields[5]->text(), m_fields[6]->text(), m_fields[7]->text(), m_mainTerms->toPlainText()};
}

// ---------------------------------------------------------------- the contract shown

void ContractPage::clear()
{
    // An empty form blanks the bound boxes; the tenant number is not bound and is cleared by
    // itself.
    m_binder.show(ContractForm());
    m_tenantNo.clear();
    // fieldChanged rewrites this caption only for two valid dates, so blanking the date boxes
    // alone would leave the old day count standing.
    m_leaseLength->setText(QStringLiteral("共承租  天"));
    m_statusFrame->clear();
    for (QPushButton* b : {unitsButton, feesButton, baseRentButton, paymentModesButton, tenantButton, saveTemplateButton})
        b->setEnabled(false);
    m_attachments->setEditable(false);
    for (QToolButton* b : {endedOnCalendar, signedOnCalendar, effectiveOnCalendar}) b->hide();
    // The attachments of the contract shown before go with it.
    m_attachments->clear();
}

// Fills the boxes and makes the number read-only; applyCommands does not touch that box, so the
// lock outlasts it. Which other controls are open is left to applyCommands.
void ContractPage::showContract(const ContractHeader& c)
{
    m_binder.show(formOf(c));
    m_tenantNo = c.tenantNo;
    m_fields[1]->setReadOnly(true);
    m_statusFrame->showState(stateCaption(c, QDate::currentDate()));
}

void ContractPage::applyCommands(const Commands& k)
{
    m_statusFrame->applyCommands(k);
    m_attachments->setEditable(k.attachments);
    tenantButton->setEnabled(k.chooseTenant);
    leaseStartCalendar->setVisible(k.save);
    leaseEndCalendar->setVisible(k.save);
    // datePicker is a box number, so at most one of the three calendars is visible: 12 shows the
    // one for termination and hides the other two, and a number other than 11, 12 and 14 hides all
    // three.
    signedOnCalendar->setVisible(k.datePicker == 11);
    effectiveOnCalendar->setVisible(k.datePicker == 14);
    endedOnCalendar->setVisible(k.datePicker == 12);
    // Enabled whatever the commands forbid, so the units and fees of a contract that can no longer
    // change can still be opened.
    for (QPushButton* b : {feesButton, baseRentButton, paymentModesButton, unitsButton}) b->setEnabled(true);
    saveTemplateButton->setEnabled(true);
    // Boxes of a contract that may no longer change are read-only.
    for (int i : {0, 5, 6, 7, 9, 10}) m_fields[i]->setReadOnly(!k.save);
    m_mainTerms->setReadOnly(!k.save);
    // The reason belongs to terminating and the archive number to signing, so each follows its own
    // command instead of save.
    m_fields[15]->setReadOnly(!k.terminate);
    m_fields[16]->setReadOnly(!k.sign);
}

// Opens the boxes for entry but resets neither the tenant nor most old texts, so it expects a
// cleared page. The fee, base-rent and payment buttons are not enabled here; openSaved does that
// once the contract is saved.
void ContractPage::openForNew()
{
    // A new contract shows what the number box waits for: the number made at the save,
    // or a typed one.
    const bool automatic = m_autoNumber->isChecked();
    // The placeholder is set as real text, so typedForm returns it as the number; automaticNumber
    // tells the caller which of the two cases applies.
    m_fields[1]->setText(automatic ? automaticNumberPlaceholder() : typedNumberPlaceholder());
    m_fields[1]->setReadOnly(automatic);
    // These are the boxes applyCommands locks and unlocks by save; the two lists have to stay
    // alike.
    for (int i : {0, 5, 6, 7, 9, 10}) m_fields[i]->setReadOnly(false);
    m_mainTerms->setReadOnly(false);
    leaseStartCalendar->show();
    leaseEndCalendar->show();
    m_fields[0]->setFocus();
    unitsButton->setEnabled(true);
    tenantButton->setEnabled(true);
    saveTemplateButton->setEnabled(true);
    m_mainTerms->setPlainText(readTermsTemplate());
}

void ContractPage::openSaved()
{
    m_attachments->setEditable(true);
    for (QPushButton* b : {feesButton, baseRentButton, paymentModesButton, unitsButton}) b->setEnabled(true);
}

void ContractPage::autoNumberClicked()
{
    // Without a callback, or when no new contract is being entered, the click changes only the
    // tick, which openForNew reads when the next one is started.
    if (!m_adding || !m_adding()) return;
    // Unticked while a new contract is entered, the box is emptied for the number to type.
    if (m_autoNumber->isChecked()) {
        m_fields[1]->setText(automaticNumberPlaceholder());
        m_fields[1]->setReadOnly(true);
    } else {
        m_fields[1]->clear();
        m_fields[1]->setReadOnly(false);
    }
}

void ContractPage::fieldChanged(int index)
{
    if (index != 6 && index != 7) return;
    const QDate s = parseUserDate(m_fields[6]->text()), e = parseUserDate(m_fields[7]->text());
    // As long as either date does not parse, for instance while it is being typed, the caption
    // keeps its last value.
    if (s.isValid() && e.isValid()) m_leaseLength->setText(leaseDaysCaption(s, e));
}

// ---------------------------------------------------------------- fee standards and template

void ContractPage::feesClicked()
{
    const QDate s = parseUserDate(m_fields[6]->text()), e = parseUserDate(m_fields[7]->text());
    if (!s.isValid() || !e.isValid()) {
        Messages::tell(QStringLiteral("请输入正确合同的起止日期！"));
        return;
    }
    if (!feeStandardScreen()) {
        Messages::tell(QStringLiteral("收费标准设置界面尚未开放，暂时不能设置租赁费用！"));
        return;
    }
    // The first call returns the installed screen function, the second runs it. It gets the texts
    // now in the boxes, not the saved record.
    feeStandardScreen()(
        {leaseSummary(m_fields[1]->text(), m_fields[0]->text(), m_fields[2]->text(), s, e, m_fields[4]->text(), m_fields[5]->text()),
         m_fields[1]->text(), m_fields[4]->text()});
}

void ContractPage::saveTemplateClicked()
{
    // Anything but Yes ends here with the template untouched. The text written below is the
    // template openForNew loads into the terms box.
    if (Messages::show(QStringLiteral("确认要把当前的主要条款内容保存为模块？"), Messages::appTitle(), MsgIcon::None, MsgButtons::YesNo) !=
        MsgAnswer::Yes)
        return;
    QString error;
    if (!writeTermsTemplate(m_mainTerms->toPlainText(), &error)) Messages::tell(QStringLiteral("主要条款模板保存失败：") + error);
}

void ContractPage::setRequests(const Requests& requests)
{
    m_requests = requests;
    // Each call of setRequests connects the buttons again, so a second one would run a request
    // twice per click: call it once. The handlers look into m_requests at click time and ignore a
    // request that is unset.
    connect(tenantButton, &QPushButton::clicked, this, [this] {
        if (m_requests.tenant) m_requests.tenant();
    });
    connect(unitsButton, &QPushButton::clicked, this, [this] {
        if (m_requests.units) m_requests.units();
    });
    connect(baseRentButton, &QPushButton::clicked, this, [this] {
        if (m_requests.baseRent) m_requests.baseRent();
    });
    connect(paymentModesButton, &QPushButton::clicked, this, [this] {
        if (m_requests.paymentModes) m_requests.paymentModes();
    });
}

void ContractPage::openTenantPicker(TenantPicker* picker, const QString& office)
{
    // The page owns the buttons, so it is the one to place the picker, and likewise the panels
    // below, against them.
    picker->openBelow(office, tenantButton);
}

void ContractPage::openBelowUnits(OverlayPanel* panel)
{
    contracts::openBelow(panel, unitsButton);
}

void ContractPage::openBelowPaymentModes(OverlayPanel* panel)
{
    contracts::openBelow(panel, paymentModesButton);
}

} // namespace contracts
