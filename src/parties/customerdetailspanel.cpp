#include "parties/customerdetailspanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "parties/attributes.h"
#include "parties/customerrenameframe.h"

using namespace customers;

namespace {

QPlainTextEdit* customerMultiLine(QWidget* parent, const char* name)
{
    auto* e = new QPlainTextEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    e->setFixedHeight(54);
    return e;
}

const QStringList& customerNatures()
{
    static const QStringList l = {QStringLiteral("国有企业"),       QStringLiteral("集体企业"),     QStringLiteral("联营企业"),
                                  QStringLiteral("股份合作制企业"), QStringLiteral("私营企业"),     QStringLiteral("个体户"),
                                  QStringLiteral("合伙企业"),       QStringLiteral("有限责任公司"), QStringLiteral("股份有限公司")};
    return l;
}
const QStringList& customerIndustries()
{
    static const QStringList l = {QStringLiteral("制造业"),
                                  QStringLiteral("建筑业"),
                                  QStringLiteral("房地产业"),
                                  QStringLiteral("批发和零售业"),
                                  QStringLiteral("软件和信息技术服务业"),
                                  QStringLiteral("纺织业"),
                                  QStringLiteral("住宿和餐饮业"),
                                  QStringLiteral("金融业")};
    return l;
}

// Sets a combo to the item with exactly this text, or to none.
void chooseListedText(QComboBox* box, const QString& text)
{
    box->setCurrentIndex(text.isEmpty() ? -1 : box->findText(text));
}
QString chosenListedText(const QComboBox* box)
{
    return box->currentIndex() < 0 ? QString() : box->currentText();
}

} // namespace

CustomerDetailsPanel::CustomerDetailsPanel(QWidget* listArea)
    : OverlayPanel(listArea, QStringLiteral("Picture3"), QStringLiteral("商户详细信息"), QStringLiteral("Image4"))
{
    buildHead();
    buildCompanyFrame();
    buildPersonFrame();
    renameFrame = new CustomerRenameFrame(this);
    buildButtons();
    bindBoxes();
    connect(customerType[0], &QRadioButton::clicked, this, [this] { chooseType(true); });
    connect(customerType[1], &QRadioButton::clicked, this, [this] { chooseType(false); });
    connect(companyAttribute, &QComboBox::currentIndexChanged, this, [this](int) { paintSample(0); });
    connect(personAttribute, &QComboBox::currentIndexChanged, this, [this](int) { paintSample(1); });
}

void CustomerDetailsPanel::buildHead()
{
    QVBoxLayout* panel = bodyLayout();
    title = new QLabel(QStringLiteral("新增商户"), this);
    title->setObjectName(QStringLiteral("Label10"));
    title->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    titleRow()->insertWidget(1, title);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(QStringLiteral("客户类型："), this));
    customerType[0] = new QRadioButton(QStringLiteral("单位"), this);
    customerType[0]->setObjectName(QStringLiteral("Option1_0"));
    customerType[1] = new QRadioButton(QStringLiteral("个人"), this);
    customerType[1]->setObjectName(QStringLiteral("Option1_1"));
    customerType[0]->setChecked(true);
    typeRow->addWidget(customerType[0]);
    typeRow->addWidget(customerType[1]);
    typeRow->addSpacing(24);
    autoNumber = new QCheckBox(QStringLiteral("采用自动编号"), this);
    autoNumber->setObjectName(QStringLiteral("Check1"));
    typeRow->addWidget(autoNumber);
    typeRow->addStretch(1);
    panel->addLayout(typeRow);
}

void CustomerDetailsPanel::buildCompanyFrame()
{
    // Company frame.
    companyFrame = new QGroupBox(QStringLiteral("单位商户"), this);
    companyFrame->setObjectName(QStringLiteral("Frame1"));
    auto* f1 = new QGridLayout(companyFrame);
    companyNo = namedLineEdit(companyFrame, "Text20");
    companyName = namedLineEdit(companyFrame, "Text1");
    signName = namedLineEdit(companyFrame, "Text2");
    englishName = namedLineEdit(companyFrame, "Text3");
    companyAttribute = new CodedCombo(companyFrame, QStringLiteral("Combo3"));
    attributeSample[0] = new QLabel(companyFrame);
    attributeSample[0]->setObjectName(QStringLiteral("Label9_0"));
    attributeSample[0]->setFixedSize(40, 22);
    attributeSample[0]->setFrameShape(QFrame::Box);
    attributeSample[0]->setAutoFillBackground(true);
    natureChoice = namedComboBox(companyFrame, "Combo1");
    industryChoice = namedComboBox(companyFrame, "Combo2");
    capital = namedLineEdit(companyFrame, "Text4");
    enterpriseCode = namedLineEdit(companyFrame, "Text5");
    legalPerson = namedLineEdit(companyFrame, "Text6");
    registeredAddress = namedLineEdit(companyFrame, "Text7");
    taxNo = namedLineEdit(companyFrame, "Text26");
    bank = namedLineEdit(companyFrame, "Text27");
    companyBusiness = customerMultiLine(companyFrame, "Text8");
    staffCount = namedLineEdit(companyFrame, "Text9");
    companyPhone = namedLineEdit(companyFrame, "Text10");
    companyContact = namedLineEdit(companyFrame, "Text11");
    companyRemark = customerMultiLine(companyFrame, "Text12");
    int r = 0;
    f1->addWidget(namedLabel(companyFrame, QStringLiteral("商户编号")), r, 0);
    f1->addWidget(companyNo, r++, 1, 1, 3);
    f1->addWidget(namedLabel(companyFrame, QStringLiteral("商户名称")), r, 0);
    f1->addWidget(companyName, r++, 1, 1, 5);
    f1->addWidget(namedLabel(companyFrame, QStringLiteral("店招名称")), r, 0);
    f1->addWidget(signName, r++, 1, 1, 5);
    f1->addWidget(namedLabel(companyFrame, QStringLiteral("英文名称")), r, 0);
    f1->addWidget(englishName, r++, 1, 1, 5);
    f1->addWidget(namedLabel(companyFrame, QStringLiteral("商户属性")), r, 0);
    f1->addWidget(companyAttribute, r, 1, 1, 2);
    f1->addWidget(attributeSample[0], r++, 3, Qt::AlignLeft);
    f1->addWidget(namedLabel(companyFrame, QStringLiteral("单位性质")), r, 0);
    f1->addWidget(natureChoice, r, 1, 1, 2);
    f1->addWidget(namedLabel(companyFrame, QStringLiteral("所处行业")), r, 3);
    f1->addWidget(industryChoice, r++, 4, 1, 2);
    f1->addWidget(namedLabel(companyFrame, QStringLiteral("注册资金")), r, 0);
    f1->addWidget(capital, r, 1, 1, 2);
    f1->addWidget(namedLabel(companyFrame, QStringLiteral("企业代码")), r, 3);
    f1->addWidget(enterpriseCode, r++, 4, 1, 2);
    f1->addWidget(namedLabel(companyFrame, QStringLiteral("法人代表")), r, 0);
    f1->addWidget(legalPerson, r, 1, 1, 2);
    f1->addWidget(namedLabel(companyFrame, QStringLiteral("注册地址")), r, 3);
    f1->addWidget(registeredAddress, r++, 4, 1, 2);
    f1->addWidget(namedLabel(companyFrame, QStringLiteral("企业税号")), r, 0);
    f1->addWidget(taxNo, r++, 1, 1, 5);
    f1->addWidget(namedLabel(companyFrame, QStringLiteral("开户银行")), r, 0);
    f1->addWidget(bank, r++, 1, 1, 5);
    f1->addWidget(namedLabel(companyFrame, QStringLiteral("主营范围")), r, 0, Qt::AlignTop);
    f1->addWidget(companyBusiness, r++, 1, 1, 5);
    f1->addWidget(namedLabel(companyFrame, QStringLiteral("员工人数")), r, 0);
    auto* staffRow = new QHBoxLayout;
    staffRow->addWidget(staffCount, 1);
    staffRow->addWidget(namedLabel(companyFrame, QStringLiteral("联系电话")));
    staffRow->addWidget(companyPhone, 2);
    staffRow->addWidget(namedLabel(companyFrame, QStringLiteral("联系人")));
    staffRow->addWidget(companyContact, 2);
    f1->addLayout(staffRow, r++, 1, 1, 5);
    f1->addWidget(namedLabel(companyFrame, QStringLiteral("备注")), r, 0, Qt::AlignTop);
    f1->addWidget(companyRemark, r++, 1, 1, 5);
    f1->setColumnStretch(1, 1);
    f1->setColumnStretch(4, 1);
    f1->setColumnStretch(5, 1);
}

void CustomerDetailsPanel::buildPersonFrame()
{
    // Individual frame.
    personFrame = new QGroupBox(QStringLiteral("个人客户"), this);
    personFrame->setObjectName(QStringLiteral("Frame3"));
    auto* f3 = new QGridLayout(personFrame);
    personNo = namedLineEdit(personFrame, "Text19");
    personName = namedLineEdit(personFrame, "Text14");
    personPhone = namedLineEdit(personFrame, "Text15");
    idCardNo = namedLineEdit(personFrame, "Text16");
    personAttribute = new CodedCombo(personFrame, QStringLiteral("Combo4"));
    attributeSample[1] = new QLabel(personFrame);
    attributeSample[1]->setObjectName(QStringLiteral("Label9_1"));
    attributeSample[1]->setFixedSize(40, 22);
    attributeSample[1]->setFrameShape(QFrame::Box);
    attributeSample[1]->setAutoFillBackground(true);
    personBusiness = customerMultiLine(personFrame, "Text17");
    personRemark = customerMultiLine(personFrame, "Text18");
    int r = 0;
    f3->addWidget(namedLabel(personFrame, QStringLiteral("商户编号")), r, 0);
    f3->addWidget(personNo, r++, 1);
    f3->addWidget(namedLabel(personFrame, QStringLiteral("客户姓名")), r, 0);
    f3->addWidget(personName, r++, 1, 1, 2);
    f3->addWidget(namedLabel(personFrame, QStringLiteral("联系电话")), r, 0);
    f3->addWidget(personPhone, r++, 1, 1, 2);
    f3->addWidget(namedLabel(personFrame, QStringLiteral("身份证号")), r, 0);
    f3->addWidget(idCardNo, r++, 1, 1, 2);
    f3->addWidget(namedLabel(personFrame, QStringLiteral("商户属性")), r, 0);
    f3->addWidget(personAttribute, r, 1);
    f3->addWidget(attributeSample[1], r++, 2, Qt::AlignLeft);
    f3->addWidget(namedLabel(personFrame, QStringLiteral("主营范围")), r, 0, Qt::AlignTop);
    f3->addWidget(personBusiness, r++, 1, 1, 2);
    f3->addWidget(namedLabel(personFrame, QStringLiteral("备注")), r, 0, Qt::AlignTop);
    f3->addWidget(personRemark, r++, 1, 1, 2);
    f3->setRowStretch(r, 1);
    f3->setColumnStretch(1, 1);
}

void CustomerDetailsPanel::buildButtons()
{
    QVBoxLayout* panel = bodyLayout();
    auto* frames = new QGridLayout;
    frames->addWidget(companyFrame, 0, 0);
    frames->addWidget(personFrame, 0, 0);
    frames->addWidget(renameFrame, 0, 0);
    panel->addLayout(frames, 1);
    auto* panelButtons = new QHBoxLayout;
    panelButtons->addStretch(1);
    save = namedButton(this, QStringLiteral("保存"), "Command2");
    rename = namedButton(this, QStringLiteral("更名处理"), "Command5");
    closeButton = namedButton(this, QStringLiteral("关闭"), "Command12");
    for (QPushButton* b : {save, rename, closeButton}) {
        b->setMinimumWidth(90);
        panelButtons->addWidget(b);
    }
    panel->addLayout(panelButtons);
    personFrame->hide();
    renameFrame->hide();
    resize(720, 600);
    hide();
    title->hide();
    save->setEnabled(false);
}

void CustomerDetailsPanel::bindBoxes()
{
    // The customer's boxes, one set per kind of customer.
    using B = RecordBinder<Customer>;
    auto attribute = [](B& b, CodedCombo* box) { b.code(box, &Customer::attribute, QStringLiteral("商户属性")); };
    auto listed = [](B& b, QComboBox* box, QString Customer::*member) {
        b.field(
            box, QString(), [box, member](const Customer& c) { chooseListedText(box, c.*member); },
            [box, member](Customer& c) {
                c.*member = chosenListedText(box);
                return true;
            });
    };
    auto plain = [](B& b, QLineEdit* box, QString Customer::*member) { b.text(box, member, QString(), B::Optional, false); };
    auto lines = [](B& b, QPlainTextEdit* box, QString Customer::*member) { b.text(box, member, QString(), B::Optional, false); };
    B& co = m_companyBinder;
    plain(co, companyNo, &Customer::number);
    plain(co, companyName, &Customer::name);
    plain(co, signName, &Customer::shortName);
    plain(co, englishName, &Customer::nameEn);
    attribute(co, companyAttribute);
    listed(co, natureChoice, &Customer::nature);
    listed(co, industryChoice, &Customer::industry);
    plain(co, capital, &Customer::capital);
    plain(co, enterpriseCode, &Customer::enterpriseCode);
    plain(co, legalPerson, &Customer::legalRep);
    plain(co, registeredAddress, &Customer::regAddress);
    plain(co, taxNo, &Customer::taxNo);
    plain(co, bank, &Customer::account);
    lines(co, companyBusiness, &Customer::business);
    plain(co, staffCount, &Customer::staffCount);
    plain(co, companyPhone, &Customer::phone);
    plain(co, companyContact, &Customer::contact);
    lines(co, companyRemark, &Customer::remark);
    B& pe = m_personBinder;
    plain(pe, personNo, &Customer::number);
    plain(pe, personName, &Customer::name);
    plain(pe, personPhone, &Customer::phone);
    plain(pe, idCardNo, &Customer::idCard);
    attribute(pe, personAttribute);
    lines(pe, personBusiness, &Customer::business);
    lines(pe, personRemark, &Customer::remark);
}

void CustomerDetailsPanel::fillFixedLists()
{
    // Rebuilding keeps what each box shows.
    const QString nature = chosenListedText(natureChoice);
    const QString industry = chosenListedText(industryChoice);
    natureChoice->clear();
    natureChoice->addItems(customerNatures());
    industryChoice->clear();
    industryChoice->addItems(customerIndustries());
    chooseListedText(natureChoice, nature);
    chooseListedText(industryChoice, industry);
}

void CustomerDetailsPanel::loadAttributes()
{
    companyAttribute->clear();
    personAttribute->clear();
    companyAttribute->addNone(QStringLiteral("无"));
    personAttribute->addNone(QStringLiteral("无"));
    for (const attributes::Attribute& a : attributes::list(Db::shared(), attributes::kCustomerTable)) {
        companyAttribute->addCoded(a.number, a.name, QString::number(a.colour));
        personAttribute->addCoded(a.number, a.name, QString::number(a.colour));
    }
}

void CustomerDetailsPanel::paintSample(int which)
{
    const CodedCombo* box = which == 0 ? companyAttribute : personAttribute;
    const qint64 v = attributes::parseColourText(box->currentIndex() <= 0 ? attributes::kNoColourText : box->extra().toString());
    QPalette p = attributeSample[which]->palette();
    p.setColor(QPalette::Window, attributes::fromColourValue(v));
    attributeSample[which]->setPalette(p);
}

void CustomerDetailsPanel::chooseType(bool company)
{
    customerType[company ? 0 : 1]->setChecked(true);
    renameFrame->hide();
    companyFrame->setVisible(company);
    personFrame->setVisible(!company);
    if (!company) personFrame->raise();
}

bool CustomerDetailsPanel::companyChosen() const
{
    return customerType[0]->isChecked();
}

void CustomerDetailsPanel::showCustomer(const Customer& c)
{
    (c.isCompany() ? m_companyBinder : m_personBinder).show(c);
    paintSample(c.isCompany() ? 0 : 1);
}

Customer CustomerDetailsPanel::readCustomer() const
{
    Customer c;
    const bool company = companyChosen();
    c.type = company ? kCompany : kPerson;
    (company ? m_companyBinder : m_personBinder).read(c);
    return c;
}

void CustomerDetailsPanel::startNew()
{
    customerType[0]->setEnabled(true);
    customerType[1]->setEnabled(true);
    autoNumber->setEnabled(true);
    autoNumber->setChecked(true);
    companyNo->setText(customers::kAutoPlaceholder);
    personNo->setText(customers::kAutoPlaceholder);
    companyNo->setReadOnly(true);
    personNo->setReadOnly(true);
    chooseType(customerType[0]->isChecked());
    rename->setEnabled(false);
    save->setEnabled(true);
    title->show();
}

void CustomerDetailsPanel::followAutoNumber()
{
    if (!title->isVisible()) return;
    const bool automatic = autoNumber->isChecked();
    for (QLineEdit* box : {companyNo, personNo}) {
        box->setText(automatic ? customers::kAutoPlaceholder : QString());
        box->setReadOnly(automatic);
    }
    (customerType[0]->isChecked() ? companyNo : personNo)->setFocus();
}
