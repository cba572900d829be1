#include "exchange/newreceiptchoices.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "collection/deskchoices.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/text.h"
#include "exchange/exchangescreenparts.h"

using namespace exchange;
using namespace exchangescreen;

NewReceiptChoices::NewReceiptChoices(QWidget* screen, QFrame* panel, QVBoxLayout* column) : QObject(panel), m_screen(screen)
{
    const auto box = [panel](int index) { return namedLineEdit(panel, QStringLiteral("Text3_%1").arg(index)); };
    drawerBox = box(4);
    payerBox = box(6);
    addressBox = box(15);
    accountBox = box(16);
    taxNoBox = box(17);
    remarkBox = box(22);
    auto* nh = new QGridLayout;
    column->addLayout(nh);
    typeChoice = new QComboBox(panel);
    typeChoice->setObjectName(S("Combo4"));
    bookChoice = new QComboBox(panel);
    bookChoice->setObjectName(S("Combo1"));
    numberBox = new QLineEdit(panel);
    numberBox->setObjectName(S("Text4"));
    numberBox->setReadOnly(true);
    numberBox->setMinimumWidth(panel->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 8 + 12);
    numberPick = pickButton(panel, S("Command2"));
    officeChoice = new QComboBox(panel);
    officeChoice->setObjectName(S("Combo6"));
    auto* numberRow = new QHBoxLayout;
    numberRow->setSpacing(0);
    numberRow->addWidget(numberBox, 1);
    numberRow->addWidget(numberPick);
    nh->addWidget(namedLabel(panel, S("新票据类型"), QStringLiteral("Label1"), 21), 0, 0);
    nh->addWidget(typeChoice, 0, 1);
    nh->addWidget(namedLabel(panel, S("票据簿编号"), QStringLiteral("Label1"), 7), 0, 2);
    nh->addWidget(bookChoice, 0, 3);
    nh->addWidget(namedLabel(panel, S("票据编号"), QStringLiteral("Label1"), 9), 0, 4);
    nh->addLayout(numberRow, 0, 5);
    nh->addWidget(namedLabel(panel, S("税率标准"), QStringLiteral("Label1"), 36), 0, 6);
    nh->addWidget(officeChoice, 0, 7);
    const struct {
        const char* caption;
        int labelIndex;
        QLineEdit* box;
        int row, col;
    } newBoxes[] = {{"付款人", 2, payerBox, 1, 0}, {"纳税税号", 28, taxNoBox, 1, 2}, {"开户账号", 27, accountBox, 2, 0}, {"地址、电话", 26, addressBox, 2, 2}};
    for (const auto& b : newBoxes) {
        nh->addWidget(namedLabel(panel, S(b.caption), QStringLiteral("Label1"), b.labelIndex), b.row, b.col * 2);
        nh->addWidget(b.box, b.row, b.col * 2 + 1, 1, 3);
    }
    for (int c : {1, 3, 5, 7}) nh->setColumnStretch(c, 1);

    connect(officeChoice, &QComboBox::activated, this, [this] { Combo6_Click(); });
    connect(typeChoice, &QComboBox::activated, this, [this] { Combo4_Click(); });
    connect(bookChoice, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(numberPick, &QToolButton::clicked, this, [this] { Command2_Click(); });
}

void NewReceiptChoices::placeOnStrip(QFrame* strip, QGridLayout* rows)
{
    remarkBox->setParent(strip);
    drawerBox->setParent(strip);
    drawerBox->setReadOnly(true);
    drawerPick = pickButton(strip, S("Command5"));
    auto* drawer = new QHBoxLayout;
    drawer->setSpacing(0);
    drawer->addWidget(drawerBox, 1);
    drawer->addWidget(drawerPick);
    rows->addWidget(namedLabel(strip, S("备注"), QStringLiteral("Label1"), 35), 0, 0);
    rows->addWidget(remarkBox, 0, 1, 1, 3);
    rows->addWidget(namedLabel(strip, S("开票人"), QStringLiteral("Label1"), 0), 0, 4);
    rows->addLayout(drawer, 0, 5);
    connect(drawerPick, &QToolButton::clicked, this, [this] { Command5_Click(); });
}

void NewReceiptChoices::buildPopups()
{
    sheetList = popupList(m_screen, "List1");
    drawerList = popupList(m_screen, "List2");
    connect(sheetList, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    connect(drawerList, &QListWidget::itemClicked, this, [this] { List2_Click(); });
}

// --- lists ------------------------------------------------------------------------

void NewReceiptChoices::setTypes(const QList<TypeEntry>& types)
{
    m_types = types;
    typeChoice->clear();
    for (const TypeEntry& t : types) typeChoice->addItem(t.text, t.kind);
}

void NewReceiptChoices::listDrawers()
{
    drawerList->clear();
    for (const QString& name : collection::collectors(Db::shared(), Session::current().CurrentDeptNo)) {
        auto* item = new QListWidgetItem(name, drawerList);
        item->setData(Qt::UserRole, name);
    }
    const QString me = Session::current().CurrentUserName.trimmed();
    for (int i = 0; i < drawerList->count(); ++i)
        if (drawerList->item(i)->data(Qt::UserRole).toString().trimmed() == me) {
            drawerList->setCurrentRow(i);
            List2_Click();
            break;
        }
}

void NewReceiptChoices::listOffices()
{
    runGuarded(
        [this] {
            officeChoice->clear();
            for (const ExchangeOffice& o : exchangeOfficeChoices(Db::shared(), Session::current().CurrentDeptNo)) {
                officeChoice->addItem(o.text(), o.code);
                officeChoice->setItemData(officeChoice->count() - 1, o.name, CodedCombo::NameRole);
            }
            officeChoice->setEnabled(officeChoice->count() >= 2);
            if (officeChoice->count() > 0) {
                officeChoice->setCurrentIndex(0);
                Combo6_Click();
            }
        },
        [](const DbError& e) {
            Messages::info(e.plainLead() + QStringLiteral("错误号：") + e.nativeCode() + QStringLiteral("\n错误描述：") + e.description(),
                           Messages::appTitle(), MsgIcon::Information);
        });
}

void NewReceiptChoices::Combo6_Click()
{
    runGuarded([this] {
        const QString office = officeChoice->currentIndex() < 0 ? QString() : officeChoice->currentData().toString(); // the code as item data
        taxes.收费项目设置刷新(Db::shared(), office);
    });
}

Decimal NewReceiptChoices::currentRate(const QString& code)
{
    taxes.ItemTaxRate = taxes.查找当前税率(code);
    return taxes.ItemTaxRate;
}

bool NewReceiptChoices::typeChosen() const
{
    return typeChoice->currentIndex() >= 0;
}

QString NewReceiptChoices::typeText() const
{
    return typeChoice->currentText();
}

QString NewReceiptChoices::chosenBook() const
{
    return bookOf(bookChoice);
}

// --- books and numbers ----------------------------------------------------------

void NewReceiptChoices::Combo4_Click()
{
    const int kind = kindOf(typeChoice);
    if (kind < 0) return;
    runGuarded([&] {
        if (kind < 2) {
            numberBox->clear();
            m_newSheetId = 0;
            m_lineLimit = typeLineLimit(Db::shared(), m_types.value(typeChoice->currentIndex()));
            fillBooks(bookChoice, m_types.value(typeChoice->currentIndex()).code, collection::BookTypeCheck::Restricted);
        } else {
            bookChoice->clear();
            bookChoice->addItem(S(kNumberedWhenPrinted), S(kNumberedWhenPrinted));
            bookChoice->setCurrentIndex(0);
            sheetList->clear();
            numberBox->setText(S(kNumberedWhenPrinted));
            m_newSheetId = 0;
            m_lineLimit = 12;
        }
    }, tellHandlerError);
}

void NewReceiptChoices::Combo1_Click()
{
    numberBox->clear();
    m_newSheetId = 0;
    if (chosenBook() == S(kNumberedWhenPrinted)) {
        sheetList->clear();
        return;
    }
    if (fillSheets(sheetList, chosenBook(), tellDescription)) {
        sheetList->setCurrentRow(0);
        List1_Click();
    }
}

void NewReceiptChoices::List1_Click()
{
    if (!sheetList->currentItem()) return;
    numberBox->setText(sheetNumberOf(sheetList->currentItem()));
    m_newSheetId = sheetList->currentItem()->data(Qt::UserRole).toLongLong();
    sheetList->hide();
}

void NewReceiptChoices::List2_Click()
{
    if (!drawerList->currentItem()) return;
    drawerBox->setText(drawerList->currentItem()->data(Qt::UserRole).toString());
    drawerList->hide();
}

void NewReceiptChoices::Command2_Click()
{
    sheetList->move(numberBox->parentWidget()->mapTo(m_screen, numberBox->geometry().bottomLeft()));
    sheetList->setVisible(!sheetList->isVisible());
    sheetList->raise();
    if (sheetList->isVisible()) sheetList->setFocus();
}

void NewReceiptChoices::Command5_Click()
{
    drawerList->move(drawerBox->parentWidget()->mapTo(m_screen, QPoint(drawerBox->x(), 0)) - QPoint(0, drawerList->height() - 1));
    drawerList->setVisible(!drawerList->isVisible());
    drawerList->raise();
    if (drawerList->isVisible()) drawerList->setFocus();
}

void NewReceiptChoices::openSheetList()
{
    sheetList->move(numberBox->parentWidget()->mapTo(m_screen, numberBox->geometry().bottomLeft()));
    sheetList->show();
    sheetList->raise();
    sheetList->setFocus();
}

void NewReceiptChoices::printModeChanged(bool printless)
{
    sheetList->hide();
    if (printless) {
        bookChoice->setEnabled(true);
        numberPick->setEnabled(true);
    }
}

// --- the boxes ----------------------------------------------------------------------

void NewReceiptChoices::clear()
{
    for (QLineEdit* t : {payerBox, addressBox, accountBox, taxNoBox, remarkBox}) t->clear();
}

void NewReceiptChoices::hidePopups()
{
    sheetList->hide();
    drawerList->hide();
}

void NewReceiptChoices::takeOldReceipt(const OldReceipt& old)
{
    if (!old.found) return;
    payerBox->setText(old.payer);
    addressBox->setText(old.address);
    accountBox->setText(old.account);
    taxNoBox->setText(old.taxNo);
    remarkBox->setText(old.remark);
}

// --- the receipt on the panel -------------------------------------------------------

void NewReceiptChoices::fillRecord(NewReceipt& r) const
{
    r.type = typeChoice->currentText();
    r.book = chosenBook();
    r.number = numberBox->text();
    r.payer = payerBox->text();
    r.drawer = drawerBox->text();
    r.address = addressBox->text();
    r.account = accountBox->text();
    r.taxNo = taxNoBox->text();
    r.remark = remarkBox->text();
    r.sheetId = m_newSheetId;
}

// The type and book are chosen as a click chooses them (the book's sheets listed),
// then the stored number and sheet replace the one the book proposes.
void NewReceiptChoices::showRecord(const NewReceipt& r)
{
    const int t = typeChoice->findText(r.type);
    if (t >= 0) {
        typeChoice->setCurrentIndex(t);
        Combo4_Click();
        if (!r.book.isEmpty()) {
            const int b = bookChoice->findText(r.book);
            if (b >= 0) {
                bookChoice->setCurrentIndex(b);
                Combo1_Click();
            }
        }
    }
    numberBox->setText(r.number);
    m_newSheetId = r.sheetId;
    payerBox->setText(r.payer);
    addressBox->setText(r.address);
    accountBox->setText(r.account);
    taxNoBox->setText(r.taxNo);
    remarkBox->setText(r.remark);
}

void NewReceiptChoices::startNew()
{
    numberBox->setText(kindOf(typeChoice) == KindReceipt ? QString() : S(kNumberedWhenPrinted));
    m_newSheetId = 0;
}
