#include "contracts/frm合同信息.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/dateparse.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "contracts/contractdata.h"
#include "contracts/openers.h"
#include "contracts/route.h"
#include "contracts/routepanel.h"
#include "contracts/satellites.h"
#include "contracts/screenkit.h"

using namespace contracts;

namespace {

const int kScreenTwips = Grid::kTwipsPerPixel;

} // namespace

Frm合同信息::Frm合同信息(QWidget* parent) : ListScreen(QStringLiteral("Frm合同信息"), QStringLiteral("合同信息"), parent)
{
    resize(17460 / kScreenTwips, 11760 / kScreenTwips);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 0);
    root->setSpacing(4);

    m_list = new ContractListPanel(this);
    buildPage();
    auto* middle = new QHBoxLayout;
    middle->setSpacing(4);
    middle->addWidget(m_list);
    middle->addWidget(m_pageArea, 1);
    root->addLayout(middle, 1);
    buildBar();
    root->addWidget(m_buttonBar);
    operatorStatus = makeOperatorStatusBar(this);
    root->addWidget(operatorStatus);
    bindPage();

    // The panels over the screen talk to the page through what they hand back.
    m_unitsPanel = new ContractUnitsPanel(this);
    m_unitsPanel->setPage([this] { return ContractUnitsPanel::Page{officeCode(), m_fields[6]->text(), contractId(), isNewMode()}; });
    connect(m_unitsPanel, &ContractUnitsPanel::unitsTaken, this, [this](const LeasedUnitsText& t) {
        m_fields[3]->setText(t.text);
        m_fields[4]->setText(t.area.toPlainString());
    });
    m_tenantPanel = new TenantPicker(this);
    connect(m_tenantPanel, &TenantPicker::tenantChosen, this, [this](const QString& name, const QString& no) { setTenant(name, no); });
    m_paymentModes = new PaymentModePanel(this);
    m_paymentModes->setLeaseEndBox(m_fields[7]);
    m_baseRent = new BaseRentPanel(this);
    m_baseRent->setLocked({m_buttonBar, m_pageArea, m_list->m_contracts, m_list});
    const RoutePanel route = makeRoutePanel(contractPage, 9825 / kScreenTwips - 8);
    m_routePanel = route.frame;
    m_routeSteps = route.grid;
    m_closeRoute = route.close;

    connect(m_list, &ContractListPanel::officeChosen, this, [this] { officeChosen(); });
    connect(m_list, &ContractListPanel::contractChosen, this, [this](const QString& key) { contractClicked(key); });
    QDir().mkpath(QDir(AppSettings::dataFolder()).filePath(QStringLiteral("Temp")));
    showListButton->hide();
    合同界面清空();
    contractPage->setEnabled(false);
    m_addNew->setEnabled(false);
    m_confirm->setEnabled(false);
    m_makeDocument->setEnabled(false);
}

// ---------------------------------------------------------------- building

void Frm合同信息::buildBar()
{
    m_buttonBar = new QFrame(this);
    m_buttonBar->setObjectName(QStringLiteral("Picture1"));
    m_buttonBar->setFixedHeight(450 / kScreenTwips);
    auto* l = new QHBoxLayout(m_buttonBar);
    l->setContentsMargins(0, 0, 0, 0);
    hideListButton = namedButton(m_buttonBar, QStringLiteral("◀"), QStringLiteral("Command29"));
    showListButton = namedButton(m_buttonBar, QStringLiteral("▶"), QStringLiteral("Command28"));
    hideListButton->setToolTip(QStringLiteral("隐藏合同列表"));
    showListButton->setToolTip(QStringLiteral("显示合同列表"));
    for (QPushButton* b : {hideListButton, showListButton}) {
        b->setFixedWidth(28);
        l->addWidget(b);
    }
    m_list->buildSearch(m_buttonBar, l);
    l->addStretch(1);
    m_addNew = namedButton(m_buttonBar, QStringLiteral("新增"), QStringLiteral("Command1"));
    m_confirm = namedButton(m_buttonBar, QStringLiteral("确定"), QStringLiteral("Command2"));
    m_submit = namedButton(m_buttonBar, QStringLiteral("提交"), QStringLiteral("Command9"));
    m_delete = namedButton(m_buttonBar, QStringLiteral("删除"), QStringLiteral("Command3"));
    voidButton = namedButton(m_buttonBar, QStringLiteral("作废"), QStringLiteral("Command10"));
    m_makeDocument = namedButton(m_buttonBar, QStringLiteral("合同文本生成"), QStringLiteral("Command30"));
    closeButton = namedButton(m_buttonBar, QStringLiteral("退出"), QStringLiteral("Command6"));
    voidButton->hide();
    // The record buttons 50 twips apart; "合同文本生成" touches "退出", which ends 400 from the edge.
    auto* right = new QHBoxLayout;
    right->setSpacing(50 / kScreenTwips);
    for (QPushButton* b : {m_addNew, m_confirm, m_submit, m_delete, voidButton}) right->addWidget(b);
    right->addSpacing(90 / kScreenTwips);
    auto* last = new QHBoxLayout;
    last->setSpacing(0);
    last->addWidget(m_makeDocument);
    last->addWidget(closeButton);
    right->addLayout(last);
    l->addLayout(right);
    l->addSpacing(400 / kScreenTwips);

    connect(hideListButton, &QPushButton::clicked, this, [this] { hideListClicked(); });
    connect(showListButton, &QPushButton::clicked, this, [this] { showListClicked(); });
    connect(m_addNew, &QPushButton::clicked, this, [this] { addNewClicked(); });
    // "新增" opens an empty page; while adding the same button reads "取消".
    connect(this, &ListScreen::modeChanged, m_addNew,
            [this](Mode m) { m_addNew->setText(m == Mode::Adding ? QStringLiteral("取消") : QStringLiteral("新增")); });
    connect(m_confirm, &QPushButton::clicked, this, [this] { confirmClicked(); });
    connect(m_submit, &QPushButton::clicked, this, [this] { submitClicked(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { deleteClicked(); });
    connect(m_makeDocument, &QPushButton::clicked, this, [this] { makeDocumentClicked(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { closeClicked(); });
}

void Frm合同信息::buildPage()
{
    m_pageArea = new QFrame(this);
    m_pageArea->setObjectName(QStringLiteral("Picture2"));
    m_pageArea->setFrameShape(QFrame::StyledPanel);
    m_pageArea->setAutoFillBackground(true);
    QPalette pal = m_pageArea->palette();
    pal.setColor(QPalette::Window, QColor(171, 171, 171));
    m_pageArea->setPalette(pal);
    auto* centre = new QHBoxLayout(m_pageArea);
    centre->setContentsMargins(2, 2, 2, 2);
    contractPage = new QFrame(m_pageArea);
    contractPage->setObjectName(QStringLiteral("Picture3"));
    contractPage->setFrameShape(QFrame::StyledPanel);
    contractPage->setAutoFillBackground(true);
    contractPage->setPalette(QApplication::palette());
    contractPage->setMaximumWidth(9825 / kScreenTwips + 40);
    centre->addStretch(1);
    centre->addWidget(contractPage, 100);
    centre->addStretch(1);

    // The lease dates are typed or chosen; signing, effect and termination dates are chosen.
    const QHash<int, QString> dateButtons{{6, QStringLiteral("Command13")},
                                          {7, QStringLiteral("Command14")},
                                          {11, QStringLiteral("Command15")},
                                          {14, QStringLiteral("Command26")},
                                          {12, QStringLiteral("Command12")}};
    for (int i = 0; i < 17; ++i) {
        if (i == 8 || i == 13) continue;
        if (dateButtons.contains(i)) {
            auto* d = new DateBox(contractPage, QStringLiteral("Text1_%1").arg(i), dateButtons.value(i));
            dateBoxes.insert(i, d);
            m_fields[i] = d->edit();
        } else {
            m_fields[i] = namedLineEdit(contractPage, QStringLiteral("Text1_%1").arg(i));
        }
    }
    leaseStartCalendar = dateBoxes.value(6)->button();
    leaseEndCalendar = dateBoxes.value(7)->button();
    signedOnCalendar = dateBoxes.value(11)->button();
    effectiveOnCalendar = dateBoxes.value(14)->button();
    endedOnCalendar = dateBoxes.value(12)->button();
    m_mainTerms = new QPlainTextEdit(contractPage);
    m_mainTerms->setObjectName(QStringLiteral("Text1_8"));
    m_mainTerms->setMinimumHeight(60);
    for (int i : {2, 3, 4}) m_fields[i]->setReadOnly(true);
    for (int i : {11, 12, 14}) dateBoxes.value(i)->setPickOnly(true);
    m_autoNumber = new QCheckBox(QStringLiteral("采用自动编号"), contractPage);
    m_autoNumber->setObjectName(QStringLiteral("Check1"));
    m_autoNumber->setChecked(true);
    m_leaseLength = namedLabel(contractPage, QStringLiteral("共承租  天"));
    m_leaseLength->setObjectName(QStringLiteral("Label1_17"));
    tenantButton = namedButton(contractPage, QStringLiteral("选择商户"), QStringLiteral("Command16"));
    unitsButton = namedButton(contractPage, QStringLiteral("租赁商铺信息"), QStringLiteral("Command5"));
    feesButton = namedButton(contractPage, QStringLiteral("租赁费用设置"), QStringLiteral("Command7"));
    baseRentButton = namedButton(contractPage, QStringLiteral("基本租金设置"), QStringLiteral("Command35"));
    paymentModesButton = namedButton(contractPage, QStringLiteral("支付方式设置"), QStringLiteral("Command20"));
    saveTemplateButton = namedButton(contractPage, QStringLiteral("主要条款保存为模板"), QStringLiteral("Command17"));

    auto* page = new QVBoxLayout(contractPage);
    page->setContentsMargins(8, 6, 8, 6);
    page->setSpacing(4);
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);
    auto withUnit = [this](QWidget* box, const char* unit) {
        auto* row = new QHBoxLayout;
        row->addWidget(box);
        row->addWidget(namedLabel(contractPage, QString::fromUtf8(unit)));
        return row;
    };
    g->addWidget(namedLabel(contractPage, QStringLiteral("合同名称")), 0, 0);
    g->addWidget(m_fields[0], 0, 1, 1, 3);
    g->addWidget(namedLabel(contractPage, QStringLiteral("合同编号")), 0, 4);
    g->addWidget(m_fields[1], 0, 5);
    g->addWidget(m_autoNumber, 0, 6);
    g->addWidget(namedLabel(contractPage, QStringLiteral("承租方")), 1, 0);
    g->addWidget(m_fields[2], 1, 1, 1, 5);
    g->addWidget(tenantButton, 1, 6);
    g->addWidget(namedLabel(contractPage, QStringLiteral("承租商铺")), 2, 0);
    g->addWidget(m_fields[3], 2, 1, 1, 5);
    g->addWidget(unitsButton, 2, 6);
    g->addWidget(namedLabel(contractPage, QStringLiteral("租赁面积")), 3, 0);
    g->addLayout(withUnit(m_fields[4], "平方米"), 3, 1, 1, 3);
    g->addWidget(namedLabel(contractPage, QStringLiteral("合同金额")), 3, 4);
    g->addLayout(withUnit(m_fields[5], "元"), 3, 5);
    g->addWidget(namedLabel(contractPage, QStringLiteral("承租期 从")), 4, 0);
    g->addWidget(dateBoxes.value(6), 4, 1);
    g->addWidget(namedLabel(contractPage, QStringLiteral("至")), 4, 2, Qt::AlignCenter);
    g->addWidget(dateBoxes.value(7), 4, 3);
    g->addWidget(m_leaseLength, 4, 4, 1, 2);
    auto* terms = new QHBoxLayout;
    terms->addWidget(namedLabel(contractPage, QStringLiteral("主要条款")));
    terms->addStretch(1);
    for (QPushButton* b : {feesButton, baseRentButton, paymentModesButton}) terms->addWidget(b);
    g->addLayout(terms, 5, 0, 1, 7);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 2);
    g->setColumnStretch(5, 2);
    page->addLayout(g);
    page->addWidget(m_mainTerms, 1);
    auto* signers = new QHBoxLayout;
    signers->addWidget(namedLabel(contractPage, QStringLiteral("承租方签字人")));
    signers->addWidget(m_fields[9], 1);
    signers->addWidget(namedLabel(contractPage, QStringLiteral("本方经办人")));
    signers->addWidget(m_fields[10], 1);
    signers->addWidget(saveTemplateButton);
    page->addLayout(signers);
    m_attachments = new ContractAttachments(contractPage);
    page->addWidget(m_attachments);
    buildStatusFrame(page);

    connect(m_autoNumber, &QCheckBox::clicked, this, [this] { autoNumberClicked(); });
    connect(tenantButton, &QPushButton::clicked, this, [this] { tenantClicked(); });
    connect(unitsButton, &QPushButton::clicked, this, [this] { unitsClicked(); });
    connect(feesButton, &QPushButton::clicked, this, [this] { feesClicked(); });
    connect(baseRentButton, &QPushButton::clicked, this, [this] { baseRentClicked(); });
    connect(paymentModesButton, &QPushButton::clicked, this, [this] { paymentModesClicked(); });
    connect(saveTemplateButton, &QPushButton::clicked, this, [this] { saveTemplateClicked(); });
    for (int i : {6, 7}) connect(m_fields[i], &QLineEdit::textChanged, this, [this, i] { fieldChanged(i); });
    // Entering a contract box selects its whole text.
    QList<QWidget*> boxes;
    for (QLineEdit* box : m_fields)
        if (box) boxes << box;
    selectAllOnFocus(boxes);
}

// The contract's state: signing, entry into force, termination.
void Frm合同信息::buildStatusFrame(QVBoxLayout* page)
{
    m_statusFrame = new ContractStatusFrame(contractPage, dateBoxes, m_fields[15], m_fields[16]);
    page->addWidget(m_statusFrame);
    m_statusFrame->setPage([this] { return ContractStatusFrame::Page{contractId(), typedForm()}; });
    connect(m_statusFrame, &ContractStatusFrame::terminated, this, [this](const QString& number) { m_list->markTerminated(number); });
    connect(m_statusFrame, &ContractStatusFrame::contractChanged, this,
            [this](const QString& number) { contractClicked(QStringLiteral("H") + number); });
}

// The page's boxes as typed: the rules check them, the save converts them.
void Frm合同信息::bindPage()
{
    using F = ContractForm;
    const QList<std::pair<QLineEdit*, QString F::*>> boxes{
        {m_fields[0], &F::name},         {m_fields[1], &F::number},     {m_fields[2], &F::tenantName}, {m_fields[3], &F::location},
        {m_fields[4], &F::area},         {m_fields[5], &F::amount},     {m_fields[6], &F::start},      {m_fields[7], &F::end},
        {m_fields[9], &F::tenantSigner}, {m_fields[10], &F::ownSigner}, {m_fields[11], &F::signedOn},  {m_fields[12], &F::terminatedOn},
        {m_fields[14], &F::effectiveOn}, {m_fields[15], &F::reason},    {m_fields[16], &F::archiveNo}};
    for (const auto& [box, member] : boxes) m_page.text(box, member, box->objectName(), RecordBinder<F>::Optional, false);
    m_page.text(m_mainTerms, &F::terms, m_mainTerms->objectName(), RecordBinder<F>::Optional, false);
}

ContractForm Frm合同信息::typedForm() const
{
    ContractForm f;
    m_page.read(f, false);
    f.tenantNo = m_tenantNo;
    f.office = officeCode();
    return f;
}

void Frm合同信息::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (m_baseRent && m_baseRent->isVisible()) m_baseRent->follow(m_pageArea->geometry());
}

void Frm合同信息::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The screen works maximised in the main window.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !sub->isMaximized()) sub->showMaximized();
}

// ---------------------------------------------------------------- state

QString Frm合同信息::officeCode() const
{
    return m_list->officeCode();
}

bool Frm合同信息::isNewMode() const
{
    return mode() == Mode::Adding;
}

qint64 Frm合同信息::contractId() const
{
    return m_contractId;
}

void Frm合同信息::setTenant(const QString& name, const QString& customerNo)
{
    m_fields[2]->setText(name);
    m_tenantNo = customerNo;
}

// ---------------------------------------------------------------- list and search

void Frm合同信息::officeChosen()
{
    if (!m_list->hasOffice()) return;
    合同界面清空();
    if (!m_list->hasBuildings()) {
        Messages::show(QStringLiteral("尚未设置该操作人员对应的楼域范围，请先设置楼域范围！"), Messages::programName(), MsgIcon::None,
                       MsgButtons::Ok);
        return;
    }
    if (!m_list->list()) return;
    m_pageArea->setEnabled(true);
    m_addNew->setEnabled(true);
    setMode(Mode::Browse);
    contractPage->setEnabled(false);
}

void Frm合同信息::showListClicked()
{
    m_list->show();
    showListButton->hide();
    hideListButton->show();
}

void Frm合同信息::hideListClicked()
{
    m_list->hide();
    hideListButton->hide();
    showListButton->show();
}

// ---------------------------------------------------------------- loading

void Frm合同信息::合同界面清空()
{
    m_page.show(ContractForm());
    m_contractId = 0;
    m_tenantNo.clear();
    m_leaseLength->setText(QStringLiteral("共承租  天"));
    m_statusFrame->clear();
    m_unitsPanel->clear();
    m_tenantPanel->clear();
    m_paymentModes->clear();
    m_baseRent->clear();
    for (QPushButton* b :
         {m_delete, unitsButton, feesButton, baseRentButton, paymentModesButton, m_submit, voidButton, tenantButton, saveTemplateButton})
        b->setEnabled(false);
    m_attachments->setEditable(false);
    for (QToolButton* b : {endedOnCalendar, signedOnCalendar, effectiveOnCalendar}) b->hide();
    m_submit->setText(QStringLiteral("提交"));
    m_submits = true;
    // The attachments of the contract shown before go with it.
    m_attachments->clear();
}

void Frm合同信息::contractClicked(const QString& key)
{
    contractPage->setEnabled(true);
    合同界面清空();
    if (!key.startsWith(QLatin1Char('H'))) return;
    guarded([&] {
        const std::optional<ContractHeader> c = loadByNumber(Db::shared(), key.mid(1));
        if (!c) return;
        showContract(*c);
        m_attachments->list(c->id);
        m_unitsPanel->showRows(currentUnits(Db::shared(), c->id, QDate::currentDate(), true));
    });
}

void Frm合同信息::showContract(const ContractHeader& c)
{
    m_page.show(formOf(c));
    m_contractId = c.id;
    m_tenantNo = c.tenantNo;
    m_fields[1]->setReadOnly(true);
    m_statusFrame->showState(stateCaption(c, QDate::currentDate()));
    m_makeDocument->setEnabled(true);
    applyCommands(c);
}

void Frm合同信息::applyCommands(const ContractHeader& c)
{
    const Commands k = commandsFor(c);
    setMode(k.save ? Mode::Editing : Mode::Browse);
    m_confirm->setEnabled(k.save);
    m_submit->setEnabled(k.submitOrRoute);
    m_submit->setText(k.submitCaption);
    m_submits = k.submits;
    m_delete->setEnabled(k.remove);
    voidButton->setEnabled(k.voidIt);
    m_statusFrame->applyCommands(k);
    m_attachments->setEditable(k.attachments);
    tenantButton->setEnabled(k.chooseTenant);
    m_unitsPanel->setPicking(k.unitPicking);
    leaseStartCalendar->setVisible(k.save);
    leaseEndCalendar->setVisible(k.save);
    signedOnCalendar->setVisible(k.datePicker == 11);
    effectiveOnCalendar->setVisible(k.datePicker == 14);
    endedOnCalendar->setVisible(k.datePicker == 12);
    for (QPushButton* b : {feesButton, baseRentButton, paymentModesButton, unitsButton}) b->setEnabled(true);
    saveTemplateButton->setEnabled(true);
    // Boxes of a contract that may no longer change are read-only.
    for (int i : {0, 5, 6, 7, 9, 10}) m_fields[i]->setReadOnly(!k.save);
    m_mainTerms->setReadOnly(!k.save);
    m_fields[15]->setReadOnly(!k.terminate);
    m_fields[16]->setReadOnly(!k.sign);
}

void Frm合同信息::fieldChanged(int index)
{
    if (index != 6 && index != 7) return;
    const QDate s = parseUserDate(m_fields[6]->text()), e = parseUserDate(m_fields[7]->text());
    if (s.isValid() && e.isValid()) m_leaseLength->setText(leaseDaysCaption(s, e));
}

// ---------------------------------------------------------------- record

void Frm合同信息::addNewClicked()
{
    if (isNewMode()) {
        setMode(Mode::Browse);
        合同界面清空();
        contractPage->setEnabled(false);
        m_confirm->setEnabled(false);
        return;
    }
    setMode(Mode::Adding);
    合同界面清空();
    contractPage->setEnabled(true);
    autoNumberClicked();
    for (int i : {0, 5, 6, 7, 9, 10}) m_fields[i]->setReadOnly(false);
    m_mainTerms->setReadOnly(false);
    leaseStartCalendar->show();
    leaseEndCalendar->show();
    m_fields[0]->setFocus();
    m_confirm->setEnabled(true);
    unitsButton->setEnabled(true);
    tenantButton->setEnabled(true);
    saveTemplateButton->setEnabled(true);
    m_mainTerms->setPlainText(readTermsTemplate());
}

void Frm合同信息::autoNumberClicked()
{
    if (!isNewMode()) return;
    if (m_autoNumber->isChecked()) {
        m_fields[1]->setText(automaticNumberPlaceholder());
        m_fields[1]->setReadOnly(true);
    } else {
        m_fields[1]->setText(typedNumberPlaceholder());
        m_fields[1]->setReadOnly(false);
    }
}

QWidget* Frm合同信息::pageBox(const QString& name) const
{
    if (name.isEmpty()) return nullptr;
    if (m_mainTerms->objectName() == name) return m_mainTerms;
    for (QLineEdit* box : m_fields)
        if (box && box->objectName() == name) return box;
    return nullptr;
}

void Frm合同信息::confirmClicked()
{
    const bool isNew = isNewMode();
    if (!isNew && contractId() == 0) return;
    ContractForm f = typedForm();
    f.isNew = isNew;
    f.automaticNumber = m_autoNumber->isChecked();
    f.unitRows = m_unitsPanel->count();
    const FormCheck check = checkForm(f);
    auto focus = [this](const QString& name) {
        if (QWidget* w = pageBox(name)) w->setFocus();
    };
    if (!check.ok) {
        if (!check.message.isEmpty()) Messages::tell(check.message);
        focus(check.focus);
        return;
    }
    SaveInput in;
    in.header = check.header;
    in.header.id = isNew ? 0 : contractId();
    in.automaticNumber = isNew && m_autoNumber->isChecked();
    in.units = m_unitsPanel->rows();
    SaveOutcome out;
    if (!guarded([&] { out = save(Db::shared(), in, Session::current(), QDateTime::currentDateTime()); },
                 [](const DbError& e) { Messages::tell(failureWithCode(QStringLiteral("合同保存出错！"), e)); }))
        return;
    if (!out.ok) {
        if (out.message.endsWith(QStringLiteral("编号的合同已经存在，请输入其他的合同编号")))
            Messages::show(out.message, Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
        else
            Messages::tell(out.message);
        focus(out.focus);
        return;
    }
    m_contractId = out.id;
    m_unitsPanel->showRows(out.units);
    m_attachments->setEditable(true);
    for (QPushButton* b : {feesButton, baseRentButton, paymentModesButton, unitsButton}) b->setEnabled(true);
    m_unitsPanel->setPicking(true);
    if (isNew) {
        m_list->addSaved(out.number, in.header.tenantName);
        contractClicked(QStringLiteral("H") + out.number);
    }
    // A saved contract stays on the page for changes.
    if (isNewMode()) setMode(Mode::Editing);
}

void Frm合同信息::deleteClicked()
{
    const qint64 id = contractId();
    if (id == 0) return;
    bool removed = false;
    const bool ran = guarded(
        [&] {
            Db& db = Db::shared();
            const std::optional<ContractHeader> c = loadById(db, id);
            if (!c) return;
            if (!isEditable(*c)) {
                Messages::tell(QStringLiteral("该合同已经提交审批或已经中止，不能删除！"));
                return;
            }
            if (Messages::show(QStringLiteral("确定要删除合同编号为 %1 的合同信息吗？").arg(c->number), Messages::appTitle(), MsgIcon::None,
                               MsgButtons::YesNo) == MsgAnswer::No)
                return;
            const contracts::Outcome o = remove(db, id, QDate::currentDate());
            if (!o.ok) {
                Messages::info(o.message, o.message.startsWith(QStringLiteral("已设置合同对应的收费标准")) ? QStringLiteral("提醒！")
                                                                                                           : Messages::systemTitle());
                return;
            }
            removed = true;
        },
        [](const DbError& e) { Messages::tell(failureWithCode(QStringLiteral("合同删除出错！"), e)); });
    if (!ran || !removed) return;
    Messages::tell(QStringLiteral("删除操作完成！"));
    officeChosen();
}

void Frm合同信息::closeClicked()
{
    closeScreen(this);
}

void Frm合同信息::submitClicked()
{
    const qint64 id = contractId();
    if (id <= 0) return;
    guarded([&] {
        if (!m_submits) {
            const std::optional<ContractHeader> c = loadById(Db::shared(), id);
            if (!c) return;
            fillRouteGrid(m_routeSteps, this, routeSteps(Db::shared(), c->number), Session::current(), true);
            showRoutePanel({m_routePanel, m_routeSteps, m_closeRoute}, contractPage);
            return;
        }
        // Without a route the user may approve the contract at once.
        SubmitOutcome o = submit(Db::shared(), id, QDate::currentDate(), false);
        if (o.result == SubmitOutcome::NoRoute) {
            if (!Messages::ask(noRouteQuestion())) return;
            o = submit(Db::shared(), id, QDate::currentDate(), true);
        }
        if (!o.ok) {
            Messages::tell(o.message);
            return;
        }
        // The contract again with the commands its new state allows.
        const std::optional<ContractHeader> c = loadById(Db::shared(), id);
        if (c) contractClicked(QStringLiteral("H") + c->number);
        m_submit->setText(QStringLiteral("流转信息"));
        m_submits = false;
    });
}

// ---------------------------------------------------------------- the panels

void Frm合同信息::tenantClicked()
{
    m_tenantPanel->openBelow(officeCode(), tenantButton);
}

void Frm合同信息::unitsClicked()
{
    if (m_fields[6]->text().isEmpty()) {
        Messages::tell(QStringLiteral("请输入承租期范围！"));
        return;
    }
    openBelow(m_unitsPanel, unitsButton);
}

void Frm合同信息::paymentModesClicked()
{
    if (m_paymentModes->load(contractId())) openBelow(m_paymentModes, paymentModesButton);
}

void Frm合同信息::baseRentClicked()
{
    m_baseRent->open(contractId(), m_pageArea->geometry());
}

void Frm合同信息::feesClicked()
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
    feeStandardScreen()({leaseSummary(m_fields[1]->text(), m_fields[0]->text(), m_fields[2]->text(), s, e, m_fields[4]->text(), m_fields[5]->text()),
                         m_fields[1]->text(), m_fields[4]->text()});
}

// ---------------------------------------------------------------- template and document

void Frm合同信息::saveTemplateClicked()
{
    if (Messages::show(QStringLiteral("确认要把当前的主要条款内容保存为模块？"), Messages::appTitle(), MsgIcon::None, MsgButtons::YesNo) !=
        MsgAnswer::Yes)
        return;
    QString error;
    if (!writeTermsTemplate(m_mainTerms->toPlainText(), &error)) Messages::tell(QStringLiteral("主要条款模板保存失败：") + error);
}

void Frm合同信息::makeDocumentClicked()
{
    if (!contractPrinter()) {
        Messages::tell(QStringLiteral("合同文本生成的功能尚未开放！"));
        return;
    }
    contractPrinter()({m_fields[1]->text(), m_fields[2]->text(), m_fields[3]->text(), m_fields[4]->text(), m_fields[5]->text(), m_fields[6]->text(),
                       m_fields[7]->text(), m_mainTerms->toPlainText()});
}
